#include "app/form1state.h"

#include "app/agesoflife.h"
#include "app/grandcycle.h"
#include "chart/dates.h"
#include "chart/natal.h"
#include "chart/palette.h"
#include "chart/signtables.h"
#include "chart/tables.h"
#include "cycles/round.h"

#include <algorithm>

// The natal chart of the main window: sun sign and palaces, nakshatra and the grand-cycle start
// dates, lords of the year and of the months, weekday and birth numbers, the Julian option.
//
// A computation that finds no sun sign leaves no natal chart at all: clearNatalChart() empties
// the captions and the boxes, sets num_Zodiac (and NumeroZodiac, numNakshatra, numSeigneurAn) to
// 0 and marks the cycles stale. num_Zodiac == 0 is the "no chart" state that the later steps of a
// chain read: seigneur_annee and Seigneur_Mois place nothing and keep the cycles stale.

namespace {

constexpr quint32 kLightGreen = 0x80FF80;
constexpr quint32 kGrey = 0x808080;
constexpr quint32 kCurrentMonth = 0x0040C0;
constexpr double kNoSignSeconds = 3;

QColor bgr(quint32 v)
{
    return palette::fromBgr(v);
}

// A category colour as shown; the system colour of "V" comes from the application's palette.
QColor categoryColour(int palace)
{
    return palette::fromBgr(tables::palaceCategory(palace).colour);
}

bool isBox(int box)
{
    return box >= 1 && box <= 12;
}

const QString &offCaption()
{
    static const QString t = QStringLiteral("Naissance 1600 - 2199");
    return t;
}

} // namespace

// ------------------------------------------------------------------------------ sun sign

void Form1State::Position_solaire()
{
    AnNaiss = dates::val(AnNaiss1 + AnNaiss2);

    // The option is offered for births before 2000 only; a flag left on for a later year
    // (an old record) reads the date as Gregorian.
    if (Mnu_Julien.checked && AnNaiss >= 2000)
        JG_reset();

    std::optional<QDate> placed;
    QString why;
    if (Mnu_Julien.checked) {
        const natal::JulianConversion jg = natal::Conversion_JG(DateNaiss);
        if (jg.status == natal::JulianConversion::Status::BadFormat && sv.dialogs)
            sv.dialogs->message(QStringLiteral("Erreur"), QStringLiteral("Mauvais format de date !"));
        // No Gregorian equivalent leaves none behind: the weekday must not show an earlier one.
        DateNaiss_J = jg.date.isValid() ? dates::format(jg.date) : QString();
        jourNaiss_J = DateNaiss_J.left(2);
        MoisNaiss_J = DateNaiss_J.mid(3, 2);
        AnNaiss_J = DateNaiss_J.right(4);
        AnNaissSigne = AnNaiss_J;
        if (jg.date.isValid())
            placed = jg.date;
        else if (jg.status == natal::JulianConversion::Status::BadFormat)
            why = QStringLiteral("Aucun signe solaire : date illisible !");
        else
            why = QStringLiteral("Aucun signe solaire : pas d'équivalent grégorien !");
        Image_cal_Julien.visible = true;
        Label_cal_julien.fore = palette::qb(12);
        Label_cal_julien.caption = QStringLiteral("Date en cal. Julien");
    } else {
        AnNaissSigne = AnNaiss1 + AnNaiss2;
        placed = dates::parse(DateNaiss);
        if (!placed)
            why = QStringLiteral("Aucun signe solaire : date illisible !");
        Image_cal_Julien.visible = false;
        Label_cal_julien.fore = palette::qb(0);
        Label_cal_julien.caption = offCaption();
    }

    const std::optional<signtables::SunSign> sun = placed ? signtables::sunSign(*placed) : std::nullopt;
    if (!sun) {
        if (why.isEmpty())
            why = QStringLiteral("Aucun signe solaire pour cette date (1600 - 2199) !");
        clearNatalChart(why);
        return;
    }
    codeSigne = sun->codeSigne;
    // A chart is shown again: the message that said why none could be is no longer true.
    if (frame_messageSauve && messageGeneration == noSignMessage) {
        frame_messageSauve = false;
        ++messageGeneration;
    }

    // Palace 1. Without the category display only the palace-1 box is filled and framed.
    if (isBox(num_Zodiac) && !Label_Solaire[natal::boxAfter(num_Zodiac, 1)].opaque) {
        Label_Solaire[num_Zodiac].opaque = false;
        Label_Solaire[num_Zodiac].framed = false;
    }
    num_Zodiac = sun->sign;
    {
        LabelState &box = Label_Solaire[num_Zodiac];
        const tables::PalaceCategory &cat = tables::palaceCategory(1);
        box.visible = true;
        box.opaque = true;
        box.framed = true;
        box.caption = QStringLiteral("1");
        box.back = bgr(kLightGreen);
        box.toolTip = cat.name;
        categoriePalais[num_Zodiac] = cat.letter;
    }
    signeSolaire = num_Zodiac;
    NumeroZodiac = num_Zodiac;
    degreSolaire = sun->degree;

    Nakshatra();

    // Palaces 2 to 12 in the following boxes; their fill and frame keep the display in force.
    for (int k = 1; k <= 11; ++k) {
        const int b = natal::boxAfter(num_Zodiac, k);
        const tables::PalaceCategory &cat = tables::palaceCategory(k + 1);
        LabelState &box = Label_Solaire[b];
        box.visible = true;
        box.caption = QString::number(k + 1);
        box.back = categoryColour(k + 1);
        box.toolTip = cat.name;
        categoriePalais[b] = cat.letter;
    }

    Label_zodiac.caption = natal::zodiacCaption(degreSolaire, signeSolaire);
    Text_zodiac.caption = tables::TexteSigne(signeSolaire);
}

void Form1State::categorie_couleur()
{
    // The display in force is read from the palace-2 box (any box while there is no chart).
    const int probe = isBox(num_Zodiac) ? natal::boxAfter(num_Zodiac, 1) : 1;
    if (Label_Solaire[probe].opaque) {
        for (int k = 1; k <= 12; ++k)
            Label_Solaire[k].opaque = Label_Solaire[k].framed = false;
        if (isBox(num_Zodiac)) {
            LabelState &box = Label_Solaire[num_Zodiac];
            box.opaque = box.framed = true;
            box.back = bgr(kLightGreen);
        }
        return;
    }
    for (int k = 1; k <= 12; ++k) {
        LabelState &box = Label_Solaire[k];
        box.opaque = box.framed = true;
        box.back = categoryColour(dates::val(box.caption));
    }
}

// ------------------------------------------------------------------------------ nakshatra

void Form1State::Nakshatra()
{
    const std::optional<int> n = natal::nakshatraOf(signeSolaire, degreSolaire);
    if (n)
        numNakshatra = *n;
    if (numNakshatra < 1 || numNakshatra > 27)
        return; // none found yet: captions and dates stay as they are

    Label_nomNakshatra.caption = natal::nakshatraCaption(numNakshatra);
    Label_Nak.caption = tables::SeigneurNakshatra(numNakshatra);
    if (const auto c = tables::nakLordColours(Label_Nak.caption)) {
        Label_Nak.back = bgr(c->back);
        Label_Nak.fore = bgr(c->fore);
        Label_Nak.opaque = true;
    }

    grandCycle->DateDebut_MahaDasha =
        cycles::makeStartDateTable(jourMoisNaiss, AnNaiss, tables::roundColumnOfNakshatra(numNakshatra));
}

// ------------------------------------------------------------------------------ lords

namespace {

void deplace_seigneur_An(Form1State &s)
{
    // The lord of the year stands in box B alone: the label just written and any label left by an
    // earlier age (a chain without the chart reset, after the age bar moved) lose their caption.
    for (int k = 1; k <= 12; ++k)
        s.Label_annee[k].caption.clear();
    const int B = natal::boxOfAge(s.num_Zodiac, s.valeurAge);
    s.Label_annee[B].visible = true;
    s.Label_annee[B].caption = s.texteSeigneurAn;
    // The box of the viewed age, so that every later step finds the lord of the year there.
    s.NumeroZodiac = B;
    s.ageAvant = s.valeurAge;
}

} // namespace

void Form1State::seigneur_annee()
{
    numSeigneurAn = 0;
    if (!isBox(NumeroZodiac) || !isBox(num_Zodiac))
        return; // no chart
    Annee_defile = dates::val(Label_anneedefile.caption.right(2));
    numSeigneurAn = natal::lordOfYear(NombreDivinite, dates::val(jourNaiss), dates::val(MoisNaiss), Annee_defile);
    Label_annee[NumeroZodiac].caption = tables::lordName(numSeigneurAn, decalageAbrege);
    texteSeigneurAn = Label_annee[NumeroZodiac].caption;
    deplace_seigneur_An(*this);
}

void Form1State::Seigneur_Mois()
{
    if (!isBox(num_Zodiac)) {
        // No natal chart: nothing is placed and the chain must not end with valid cycles.
        change_couleurAge(QStringLiteral("rouge"));
        return;
    }
    decalageMois = 0;
    anAnneeDefile = Label_anneedefile.caption.right(4);
    dateAnneeDefile = Label_anneedefile.caption.left(6) + anAnneeDefile;

    const int month = dates::val(MoisNaiss);
    const std::array<int, 13> lords = natal::monthLords(natal::firstMonthLord(ageConsultant, month, numSeigneurAn));
    for (int m = 1; m <= 12; ++m)
        tabSeigneurMois[std::size_t(m)] = tables::lordName(lords[std::size_t(m)], decalageAbrege);

    const int B = natal::boxOfAge(num_Zodiac, valeurAge);
    NumeroZodiac = B;

    const std::optional<QDate> start = dates::parse(dateAnneeDefile);
    std::array<QString, 13> monthDates;
    if (start)
        monthDates = natal::monthStartDates(*start, DateNaiss.startsWith(QLatin1String("29/02")));
    for (int k = 1; k <= 12; ++k) {
        const int box = natal::boxAfter(B, k - 1);
        decalageMois = k - 1;
        Label_mois[box].visible = true;
        Label_mois[box].caption = tabSeigneurMois[std::size_t(k)];
        Label_MoisDate[box].caption = monthDates[std::size_t(k)];
    }

    Label_mois[B].fore = palette::qb(9);
    Label_MoisDate[B].fore = palette::qb(0);
    palaisMois = B;

    if (!start || !sv.clock)
        return;
    std::array<QString, 13> boxDates;
    for (int k = 1; k <= 12; ++k)
        boxDates[std::size_t(k)] = Label_MoisDate[k].caption;
    const auto current = natal::currentMonth(boxDates, B, dates::val(jourNaiss), *start, sv.clock->today());
    if (!current)
        return;
    if (current->startDateToGrey)
        Label_MoisDate[B].fore = bgr(kGrey);
    Label_mois[current->box].bold = true;
    Label_mois[current->box].fore = bgr(kCurrentMonth);
    Label_MoisDate[current->box].fore = palette::qb(0);
    palaisMois = current->box;
}

// ------------------------------------------------------------------------------ palace panel

void Form1State::Label_Solaire_DblClick(int index)
{
    if (Text_definition_palais.visible) {
        Text_definition_palais.visible = false;
        return;
    }
    if (!isBox(index) || !Label_Solaire[index].visible)
        return; // a box without a palace has nothing to define
    const LabelState &box = Label_Solaire[index];
    Text_definition_palais.caption =
        natal::palacePanelText(dates::val(box.tag), dates::val(box.caption), categoriePalais[std::size_t(index)]);
    Text_definition_palais.visible = true;
}

// ------------------------------------------------------------------------------ weekday, birth numbers

namespace {

void Dinanka_Purnanka(Form1State &s)
{
    const natal::BirthNumbers n = natal::birthNumbers(s.jourNaiss, s.MoisNaiss, s.AnNaiss1, s.AnNaiss2);
    s.numDinanka = n.dinanka;
    s.numPurnanka = n.purnanka;
    s.Label_dinanka_Purnanka.caption = natal::birthNumbersCaption(n);
}

} // namespace

void Form1State::trouverJourdeSemaine()
{
    Mnu_Julien.enabled = dates::val(AnNaiss1 + AnNaiss2) < 2000;

    const std::optional<QDate> d = dates::parse(Mnu_Julien.checked ? DateNaiss_J : DateNaiss);
    const int w = d ? natal::weekdayNumber(*d) : 0;
    Label_jourdeSemaine.caption = tables::NomJourSemaine(w);
    numJourSemaine = w;

    change_couleurAge(QStringLiteral("rouge"));

    const tables::WeekdayInfo &info = tables::weekdayInfo(w);
    if (w >= 1 && w <= 7) {
        Label_divinite.back = bgr(info.back);
        Label_divinite.fore = bgr(info.fore);
        Label_divinite.opaque = true;
        Text_jourdeSemaine.caption = tables::weekdayText(w);
    } else {
        // No weekday for this date: nothing of an earlier one stays on show.
        Label_divinite.back = Qt::transparent;
        Label_divinite.fore = Qt::black;
        Label_divinite.opaque = false;
        Text_jourdeSemaine.caption.clear();
    }
    Label_divinite.caption = info.caption;
    NombreDivinite = info.NombreDivinite;
    texteJourSemaine = Text_jourdeSemaine.caption;

    Dinanka_Purnanka(*this);
}

// ------------------------------------------------------------------------------ Julian option

void Form1State::JG_reset()
{
    Mnu_Julien.checked = false;
    calJulien = 0; // the stored flag follows the option
    Image_cal_Julien.visible = false;
    Label_cal_julien.fore = palette::qb(0);
    Label_cal_julien.caption = offCaption();
}

void Form1State::Mnu_Julien_Click()
{
    if (!Mnu_Julien.enabled)
        return;
    grandCycle->CyclePartiel_annule();
    couleur_Disk_Rouge_Vert();
    Mnu_Julien.checked = !Mnu_Julien.checked;
    calJulien = Mnu_Julien.checked ? 1 : 0;
    agesOfLife->setHScrollValue(1);
    agesOfLife->yearOfAgeFollowsOption();
    cycle();
    Position_solaire();
    trouverJourdeSemaine();
    grandCycle->Maha_Dasha();
    seigneur_annee();
    Seigneur_Mois();
    agesOfLife->defile_MahaDasha();
    Image_cal_Julien.visible = Mnu_Julien.checked;
    if (Mnu_Julien.checked) {
        Label_cal_julien.fore = palette::qb(12);
        Label_cal_julien.caption = QStringLiteral("Date du cal. Julien");
    } else {
        Label_cal_julien.fore = palette::qb(0);
        Label_cal_julien.caption = offCaption();
    }
}

QString Form1State::julianIndicatorToolTip() const
{
    const std::optional<QDate> g = dates::parse(DateNaiss_J);
    return natal::julianTooltip(g ? *g : QDate());
}

// ------------------------------------------------------------------------------ no chart

void Form1State::clearNatalChart(const QString &why)
{
    // Keep the category display in force: without it every box ends transparent, so that the
    // next chart finds the display off; with it every box stays filled.
    const bool categoriesShown =
        isBox(num_Zodiac) ? Label_Solaire[natal::boxAfter(num_Zodiac, 1)].opaque : Label_Solaire[1].opaque;
    for (int k = 1; k <= 12; ++k) {
        LabelState &box = Label_Solaire[k];
        box.visible = false;
        box.caption = QStringLiteral("1");
        box.toolTip.clear();
        if (!categoriesShown)
            box.opaque = box.framed = false;
        categoriePalais[std::size_t(k)].clear();

        Label_annee[k].caption.clear();
        Label_mois[k].caption.clear();
        Label_mois[k].visible = false;
        Label_mois[k].bold = false;
        Label_MoisDate[k].caption.clear();
        Label_Dasha[k].caption.clear();
        Label_Dasha[k].bold = false;
        Label_DashaDate[k].caption.clear();
        tabSeigneurMois[std::size_t(k)].clear();
    }
    for (LabelState &m : ImageTriDeva)
        m.visible = false;
    Text_definition_palais.visible = false;

    for (LabelState *l : {&Label_zodiac, &Text_zodiac, &Label_nomNakshatra, &Label_Lal_Kitab})
        l->caption.clear();
    Label_Nak.caption.clear();
    Label_Nak.back = Qt::transparent;
    Label_Nak.fore = Qt::black;
    Label_Nak.opaque = false;

    num_Zodiac = NumeroZodiac = signeSolaire = degreSolaire = 0;
    numNakshatra = 0;
    numSeigneurAn = 0;
    texteSeigneurAn.clear();
    palaisMois = 0;
    codeSigne.clear();
    grandCycle->DateDebut_MahaDasha.fill(QString());

    change_couleurAge(QStringLiteral("rouge"));
    timedMessage(why, kNoSignSeconds);
    noSignMessage = messageGeneration;
}
