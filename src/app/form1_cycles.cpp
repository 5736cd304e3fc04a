/*
 * Places the sub-period lords and their dates in the twelve chart boxes, then finds and marks the
 * sub-period running today. Data passes through the form's shared fields: the dispatcher derives
 * the viewed box, the year start and the colour, the ring writes captions from them, and the
 * search reads captions and colours back from the labels. The tri-deva step also reads the lords
 * of the year and months from labels, so it belongs after seigneur_annee and Seigneur_Mois. The
 * boxes held in palaisDasha and palaisMois decide what the partial view leaves visible.
 */
#include "app/form1state.h"

#include "app/palaisdudestinstate.h"
#include "app/secondarystate.h"
#include "chart/natal.h"
#include "chart/palette.h"
#include "chart/tables.h"
#include "cycles/ring.h"

// The grand cycle on the chart: the dispatcher, the ring of the birth nakshatra's lord, the current
// sub-period, the partial view, the tri-deva marks, box selection and the palace-of-destiny window.

namespace {

const QColor kMarked = palette::fromBgr(0x0040C0); // current or selected box
const QColor kGrey = palette::fromBgr(0x808080);

bool isBox(int box)
{
    return box >= 1 && box <= 12;
}

cycles::BoxTexts captionsOf(const LabelArray &labels)
{
    // Slots 1 to 12 match the box numbers; slot 0 is not filled.
    cycles::BoxTexts t;
    for (int k = 1; k <= 12; ++k)
        t[k] = labels[k].caption;
    return t;
}

// The one ring routine; the column is the starting planet's place in the round.
void layRing(Form1State &s, int column)
{
    const cycles::RingResult r = cycles::ringRule(s.ageConsultant, s.num_Zodiac, column, s.DateDebut_MahaDasha,
                                                  s.dateAnneeDefile, s.DateNaiss, s.lordCaptions());
    if (!r.ran)
        return; // an age outside 1..350: nothing is written
    // The rule's values replace those Maha_Dasha prepared, so the search that follows starts from
    // this numPalais.
    s.numPalais = r.numPalais;
    s.numPlaneteDasha = r.numPlaneteDasha;
    s.dateAnneeDefile = r.dateAnneeDefile;
    s.decalageMois = r.decalageMois;
    // The colour doubles as a marker: Trouve_ActuelMahaDasha compares each label with couleurDasha
    // to learn which boxes carry it.
    s.Label_Dasha[r.numPalais].fore = s.couleurDasha;
    for (int k = 1; k <= 12; ++k) {
        s.Label_Dasha[k].caption = r.Label_Dasha[k];
        s.Label_DashaDate[k].caption = r.Label_DashaDate[k];
    }
}

// A click on a box of one ring: every box grey, the clicked one marked.
void selectBox(LabelArray &names, LabelArray &dates, int k)
{
    // Greying comes first because the loop also covers box k, whose mark is set afterwards.
    for (int i = 1; i <= 12; ++i) {
        names[i].bold = false;
        names[i].fore = kGrey;
        dates[i].fore = kGrey;
    }
    names[k].bold = true;
    names[k].fore = kMarked;
    dates[k].fore = palette::qb(0);
}

} // namespace

// ------------------------------------------------------------------------------ dispatcher and ring

void Form1State::Maha_Dasha()
{
    const QString start = Label_anneedefile.caption;
    anAnneeDefile = start.right(4);
    // The first six characters hold day, month and separators, the last four the year:
    // "15/03/1987" is joined again from "15/03/" and "1987". The ring may replace this value;
    // Seigneur_Mois derives it afresh from the caption.
    dateAnneeDefile = start.left(6) + anAnneeDefile;
    numPalais = natal::boxOfAge(num_Zodiac, ageConsultant); // 12, never 0
    // Holds unless the search at the end finds a current sub-period.
    palaisDasha = numPalais;
    couleurDasha = palette::qb(9);
    // NumeroZodiac is 0 while there is no chart, hence the test before indexing.
    if (isBox(NumeroZodiac))
        Label_DashaDate[NumeroZodiac].fore = palette::qb(0);

    // The ring of the nakshatra's lord, by the lord's place in the round.
    switch (tables::roundColumnOfNakshatra(numNakshatra)) {
    case 1:
        MahaDasha_Surya();
        break;
    case 2:
        MahaDasha_Chandra();
        break;
    case 3:
        MahaDasha_Shukra();
        break;
    case 4:
        MahaDasha_Kuja();
        break;
    case 5:
        MahaDasha_Budha();
        break;
    case 6:
        MahaDasha_Shani();
        break;
    case 7:
        MahaDasha_Rahu();
        break;
    case 8:
        MahaDasha_Ketu();
        break;
    case 9:
        MahaDasha_Guru();
        break;
    default:
        break; // no nakshatra yet: the boxes keep their captions
    }
    Trouve_ActuelMahaDasha();
}

// The nine ring methods differ only in the column they pass, which must agree with the case that
// calls them in Maha_Dasha.
void Form1State::MahaDasha_Surya()
{
    layRing(*this, 1);
}

void Form1State::MahaDasha_Chandra()
{
    layRing(*this, 2);
}

void Form1State::MahaDasha_Shukra()
{
    layRing(*this, 3);
}

void Form1State::MahaDasha_Kuja()
{
    layRing(*this, 4);
}

void Form1State::MahaDasha_Budha()
{
    layRing(*this, 5);
}

void Form1State::MahaDasha_Shani()
{
    layRing(*this, 6);
}

void Form1State::MahaDasha_Rahu()
{
    layRing(*this, 7);
}

void Form1State::MahaDasha_Ketu()
{
    layRing(*this, 8);
}

void Form1State::MahaDasha_Guru()
{
    layRing(*this, 9);
}

void Form1State::Trouve_ActuelMahaDasha()
{
    std::array<bool, 13> startColour{};
    // Must be read before the mark below recolours a label.
    for (int i = 1; i <= 12; ++i)
        startColour[i] = Label_Dasha[i].fore == couleurDasha;
    const QDate today = sv.clock ? sv.clock->today() : QDate();
    const std::optional<int> c = cycles::currentSubPeriodBox(numPalais, captionsOf(Label_DashaDate),
                                                             Label_anneedefile.caption, today, startColour);
    if (!c)
        return; // palaisDasha keeps the box of the viewed age
    Label_Dasha[*c].bold = true;
    Label_Dasha[*c].fore = kMarked;
    Label_DashaDate[*c].fore = palette::qb(0);
    palaisDasha = *c;
}

// ------------------------------------------------------------------------------ partial view

void Form1State::Cycle_partiel()
{
    const bool full = modeCyclePartiel == 0;
    for (int box = 1; box <= 12; ++box)
        for (LabelArray *a : {&Label_mois, &Label_MoisDate, &Label_Dasha, &Label_DashaDate})
            (*a)[box].visible = full;
    // Runs after the loop, which may just have hidden these boxes; a value of 0 means there is no
    // box to keep.
    if (isBox(palaisDasha))
        Label_Dasha[palaisDasha].visible = Label_DashaDate[palaisDasha].visible = true;
    if (isBox(palaisMois))
        Label_mois[palaisMois].visible = Label_MoisDate[palaisMois].visible = true;
}

void Form1State::CyclePartiel_annule()
{
    if (modeCyclePartiel == 0)
        return;
    modeCyclePartiel = 0;
    Cycle_partiel();
}

void Form1State::Btn_cycle_partiel_Click()
{
    // Any value other than 0 counts as partial, so the button switches between 0 and -1.
    modeCyclePartiel = modeCyclePartiel != 0 ? 0 : -1;
    Cycle_partiel();
}

// ------------------------------------------------------------------------------ tri-deva marks

void Form1State::triDeva()
{
    // The loop over the markers only turns pictures on, so those of the previous view are hidden
    // first.
    for (int i : {1, 2, 4, 5})
        ImageTriDeva[i].visible = false;
    for (int box = 1; box <= 12; ++box) {
        posX_Palais[box] = cycles::posX_Palais_twips[box];
        posY_Palais[box] = cycles::posY_Palais_twips[box];
    }
    typeTriDeva.clear();
    nbrTriDeva = 0;

    const QString yearLord = isBox(NumeroZodiac) ? Label_annee[NumeroZodiac].caption : QString();
    // palaisTriDeva goes in with its former value and is then overwritten by the result.
    const cycles::TriDevaResult r =
        cycles::triDevaRule(yearLord, Label_Dasha[1].caption, captionsOf(Label_mois), palaisTriDeva);
    typeTriDeva = r.typeTriDeva;
    nbrTriDeva = r.nbrTriDeva;
    palaisTriDeva = r.palaisTriDeva;
    for (const cycles::TriDevaMarker &m : r.markers) {
        ImageTriDeva[m.picture].left = m.x;
        ImageTriDeva[m.picture].top = m.y;
        ImageTriDeva[m.picture].visible = true;
    }
}

// ------------------------------------------------------------------------------ box selection

void Form1State::Label_Dasha_Click(int k)
{
    if (!isBox(k))
        return;
    selectBox(Label_Dasha, Label_DashaDate, k);
    // The clicked box becomes the one Cycle_partiel keeps on show.
    palaisDasha = k;
}

void Form1State::Label_mois_Click(int k)
{
    if (!isBox(k))
        return;
    selectBox(Label_mois, Label_MoisDate, k);
    palaisMois = k;
}

int Form1State::palaisBox() const
{
    // Adding 12 before the second remainder keeps negative numbers in range: -1 gives 11, 13 gives
    // 1, and 24 gives 0, which is returned as 12.
    const int b = ((numPalais % 12) + 12) % 12;
    return b == 0 ? 12 : b;
}

cycles::LordCaption Form1State::lordCaptions() const
{
    // Copied so that the returned function does not depend on this object; a later change of
    // decalageAbrege does not reach it.
    const int shift = decalageAbrege;
    return [shift](int lord) { return tables::lordName(lord, shift); };
}
