/*
 * Builds the French interpretation texts for nakshatra numbers, for the numbers 1..9 of two
 * further tables, and for the initials of a name. The numbered lookups check the range, subtract 1
 * to reach a zero-based row, decode its UTF-8 text and join the parts with CR LF. For names,
 * initialsOf() picks two or three initials with upperInitial(), looks each up through letterText()
 * and strings the results together. A bad number or letter gives an empty string or nullopt,
 * depending on the function. The tables are constant, so calls don't depend on each other or on
 * their order.
 */
#include "chart/texts.h"

namespace texts {
namespace {

// A QString of this file's own, so that it joins directly with the decoded texts. The blank lines
// in the results are two of these in a row.
const QString CRLF = QStringLiteral("\r\n");

// Holds pointers to literals, so no QString exists for a row until it is asked for. The bytes must
// be UTF-8, because the readers decode them with fromUtf8; another source encoding would spoil the
// accents.
struct Traits
{
    // The "(^_^)" or "(>_<)" mark and the blanks after it belong to the stored text. The code adds
    // none, so a new row has to bring its own.
    const char *favourable;
    const char *unfavourable;
};

// Index 0 is nakshatra 1 (Ashwini) ... index 26 is nakshatra 27 (Revati).
const Traits NakshatraTraits[NakshatraCount] = {
    // 1 Ashwini
    {"(^_^)  qualité de mouvement, déplacement, rapidité, charme, élégance, intelligence, progrès, "
     "dynamisme, compréhensif, leadership, intelligent et habile.",
     "(>_<)  remuant, querelleur, une trop grande hâte, risque d'extravagance, déterminé, aime plaire "
     "et séduire."},
    // 2 Bharani
    {"(^_^)  endurance, courage, sens de l'effort, créativité, fécondité, franchise, fidélité à sa "
     "parole, capacité à mener ses entreprises jusqu'au bout.",
     "(>_<)  excessif en tout, jaloux, possessif, obstiné, jugement sévère sur les autres; tendance "
     "à passer d'un extrême à l'autre, avec le risque d'épreuves et de bouleversements dans la vie."},
    // 3 Krittika
    {"(^_^)  séduisant, sympathique, sensuel.",
     "(>_<)  jouisseur (éventuellement et suivant le cas: aimant les femmes des autres, dragueur, "
     "etc.), infidèle et gourmand. C'est, en général, un indice d'aisance, mais avec un risque "
     "d'adultère, avec les complications qui peuvent en découler."},
    // 4 Rohini
    {"(^_^)  beauté, charme, douceur, sens artistique, parole agréable, stabilité, fécondité, goût "
     "du confort, prospérité, attachement au foyer.",
     "(>_<)  possessif, jaloux, matérialiste, gourmand, têtu, trop sensible à la critique; l'excès "
     "des qualités porte vers la complaisance et l'attachement aux plaisirs."},
    // 5 Mrigasira
    {"(^_^)  curiosité, esprit de recherche, intelligence vive, douceur, sociabilité, goût des "
     "voyages et des études, parole aimable.",
     "(>_<)  agité, inconstant, indécis, soupçonneux, dispersé; une quête sans fin qui empêche de se "
     "fixer et de jouir de ce qui est acquis."},
    // 6 Aridra
    {"(^_^)  intelligence pénétrante, esprit d'analyse, sincérité, sensibilité, capacité de renouveau "
     "après l'épreuve, goût de la recherche.",
     "(>_<)  colérique, impulsif, ingrat, destructeur, lunatique, orgueilleux; tendance aux tempêtes "
     "émotionnelles et aux paroles blessantes."},
    // 7 Punarvasu
    {"(^_^)  bonté, générosité, optimisme, patience, simplicité, contentement, confiance, sens du "
     "foyer, spiritualité, capacité à se relever.",
     "(>_<)  naïf, imprévoyant, trop vite satisfait, instable dans ses lieux de vie; l'excès des "
     "qualités mène à l'insouciance et à la dépendance envers les autres."},
    // 8 Pushya
    {"(^_^)  dévouement, protection, générosité, serviabilité, sagesse, respect des traditions, "
     "calme, sens du devoir, foi.",
     "(>_<)  rigide, dogmatique, orgueilleux de sa vertu, trop protecteur; l'excès des qualités peut "
     "rendre étouffant et entretenir la dépendance de l'entourage."},
    // 9 Ashlesha
    {"(^_^)  intelligence pénétrante, perspicacité, intuition, charme magnétique, habileté, "
     "diplomatie, sens de la stratégie.",
     "(>_<)   rusé, manipulateur, secret, méfiant, jaloux, ingrat, parole mordante; risque de "
     "tromperie, subie ou exercée, avec les complications qui peuvent en découler."},
    // 10 Magha
    {"(^_^)  noblesse, autorité, sens de l'honneur, respect des ancêtres et des traditions, "
     "générosité, ambition, prestige, loyauté.",
     "(>_<)  orgueilleux, hautain, autoritaire, avide de reconnaissance, prompt à la colère; "
     "tendance à mépriser ceux qu'il juge inférieurs."},
    // 11 Purva Phalghuni
    {"(^_^)  charme, chaleur, générosité, sens artistique, goût des plaisirs et de la fête, "
     "sociabilité, amour, aisance.",
     "(>_<)  paresseux, vaniteux, dépensier, impulsif, jouisseur; l'excès des qualités porte vers la "
     "facilité et le goût du luxe."},
    // 12 Uttara Phalghuni
    {"(^_^)  fidélité, sens du devoir, amitié sincère, fiabilité, générosité, sens des "
     "responsabilités, esprit de service, réussite par le travail.",
     "(>_<)  orgueilleux, rigide, entêté, trop dépendant de l'approbation d'autrui, ambition "
     "excessive; risque de s'épuiser au service des autres."},
    // 13 Hasta
    {"(^_^)  habileté manuelle, adresse, ingéniosité, humour, sens pratique, travail soigné, "
     "serviabilité, art de convaincre.",
     "(>_<)  rusé, nerveux, impatient, critique, calculateur; tendance à la manipulation et à "
     "l'inquiétude pour des riens."},
    // 14 Chitra
    {"(^_^)  créativité, élégance, goût de la beauté et de la parure, sens de la forme, charisme, "
     "talent pour les arts et les métiers, dynamisme.",
     "(>_<)  vaniteux, égocentrique, superficiel, passionné à l'excès, querelleur; une trop grande "
     "attention portée aux apparences."},
    // 15 Swati
    {"(^_^)  indépendance, souplesse, diplomatie, sens du commerce, adaptabilité, courtoisie, amour "
     "de la liberté, équilibre.",
     "(>_<)  indécis, agité, superficiel, instable, dispersé; l'excès d'indépendance peut conduire à "
     "l'isolement et à l'inconstance."},
    // 16 Vishakha
    {"(^_^)  détermination, ambition, persévérance, ardeur, sens du but, courage, éloquence, "
     "réussite tardive mais solide.",
     "(>_<)  jaloux, impatient, querelleur, fanatique, vite frustré; prêt à tout pour atteindre son "
     "but, au risque de blesser son entourage."},
    // 17 Anuradha
    {"(^_^)  amitié, dévouement, coopération, sens de l'organisation, loyauté, équilibre, goût des "
     "voyages, réussite loin de chez soi.",
     "(>_<)  mélancolique, jaloux, susceptible, rigide, besoin de tout contrôler; difficulté à "
     "exprimer ses sentiments et risque de rancune."},
    // 18 Jyeshta
    {"(^_^)   sens des responsabilités, protection des plus faibles, courage, autorité, ingéniosité, "
     "sagesse acquise par l'expérience.",
     "(>_<)  orgueilleux, arrogant, secret, irritable, jaloux, solitaire; difficulté à accepter "
     "l'aide d'autrui et à reconnaître ses torts."},
    // 19 Moola
    {"(^_^)  goût de la vérité, esprit d'investigation, profondeur, détermination, indépendance, "
     "intérêt pour la philosophie et l'origine des choses.",
     "(>_<)  destructeur, brusque, arrogant, instable, enclin aux ruptures; tendance à tout remettre "
     "en cause, avec le risque de pertes et de bouleversements."},
    // 20 Purva Shadha
    {"(^_^)  enthousiasme, confiance en soi, force de persuasion, fidélité, charme, énergie, esprit "
     "invincible, amour de la vérité.",
     "(>_<)  obstiné, vaniteux, trop sûr de lui, prompt à la dispute; l'excès des qualités devient "
     "de l'orgueil et un refus d'écouter."},
    // 21 Uttara Shadha
    {"(^_^)  intégrité, droiture, persévérance, sens de la justice, leadership, sincérité, victoire "
     "durable, sens des responsabilités.",
     "(>_<)  rigide, entêté, moralisateur, solitaire, impatient de réussir; exigeant envers lui-même "
     "comme envers les autres, avec un succès souvent tardif."},
    // 22 Shravana
    {"(^_^)  écoute, goût de l'étude, sagesse, sens de la communication, bonne réputation, savoir, "
     "organisation, respect des traditions.",
     "(>_<)  bavard, susceptible, rigide, conformiste, sensible au qu'en-dira-t-on; tendance à juger "
     "et à se laisser blesser par la critique."},
    // 23 Dhanista
    {"(^_^)  sens du rythme et de la musique, prospérité, générosité, ambition, courage, "
     "adaptabilité, esprit d'équipe.",
     "(>_<)  avide, vaniteux, agressif, dépensier; risque de conflits dans la vie de couple, surtout "
     "quand l'ambition passe avant tout."},
    // 24 Satabhisha
    {"(^_^)   don de guérison, esprit scientifique, sens philosophique, indépendance, franchise, "
     "discrétion, goût du mystère.",
     "(>_<)  solitaire, secret, têtu, lunatique, mélancolique, parole dure; tendance à se couper des "
     "autres et à se méfier de tout."},
    // 25 Purva Bhadrapada
    {"(^_^)  idéalisme, passion, spiritualité, générosité, éloquence, intensité, sens du sacrifice, "
     "courage.",
     "(>_<)  fanatique, anxieux, cynique, double, colérique, pessimiste; l'excès des qualités mène "
     "aux extrêmes et aux emportements."},
    // 26 Uttara Bhadrapada
    {"(^_^)  sagesse, maîtrise de soi, profondeur, compassion, patience, discipline, générosité, "
     "sens de la mesure, vie intérieure.",
     "(>_<)  indolent, renfermé, mélancolique, trop détaché, négligent; tendance à fuir l'action et "
     "les responsabilités."},
    // 27 Revati
    {"(^_^)  bonté, compassion, douceur, sociabilité, sens artistique, raffinement, sens de la "
     "protection, goût d'aider et de guider les autres.",
     " (>_<)  hypersensible, dépendant, naïf, fuyant les réalités, vulnérable, manque de confiance en "
     "soi; risque de déceptions pour avoir trop donné."},
};

// One row per number, with its three texts in the order in which texteDinanka() prints them.
struct DinankaRow
{
    // Includes its own "Mot clé:" label, since texteDinanka() puts nothing in front of it.
    const char *keyword;
    const char *favourable;
    const char *unfavourable;
};

// Index 0 is number 1. The size matches the 1..9 test in texteDinanka(), and the two have to
// change together: with fewer rows, the test would let an index run past the end.
const DinankaRow Dinanka[9] = {
    {"Mots clé: Direction", "(^_^): habileté, ambition, débrouillardise.", "(>_<): arrivisme, vantardise, agitation."},
    {"Mot clé: Emotion.", "(^_^): réserve, discrétion, méditation.", "(>_<): dissimulation, introversion, hypocrisie."},
    {"Mot clé: communication.", "(^_^): compréhension, culture, intelligence.",
     "(>_<): prétention, coquetterie, condescendance."},
    {"Mot clé: Persévérant.", "(^_^): volonté, ténacité, amour du commandement.",
     "(>_<): entêtement, intransigeance, tyrannie."},
    {"Mot clé: Mouvement.", "(^_^): conseil, rigueur, honnêteté.",
     "(>_<): sévérité, intolérance, étroitesse d'esprit."},
    {"Mot clé: Séduction.", "(^_^): enthousiasme, interrogation, discussion.",
     "(>_<): doute, manque de confiance, justification."},
    {"Mot clé: Investigation.", "(^_^): réussite par le mérite, goût de la direction, progrès.",
     "(>_<): suractivité, inquiétude, despotisme."},
    {"Mot clé: Evolution.", "(^_^): grande logique, esprit de méthode, pondération.",
     "(>_<): déséquilibre, manque d'ordre, esprit querelleur."},
    {"Mot clé: Résolution.", "(^_^): temps de réflexion, sagesse, discrétion.",
     "(>_<): timidité, crainte, repli sur soi."},
};

// Usually two paragraphs per number. The second may be missing, which textePurnanka() must test
// before using it.
struct PurnankaRow
{
    // The opening paragraph, present in each row. In the row for number 2 it also contains the
    // qualities.
    const char *life;
    const char *qualities; // nullptr: the first text holds both
};

// Index 0 is number 1, and the second row, for number 2, is the one with nullptr. The "Qualiter à
// développer" label is part of the stored text, as the code prints no label of its own for it.
const PurnankaRow Purnanka[9] = {
    {"Vie d'indépendance et d'action individuelles.",
     " Qualiter à développer :L'ambition, la confiance en soi, la détermination."},
    {"Vie d'association et de recherche d'harmonie, Qualiter à développer: La compréhension, la "
     "patience,la diplomatie.",
     nullptr},
    {"Vie d'expression.", "Qualiter à développer : La créativité, l'ouverture aux autres, l'ambition."},
    {"Vie de travail et de luttes.", "Qualiter à développer : L'organisation, la persévérance, la patience."},
    {"Vie d'ouverture et de changements.", "Qualiter à développer : l'adaptation, l'expression de soi, l'audace."},
    {"Vie de responsabilité et d'harmonie.",
     "Qualiter à développer :Le sens du devoir, la générosité, la conciliation."},
    {"Vie de reflexion.", "Qualiter à développer : Le sens pratique, l'intuition, le sens du dialogue."},
    {"Vie d'ambition matérielle.",
     "Qualiter à développer : La pugnacité, le sens des affaires, le respect des autres."},
    {"Vie d'idéal et d'émotion.", "Qualiter à développer : La générosité, l'imagination, les respect des autres."},
};

// Index 0 is "A" ... index 25 is "Z".
const char *const kLetterTexts[26] = {
    "A- INITIATIVE, INTELLIGENCE : Ambition et sens de l'action. Volonté. Tendance à être impatient "
    "et obstiné. Désir de s'élever dans l'échelle sociale.",
    "B - INTROVERSION : Sentimentalité, sensibilité. Besoin de confort et de sécurité. Comportement "
    "souvent lunatique ou indécis.",
    "C - intuition : Perception rapide des êtres et des situations. Sens artistique et goût de "
    "l'expression. Humeur changeante, parfois dispersée. Besoin d'être entouré et apprécié.",
    "D - EXTRAVERSION : Besoin de contact et de mouvement. Franchise, goût des échanges et de "
    "l'action concrète. Tendance à s'affirmer avec force, voire avec brusquerie. Sens pratique.",
    "E - ÉNERGIE : Vitalité et enthousiasme. Curiosité d'esprit, goût de la liberté et des voyages. "
    "Risque de dispersion ou d'emportement. Besoin de renouveau.",
    "F - RESPONSABILITÉ : Sens du devoir envers les proches. Dévouement, fidélité et attachement au "
    "foyer. Tendance à porter le poids des autres. Inquiétude devant l'imprévu.",
    "G - SECRET : Discrétion et vie intérieure intense. Esprit d'analyse et de recherche. Difficulté "
    "à se confier. Méfiance à l'égard des apparences.",
    "H - EXCÈS : Ambition et grande puissance de travail. Goût du pouvoir et de la réussite "
    "matérielle. Tendance à aller trop loin, dans un sens comme dans l'autre. Besoin de mesure.",
    "I - ÉMOTIVITÉ : Sensibilité vive, parfois à fleur de peau. Générosité et sens de l'humain. "
    "Réactions imprévisibles sous le coup de l'émotion. Besoin d'harmonie.",
    "J - PERSONNALITÉ BRILLANTE : Intelligence vive et sens de la repartie. Charme, aisance en "
    "société. Goût de briller et d'être reconnu. Risque de superficialité.",
    "K - ANGOISSE, AGRESSIVITÉ : Tension intérieure et nervosité. Réactions vives, parfois "
    "blessantes. Forte ambition, intuition aiguë. Besoin de canaliser son énergie.",
    "L - TENDANCE A L'ANALYSE : Esprit logique et méthodique. Goût de la précision et de la "
    "réflexion. Hésitation avant d'agir. Affectivité discrète mais profonde.",
    "M - ACTIVITÉS : Goût du travail et du concret. Sens de l'organisation et de l'effort. Tendance "
    "à s'épuiser dans l'action. Attachement à la sécurité matérielle.",
    "N - CHANGEMENT : Besoin de nouveauté et de mouvement. Esprit curieux et imaginatif. Difficulté "
    "à se fixer. Goût des voyages et des rencontres.",
    "O - IDÉALISME, ÉMOTIVITÉ CONTROLÉE : Attachement aux valeurs morales et au foyer. Sensibilité "
    "maîtrisée, rarement montrée. Sens des responsabilités. Jugement parfois sévère.",
    "P - RÉSERVE : Prudence et retenue dans les relations. Esprit réfléchi, goût de la connaissance. "
    "Difficulté à exprimer ses sentiments. Besoin de solitude.",
    "Q - INTROSPECTION : Vie intérieure riche, goût de la méditation. Originalité de pensée. "
    "Tendance à l'isolement. Force de caractère discrète.",
    "R - POSSIBILITÉ OCCULTE : Intuition profonde, attirance pour le mystère. Énergie et volonté de "
    "réalisation. Impatience. Sens du dévouement.",
    "S - NATURE FUYANTE : Charme et séduction. Difficulté à s'engager. Sensibilité cachée sous une "
    "apparence insaisissable. Goût du changement.",
    "T - BLOCAGE : Sensibilité inquiète. Difficulté à se libérer des contraintes et des habitudes. "
    "Repli devant l'obstacle. Besoin de soutien et de confiance.",
    "U - IMAGINATION, RÊVERIE : Esprit créatif, goût de l'art et du rêve. Sensibilité et "
    "générosité. Tendance à fuir le réel. Indécision devant les choix.",
    "V - VOLONTÉ : Détermination et sens des réalisations durables. Esprit pratique et ambition. "
    "Tendance à l'intransigeance. Capacité à bâtir sur le long terme.",
    "W - INTROSPECTION : Retour sur soi et recherche de sens. Sensibilité et imagination. Humeur "
    "changeante. Besoin de liberté intérieure.",
    "X - SACRIFICE, RENONCEMENT : Dévouement aux autres, parfois jusqu'à l'oubli de soi. Sens de "
    "l'idéal. Tendance à renoncer trop vite. Grande compréhension humaine.",
    "Y - NATURE MNÉMONIQUE : Mémoire fidèle, attachement au passé. Goût de l'étude et de la "
    "réflexion. Tendance à ressasser. Intuition sûre.",
    "Z - SENS DE LA MATIÈRE : Réalisme et sens des affaires. Goût de la réussite concrète. Tendance "
    "au matérialisme. Persévérance dans l'effort.",
};

// A character upper-cased the way the name boxes are read: é gives É.
QString upperInitial(const QString &name, qsizetype at)
{
    // An empty name or a position past the end gives an empty string, so initialsOf() can ask for
    // position 0 without testing the name first.
    if (at < 0 || at >= name.size())
        return QString();
    // Upper-casing a QString instead of a QChar allows a result longer than one character: ß
    // becomes "SS", which letterText() then refuses by its length. QString::toUpper doesn't depend
    // on the user's locale, so "i" gives "I" everywhere.
    return QString(name.at(at)).toUpper();
}

} // namespace

// Gives the favourable half alone; texteNakshatra() joins it with the other half.
QString nakshatraFavourable(int numNakshatra)
{
    // Must come before the array access, since a number of 0 would read index -1. The upper bound
    // is the constant that also sizes the table, so the test and the array can't drift apart.
    if (numNakshatra < 1 || numNakshatra > NakshatraCount)
        return QString();
    // Number 8 reads row 7, Pushya. Each call decodes the text into a new QString, which the
    // caller owns.
    return QString::fromUtf8(NakshatraTraits[numNakshatra - 1].favourable);
}

// Reads the same row as nakshatraFavourable() but the other column, with the same answer to a bad
// number: an empty string, not nullopt.
QString nakshatraUnfavourable(int numNakshatra)
{
    if (numNakshatra < 1 || numNakshatra > NakshatraCount)
        return QString();
    return QString::fromUtf8(NakshatraTraits[numNakshatra - 1].unfavourable);
}

// Returns nullopt for a bad number, where the two halves return an empty string, so a caller can
// tell "no such nakshatra" from a text.
std::optional<QString> texteNakshatra(int numNakshatra)
{
    // Not redundant with the tests in the two helpers: they would return empty strings, and the
    // sum below would then be two bare line breaks passed off as a valid text.
    if (numNakshatra < 1 || numNakshatra > NakshatraCount)
        return std::nullopt;
    // The first CR LF ends the favourable paragraph and the second leaves an empty line before the
    // unfavourable one. Nothing follows the last paragraph.
    return nakshatraFavourable(numNakshatra) + CRLF + CRLF + nakshatraUnfavourable(numNakshatra);
}

// Builds a closed block with a heading, the keyword, both trait lines and an underline, or gives
// nullopt outside 1..9.
std::optional<QString> texteDinanka(int numDinanka)
{
    if (numDinanka < 1 || numDinanka > 9)
        return std::nullopt;
    // A reference to the constant row, so no data is copied; the range test above is what makes
    // the index valid.
    const DinankaRow &row = Dinanka[numDinanka - 1];
    // For 3 the lines are "DINANKA:3", "Mot clé: communication.", an empty line, the favourable
    // text, an empty line, the unfavourable text and the underscores. The block ends with a line
    // break, so text appended to it starts on a new line.
    return QStringLiteral("DINANKA:") + QString::number(numDinanka) + CRLF + QString::fromUtf8(row.keyword) + CRLF
           + CRLF + QString::fromUtf8(row.favourable) + CRLF + CRLF + QString::fromUtf8(row.unfavourable) + CRLF
           + QStringLiteral("___________________") + CRLF;
}

// Works like texteDinanka(), but the number of paragraphs depends on the row and the result ends
// without a line break. A caller that appends something has to add the break itself.
std::optional<QString> textePurnanka(int numPurnanka)
{
    if (numPurnanka < 1 || numPurnanka > 9)
        return std::nullopt;
    const PurnankaRow &row = Purnanka[numPurnanka - 1];
    // The part each number has: for 4, "PURNANKA:4" and on the next line "Vie de travail et de
    // luttes."
    QString text = QStringLiteral("PURNANKA:") + QString::number(numPurnanka) + CRLF + QString::fromUtf8(row.life);
    // Both the empty line and the second paragraph hang on this test. For number 2, whose row has
    // nullptr, the text stops after the first paragraph, without stray line breaks at its end.
    if (row.qualities)
        text += CRLF + CRLF + QString::fromUtf8(row.qualities);
    return text;
}

// Expects an initial that is already upper-cased, as upperInitial() returns it; a lower-case "a"
// lies outside the accepted range and gives an empty string.
QString letterText(const QString &initial)
{
    // Exactly one UTF-16 unit is accepted. This turns away the empty initial of an empty name as
    // well as "SS" made from ß, and it makes the at(0) below valid.
    if (initial.size() != 1)
        return QString();
    const char16_t c = initial.at(0).unicode();
    // Accented capitals are not folded to their base letter: É is U+00C9, above Z, and so has no
    // text. Digits and punctuation fall out here too.
    if (c < u'A' || c > u'Z')
        return QString();
    // The distance from A is the row: C gives 2, the third text. This holds as long as the table
    // keeps all 26 letters in alphabetical order.
    return QString::fromUtf8(kLetterTexts[c - u'A']);
}

// A fixed message for the case of no name at all. initialsOf() doesn't put it into its result; it
// reports that case through bothNamesEmpty.
QString noNameMessage()
{
    return QStringLiteral("Aucun prénom ou nom !");
}

// Collects the initials of the first name, of a second first name if there is one, and of the last
// name, in that order, then builds the texts from that list. Unless both names are empty, the list
// has two or three entries, the last belonging to the last name.
Initials initialsOf(const QString &firstName, const QString &lastName)
{
    Initials result;
    // Returns early with the flag set and no letters added. One filled name is enough to go on,
    // and a name made of blanks counts as filled, because nothing is trimmed.
    if (firstName.isEmpty() && lastName.isEmpty()) {
        result.bothNamesEmpty = true;
        return result;
    }

    // Adds an entry even when the first name is empty; it is then an empty string. The first entry
    // thus belongs to the first name in each case.
    result.letters << upperInitial(firstName, 0);
    // The second first name starts after the earliest separator of any kind.
    qsizetype separator = -1;
    // Each kind of separator is searched on its own and the smallest position wins, whatever the
    // order of the list. In "Jean-Marc A." the blank is found first at 9, the hyphen at 4 replaces
    // it, and the full stop at 11 is ignored, so the second initial is the M at 5.
    for (QChar sep : {QChar(u' '), QChar(u'-'), QChar(u'.')}) {
        const qsizetype at = firstName.indexOf(sep);
        // indexOf gives -1 for a separator that doesn't occur, which must not count as the
        // smallest position. A negative separator means that none has been found yet, so the first
        // hit is taken unconditionally.
        if (at >= 0 && (separator < 0 || at < separator))
            separator = at;
    }
    // The second condition covers a separator at the very end: in "Anne-" it stands at 4 and the
    // size is 5, so no second initial is added. Without it, upperInitial() would return an empty
    // string and the list would gain an empty entry.
    if (separator >= 0 && separator + 1 < firstName.size())
        result.letters << upperInitial(firstName, separator + 1);
    // Just the first character counts here; the last name is not searched for separators, so a
    // name in two parts still gives one initial.
    result.letters << upperInitial(lastName, 0);

    // The list is complete at this point and is just read. std::as_const selects the const
    // iterators, which keeps an implicitly shared Qt container from detaching in a range-for loop.
    for (const QString &letter : std::as_const(result.letters)) {
        // Overwritten on each pass, so after the loop it holds the text of the last entry, the
        // initial of the last name. It is empty if that initial has no text.
        result.texteLettreInitiale = letterText(letter);
        // Grows by one block per entry, with the two line breaks added even when the letter has no
        // text. For É followed by B the result is two bare breaks, then the B text and two more
        // breaks.
        result.texteInitiales += result.texteLettreInitiale + CRLF + CRLF;
    }
    return result;
}

} // namespace texts
