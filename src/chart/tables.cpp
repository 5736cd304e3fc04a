/*
 * Answers lookups of fixed chart texts, names and colours by 1-based number. Each table lives in a
 * function-local static, built on first use and unchanged after that, so the references handed out
 * stay valid while the program runs. Slot 0 of these tables is filler: text lookups refuse it
 * through at(), while the category and weekday lookups hand it out as their empty entry. Some
 * tables are assembled from smaller ones on first use, such as the palace definitions and the sign
 * elements. Lords of nakshatras are not stored 27 times but found by a modulo 9 step.
 */
#include "chart/tables.h"

#include "chart/palette.h"

#include <array>

namespace tables {

namespace {

// The shared answer to a bad index. It has to be an object that outlives the call, because the
// accessors return references and a temporary QString would dangle.
const QString kEmpty;

// N is deduced from the table, so the upper bound follows the array size: a 13-slot table accepts
// 1..12, and 13 gives kEmpty. Index 0 is refused although the slot exists.
template <std::size_t N> const QString &at(const std::array<QString, N> &table, int i)
{
    // The int cast keeps the comparison signed, so a negative i fails the test instead of turning
    // into a huge index. Both arms are const QString lvalues, so the reference points at the
    // stored text and not at a copy.
    return (i >= 1 && i < int(N)) ? table[std::size_t(i)] : kEmpty;
}

// 28 slots for 27 names, so that the nakshatra number is the index. texts.cpp keeps its traits in
// the same order but counts them from 0.
const std::array<QString, 28> &nakshatraNames()
{
    static const std::array<QString, 28> t = {
        QString(),
        QStringLiteral("Ashwini"),
        QStringLiteral("Bharani"),
        QStringLiteral("Krittika"),
        QStringLiteral("Rohini"),
        QStringLiteral("Mrigasira"),
        QStringLiteral("Aridra"),
        QStringLiteral("Punarvasu"),
        QStringLiteral("Pushya"),
        QStringLiteral("Ashlesha"),
        QStringLiteral("Magha"),
        QStringLiteral("Purva Phalghuni"),
        QStringLiteral("Uttara Phalghuni"),
        QStringLiteral("Hasta"),
        QStringLiteral("Chitra"),
        QStringLiteral("Swati"),
        QStringLiteral("Vishakha"),
        QStringLiteral("Anuradha"),
        QStringLiteral("Jyeshta"),
        QStringLiteral("Moola"),
        QStringLiteral("Purva Shadha"),
        QStringLiteral("Uttara Shadha"),
        QStringLiteral("Shravana"),
        QStringLiteral("Dhanista"),
        QStringLiteral("Satabhisha"),
        QStringLiteral("Purva Bhadrapada"),
        QStringLiteral("Uttara Bhadrapada"),
        QStringLiteral("Revati"),
    };
    return t;
}

// The nine lords in the order of the nakshatras, repeated three times.
const std::array<QString, 10> &nakshatraLordCycle()
{
    // Positions here are places in the nine-step cycle, not lord numbers: Ketu is 1 here but 7 in
    // lordNameTable(). An index for one table must not be used in the other.
    static const std::array<QString, 10> t = {
        QString(),
        QStringLiteral("Ketu"),
        QStringLiteral("Shukra"),
        QStringLiteral("Surya"),
        QStringLiteral("Chandra"),
        QStringLiteral("Kuja"),
        QStringLiteral("Rahu"),
        QStringLiteral("Guru"),
        QStringLiteral("Shani"),
        QStringLiteral("Budha"),
    };
    return t;
}

// Two halves in the same order: full names at 1..9, abbreviations at 10..18. Adding 9 to a lord
// number therefore gives its short form, 3 "Guru" becoming 12 "Gu". Moving a name in one half
// means moving it in the other too.
const std::array<QString, 20> &lordNameTable()
{
    static const std::array<QString, 20> t = {
        QString(),
        QStringLiteral("Surya"),
        QStringLiteral("Chandra"),
        QStringLiteral("Guru"),
        QStringLiteral("Rahu"),
        QStringLiteral("Budha"),
        QStringLiteral("Shukra"),
        QStringLiteral("Ketu"),
        QStringLiteral("Shani"),
        QStringLiteral("Kuja"),
        QStringLiteral("Su"),
        QStringLiteral("Ca"),
        QStringLiteral("Gu"),
        QStringLiteral("Ra"),
        QStringLiteral("Bu"),
        QStringLiteral("Sk"),
        QStringLiteral("Ke"),
        QStringLiteral("Sa"),
        QStringLiteral("Ku"),
        QString(),
    };
    return t;
}

// Counts from Sunday like weekdays(), so one weekday number fits both tables: 3 is "Mardi" here
// and the Kuja entry there.
const std::array<QString, 8> &weekdayNameTable()
{
    static const std::array<QString, 8> t = {
        QString(),
        QStringLiteral("Dimanche"),
        QStringLiteral("Lundi"),
        QStringLiteral("Mardi"),
        QStringLiteral("Mercredi"),
        QStringLiteral("Jeudi"),
        QStringLiteral("Vendredi"),
        QStringLiteral("Samedi"),
    };
    return t;
}

// Shares its index with signTextTable() and elements(); the three must keep the same sign order,
// as nothing but the position links a name to its text.
const std::array<QString, 13> &signNameTable()
{
    static const std::array<QString, 13> t = {
        QString(),
        QStringLiteral("Bélier"),
        QStringLiteral("Taureau"),
        QStringLiteral("Couple"),
        QStringLiteral("Crabe"),
        QStringLiteral("Lion"),
        QStringLiteral("Jeune-Fille"),
        QStringLiteral("Balance"),
        QStringLiteral("Scorpion"),
        QStringLiteral("Arc"),
        QStringLiteral("Crocodile"),
        QStringLiteral("Jarre"),
        QStringLiteral("Poissons"),
    };
    return t;
}

// Long entries are split into adjacent literals, which the compiler joins. A comma between two
// pieces would make them separate entries and shift the signs that follow.
const std::array<QString, 13> &signTextTable()
{
    static const std::array<QString, 13> t = {
        QString(),
        QStringLiteral("Impulsive, rapide, spontané, enthousiaste, impatient, têtu, égoïste, aventureux, intrépide."),
        QStringLiteral(
            "Patient, prévisible, stable, passif, perfectionniste, matérialiste, possessif, obstiné, sensuel."),
        QStringLiteral("Adaptable, curieux, agité, sociable, amical, superficiel, volage, hésitant, nerveux."),
        QStringLiteral(
            "Émotionnel, romantique, réactif, sensible, réceptif, intuitif, maternel, besoin de sécurité, dépendant."),
        QStringLiteral(
            "Autorité, loyal, fidèle, l'estime de soi, confiance en soi, arrogant, vaniteux, affectueux, généreux."),
        QStringLiteral(
            "Timide, réservé, pratique, économe,hypocondriaque, pointilleux, perfectionniste, critique, inquiet."),
        QStringLiteral("Diplomate, pacifique, romantique, impartial, idéalistes, indécis, coquet, esthète, prévenant."),
        QStringLiteral(
            "Passionné, émotion forte, les extrêmes, sensuel, jaloux, le chercheur, mystérieux, secret, suspicieux."),
        QStringLiteral("Optimiste, indépendant, impatient, le voyage, les animaux, le sport, le philosophe, "
                       "l'enseignant, ne s'engage pas."),
        QStringLiteral(
            "Pessimiste, conservateur, responsable, fiable, ambitieux, travaille dur, prudent, froid, rigide."),
        QStringLiteral(
            "humaniste, anticonformiste, excentriques, imprévisible, inventif, froid, réservé, rebelle, imaginatif. "),
        QStringLiteral(
            "Sensible, rêveurs,introverti, empathie, mystique, psychique, sacrifice personnel, vague, romantique."),
    };
    return t;
}

// The element repeats every four signs, so four suffixes are enough to fill twelve slots.
const std::array<QString, 13> &elements()
{
    // A lambda called on the spot lets the table be filled by a loop and still be const, and it
    // runs just once.
    static const std::array<QString, 13> t = [] {
        const QString four[4] = {QStringLiteral(" - FEU"), QStringLiteral(" - TERRE"), QStringLiteral(" - AIR"),
                                 QStringLiteral(" - EAU")};
        std::array<QString, 13> a;
        // Sign 1 takes four[0], FEU; sign 4 takes four[3], EAU; sign 5 is back at FEU and sign 12
        // ends on EAU. Slot 0 keeps its default empty string.
        for (int s = 1; s <= 12; ++s)
            a[std::size_t(s)] = four[(s - 1) % 4];
        return a;
    }();
    return t;
}

// One palace definition. `persons` is absent for the palace without a persons line.
struct PalaceText
{
    // Plain UTF-16 pointers instead of QString, which lets the whole table be constexpr.
    // definitions() turns them into QString.
    const char16_t *description;
    // Printed even when persons is nullptr, which is why the heading of palace 2 itself says
    // "Aucun".
    const char16_t *personsHeading;
    const char16_t *persons; // nullptr: no persons line
    const char16_t *bodyParts;
};

// Index 0 is palace 1, unlike the tables with a filler slot, so readers must subtract 1. Leading
// and trailing blanks in the texts reach the output unchanged.
constexpr PalaceText kPalaceTexts[12] = {
    {u" La constitution - Les capacités - Le charisme - L'image de soi - Le caractère - La santé - La vitalité - Les "
     u"efforts et les résolutions.",
     u"Personnages :", u" Le consultant.", u"Le physique, la tête, le cerveau."},
    {u"Richesse / Acquis - la famille - Nourriture - Les biens matériels - L'instruction - La parole - La mort.",
     u"Personnages:  Aucun", nullptr, u" visage, gorge, dentition, oeil droit."},
    {u"La communication - Les écrits - Déménagement - Déplacement - Changement - Voyage - Le courage - Les disputes - "
     u"Les discussions - les differents - Les querelles - les rumeurs.",
     u"Personnages: ", u" Les frères et les soeurs - Les voisins - Les collègues.",
     u" poumons, oreille droite, épaules, main."},
    {u"Le foyer - La patrie - Le mental - L'éducation - Les études - Le bonheur - Les ressources intérieures.",
     u"Personnages: ", u" La mère - Le peuple.", u" Poitrine, coeur, seins."},
    {u"Relations Sentimentales - Flirt - Stage - Formation - Examens - Concours - Naissance - Initiatives personnelles "
     u"- Jeux et spéculation - Spiritualité - Intuition.",
     u"Personnages: ", u"Les enfants - l'Amant - La maitresse. ", u"Système digestif, dos, colonne vertébrale."},
    {u"Maladie - Accident -  Blessure - Ennemis - Les luttes - Les efforts - Compétitions - Ruptures - divorces - "
     u"Ennuis - Animaux de compagnies.",
     u"Personnages: ", u"Les serviteurs - Les ennemis. ", u" Les intestins."},
    {u"Mariage - Contrat - La sociabilité - Le public - Le relationel - Voyage d'affaire.", u"Personnages: ",
     u"Le conjoint - L'associé - L'opposant  - L'autre. ",
     u" Reins, vessie, système de reproduction interne (ovaire, utérus, testicules, sperme)."},
    {u"Transformation - Bouleversement - Danger - Mort - Héritage - Changements soudains - souffrance psychique  - "
     u"Crise  -  les secrets.",
     u"Personnages:  Aucun ", u"    ", u"Système de reproduction externe (pénis; vagin), bas-ventre."},
    {u"Chance - Voyage lointain -  Étrangers - Sagesse - Affaires juridiques - Perte de la profession - Études "
     u"supérieures - Religion - Philosophie - Croyance - Le Divin - Le destin - Mérite karmique.",
     u"Personnages: ", u"Le Père - Le guide - L'enseignant. ", u" Bassins, cuisses,hanches, coccyx."},
    {u"Travail - Statut - Autorité - Pouvoir - Réputation - ambition - promotions.", u"Personnages: ",
     u"Roi/Reine - Chef d'État - Patron - Le juge - Le chef  ", u" Os, genoux, articulations."},
    {u"Succès - Soutien - Partisans - Réalisation des désirs - Les projets - Les espoirs - Appuis et protections -  "
     u"Salaire - Le luxe. ",
     u"Personnages: ", u"Les amis - Les relations amicales - Les conseillers - Les partisans - Frère/soeur plus agé ",
     u" Jambes, oreille gauche."},
    {u"Privation - Perte -  Danger - Épreuves - Séparation - Exil - Hospitalisation - Emprisonnements - Voyage "
     u"lointain -  La Fin - Epuisement - l'Émancipation - Les emprunts - Dépenses - Liaisons secrètes -  Ce qui est "
     u"dissimulé - Le plaisir et les fantasmes sexuel  - Le don de soi - La solitude.",
     u"Personnages: ", u"Les ennemis cachés  ", u"Pieds, oeil gauche, circulation du sang."},
};

// Joins the parts of each palace into one text. The first call builds all twelve, and later calls
// return the finished table.
const std::array<QString, 13> &definitions()
{
    static const std::array<QString, 13> t = [] {
        std::array<QString, 13> a;
        for (int p = 1; p <= 12; ++p) {
            const PalaceText &pt = kPalaceTexts[p - 1];
            // fromUtf16 gets no length and so reads to the terminating zero. rule() carries no
            // line break of its own, so the heading continues directly behind the macrons.
            QString s = QStringLiteral("Description:") + CRLF + QString::fromUtf16(pt.description) + CRLF + rule()
                        + QString::fromUtf16(pt.personsHeading) + CRLF;
            // Skips the line and its break for nullptr, as in palace 2. The persons text of palace
            // 8 is blanks but not null, so that palace does get a line here.
            if (pt.persons)
                s += QString::fromUtf16(pt.persons) + CRLF;
            s += rule() + QStringLiteral("Parties du corps:") + CRLF + QString::fromUtf16(pt.bodyParts);
            a[std::size_t(p)] = s;
        }
        return a;
    }();
    return t;
}

// Defines the five categories once and copies them into the palace slots, so a change of name or
// colour reaches each palace of that category.
const std::array<PalaceCategory, 13> &categories()
{
    static const std::array<PalaceCategory, 13> t = [] {
        // Blue is the high byte of these numbers: 0x008080FF below has red at 0xFF with green and
        // blue at 0x80, a light red. The "V" entry holds a system colour number instead, whose
        // bytes can't be read as blue, green and red.
        const PalaceCategory b{QStringLiteral("B"), QStringLiteral("Bénéfique"), 0x0080FF80};
        const PalaceCategory m{QStringLiteral("M"), QStringLiteral("Maléfique"), 0x008080FF};
        const PalaceCategory v{QStringLiteral("V"), QStringLiteral("Vedha"), palette::SysActiveTitle};
        const PalaceCategory i{QStringLiteral("I"), QStringLiteral("Instable"), 0x0080FFFF};
        const PalaceCategory n{QStringLiteral("N"), QStringLiteral("Neutre(Maraka)"), 0x00FFFFFF};
        // Position is the palace number: 2 is N, 3 is I, 4 and 7 are V, 6, 8 and 12 are M, the
        // rest B. The blank first entry is what palaceCategory() returns for a bad number.
        return std::array<PalaceCategory, 13>{
            PalaceCategory{QString(), QString(), 0}, b, n, i, v, b, m, v, m, b, b, b, m};
    }();
    return t;
}

// The digit in each caption repeats NombreDivinite, and both follow the numbering of
// lordNameTable(): Kuja is 9, Budha 5. Back and fore colours equal those in nakLordColours(), so a
// deity looks the same in both places if the two are changed together. Back comes before fore;
// both are quint32, so the compiler won't notice a swap.
const std::array<WeekdayInfo, 8> &weekdays()
{
    static const std::array<WeekdayInfo, 8> t = {
        WeekdayInfo{QString(), 0, 0, 0, QString(), QString()},
        WeekdayInfo{QStringLiteral("Surya 1"), palette::qbBgr(4), palette::qbBgr(15), 1,
                    QStringLiteral("(^_^) Orgueilleux, ambitieux, autoritaire, confiant en lui, enthousiaste, esprit "
                                   "clair et cartésien. Recherche d'élévation."),
                    QStringLiteral("(>_<) Égoïsme, autoritaire, domination, impose son point de vue.")},
        WeekdayInfo{QStringLiteral("Chandra 2"), palette::qbBgr(15), palette::qbBgr(0), 2,
                    QStringLiteral("(^_^) Nature réceptive et sensible, émotif, rêveur, imaginatif, intuitif, "
                                   "réceptif, créatif, fécond,goût des relations."),
                    QStringLiteral("(>_<) Irréalisme, caractère lunatique ou instable, émotif, faiblesse.")},
        WeekdayInfo{QStringLiteral("Kuja 9"), 0x8080FF, palette::qbBgr(0), 9,
                    QStringLiteral("(^_^) Combativité, force,Impulsif, passionné, brave, actif, courageux, audacieux, "
                                   "franc, volontaire et ardent. "),
                    QStringLiteral("(>_<) Tempérament colérique, Impulsif, Intransigeance, arrogance ou agressivité, "
                                   "ne prend pas le temps.")},
        WeekdayInfo{
            QStringLiteral("Budha 5"), 0x80FF80, palette::qbBgr(0), 5,
            QStringLiteral("(^_^) vivacité d'esprit, Communicatif, habile, diplomate, souple, adaptable,sens des "
                           "échanges, qualités intellectuelles."),
            QStringLiteral("(>_<) Tendance aux mensonge,a l'hypocrisie, rusé, menteur, instable, hésitant,nerveux.")},
        WeekdayInfo{QStringLiteral("Guru 3"), 0x80FFFF, palette::qbBgr(0), 3,
                    QStringLiteral("(^_^) Ambitieux, loyal, moral, optimiste, franc, jovial, expansif, sensuel, sens "
                                   "de la justice et des règles."),
                    QStringLiteral("(>_<) Excès de toute nature, à l’exagération, éparpillement, aventure risquées.")},
        WeekdayInfo{
            QStringLiteral("Shukra 6"), palette::qbBgr(15), palette::qbBgr(0), 6,
            QStringLiteral("(^_^) Sensible, sensuel, créatif, gentil, sentimental, recherche l'harmonie, sociable, "
                           "gai, rieur, charmant, sens de l'humain."),
            QStringLiteral("(>_<) Versatilité, indécision, caprices, désordre, matérialiste, inclinations douteuses.")},
        WeekdayInfo{QStringLiteral("Shani 8"), palette::qbBgr(0), palette::qbBgr(15), 8,
                    QStringLiteral("(^_^) Sens du devoir, réfléchi, patient, fidèle, concentré,prudent, persévérant, "
                                   "cérébral et solitaire."),
                    QStringLiteral("(>_<) Pessimiste, froideur, introversion, manque de dynamisme, esprit limité.")},
    };
    return t;
}

} // namespace

// The count and character constructor repeats U+00AF 21 times; the string is made once and shared
// by later calls.
const QString &rule()
{
    static const QString r(21, QChar(0x00AF));
    return r;
}

const QString &NomNakshatra(int n)
{
    return at(nakshatraNames(), n);
}

const QString &SeigneurNakshatra(int n)
{
    // The check must come before the modulo, which would otherwise fold 28 back onto Ketu instead
    // of giving an empty text.
    if (n < 1 || n > 27)
        return kEmpty;
    // Going to zero-based and back keeps the result in 1..9: 10 gives 9 % 9 + 1 = 1, Ketu, and 27
    // gives 26 % 9 + 1 = 9, Budha. A plain n % 9 would send 9, 18 and 27 to the filler slot.
    return nakshatraLordCycle()[std::size_t((n - 1) % 9 + 1)];
}

const QString &NomDivinite(int n)
{
    return at(lordNameTable(), n);
}

// The range test sees just the sum, so lord must already be 1..9. With an offset of 9, lord 0
// would land on slot 9, "Kuja", and not on an empty text.
const QString &lordName(int lord, int decalageAbrege)
{
    return NomDivinite(lord + decalageAbrege);
}

const QString &NomJourSemaine(int w)
{
    return at(weekdayNameTable(), w);
}

const QString &NomSigne(int s)
{
    return at(signNameTable(), s);
}

const QString &TexteSigne(int s)
{
    return at(signTextTable(), s);
}

const QString &ElementSigne(int s)
{
    return at(elements(), s);
}

const QString &DefinitionPalais(int p)
{
    return at(definitions(), p);
}

// Can't use at(), whose fallback is a QString; slot 0 of the same table plays that part here.
const PalaceCategory &palaceCategory(int palace)
{
    const auto &t = categories();
    return (palace >= 1 && palace <= 12) ? t[std::size_t(palace)] : t[0];
}

const WeekdayInfo &weekdayInfo(int w)
{
    const auto &t = weekdays();
    return (w >= 1 && w <= 7) ? t[std::size_t(w)] : t[0];
}

// Returned by value because the text is joined anew on each call.
QString weekdayText(int w)
{
    const WeekdayInfo &info = weekdayInfo(w);
    // The filler entry is recognised by its zero deity number. Without this test a bad weekday
    // would give two bare line breaks instead of an empty string.
    if (info.NombreDivinite == 0)
        return QString();
    return info.quality + CRLF + CRLF + info.weakness;
}

// Expects the full names that SeigneurNakshatra() returns; an abbreviation such as "Su" or an
// empty string finds nothing. The optional keeps "no such lord" apart from a real pair of colours,
// in which 0 is a valid value.
std::optional<LordColours> nakLordColours(const QString &lord)
{
    struct Entry
    {
        // Compared as Latin-1, so names here must stay plain ASCII: an accented letter stored as
        // UTF-8 bytes would not match.
        const char *name;
        quint32 back, fore;
    };
    // Looked up in this order, the name compared exactly.
    static const Entry kEntries[] = {
        {"Chandra", palette::qbBgr(15), palette::qbBgr(0)},
        {"Surya", palette::qbBgr(4), palette::qbBgr(15)},
        {"Budha", 0x0080FF80, palette::qbBgr(0)},
        {"Shukra", palette::qbBgr(15), palette::qbBgr(0)},
        {"Kuja", 0x008080FF, palette::qbBgr(0)},
        {"Guru", 0x0080FFFF, palette::qbBgr(0)},
        {"Shani", palette::qbBgr(0), palette::qbBgr(15)},
        {"Rahu", palette::qbBgr(7), palette::qbBgr(0)},
        {"Ketu", palette::qbBgr(7), palette::qbBgr(0)},
    };
    for (const Entry &e : kEntries)
        if (lord == QLatin1String(e.name))
            return LordColours{e.back, e.fore};
    return std::nullopt;
}

// Uses a third numbering of the lords: Ketu is 1 in nakshatraLordCycle(), 7 in lordNameTable() and
// 8 here.
int roundColumnOfNakshatra(int n)
{
    if (n < 1 || n > 27)
        return 0;
    // Lords by (n - 1) mod 9: Ketu, Shukra, Surya, Chandra, Kuja, Rahu, Guru, Shani, Budha.
    static constexpr int kColumn[9] = {8, 3, 1, 2, 4, 7, 9, 6, 5};
    // For n = 4, 3 % 9 picks the fourth entry, Chandra, column 2; n = 13 and n = 22 give the same
    // column.
    return kColumn[(n - 1) % 9];
}

} // namespace tables
