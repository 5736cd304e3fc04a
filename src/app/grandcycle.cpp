/*
 * Writes the lord names, dates, colours and visibility of the twelve chart boxes into the main
 * window's state. Maha_Dasha starts from the viewed year's caption, picks a ring by the nakshatra,
 * lets layRing copy the computed ring into the labels, then looks for the sub-period that holds
 * today. The box it settles on, or one clicked later, is kept in palaisDasha, which Cycle_partiel
 * uses to decide what stays visible. The tri-deva marks are worked out from the captions already
 * in the boxes, so the ring and the months have to be laid first.
 */
#include "app/grandcycle.h"

#include "app/form1state.h"
#include "chart/natal.h"
#include "chart/palette.h"
#include "chart/tables.h"

// The grand cycle on the chart: the dispatcher, the ring of the birth nakshatra's lord, the current
// sub-period, the partial view, the tri-deva marks and box selection.

namespace {

const QColor kMarked = palette::fromBgr(0x0040C0); // current or selected box
const QColor kGrey = palette::fromBgr(0x808080);

// Boxes count from 1 to 12. Several box numbers start at 0, meaning none yet, and this test keeps
// them from being used as an index.
bool isBox(int box)
{
    return box >= 1 && box <= 12;
}

// The one ring routine; the column is the starting planet's place in the round.
void layRing(Form1State &s, GrandCycle &g, int column)
{
    // dateAnneeDefile goes in here and is replaced by the result below, which is why Maha_Dasha
    // sets it afresh from the caption before each ring.
    const cycles::RingResult r = cycles::ringRule(s.ageConsultant, s.num_Zodiac, column, g.DateDebut_MahaDasha,
                                                  s.dateAnneeDefile, s.DateNaiss, g.lordCaptions());
    if (!r.ran)
        return; // an age outside 1..350: nothing is written
    s.numPalais = r.numPalais;
    g.numPlaneteDasha = r.numPlaneteDasha;
    s.dateAnneeDefile = r.dateAnneeDefile;
    s.decalageMois = r.decalageMois;
    // Only the viewed age's box gets this colour; the loop below changes captions and leaves the
    // other boxes' colours alone. Trouve_ActuelMahaDasha later recognises the box by it.
    s.Label_Dasha[r.numPalais].fore = g.couleurDasha;
    for (int k = 1; k <= 12; ++k) {
        s.Label_Dasha[k].caption = r.Label_Dasha[k];
        s.Label_DashaDate[k].caption = r.Label_DashaDate[k];
    }
}

// A click on a box of one ring: every box grey, the clicked one marked.
void selectBox(LabelArray &names, LabelArray &dates, int k)
{
    for (int i = 1; i <= 12; ++i) {
        names[i].bold = false;
        names[i].fore = kGrey;
        dates[i].fore = kGrey;
    }
    // This comes after the loop, so the clicked box wins over the grey. k must be 1 to 12, which
    // both callers check.
    names[k].bold = true;
    names[k].fore = kMarked;
    dates[k].fore = palette::qb(0);
}

} // namespace

// Only a reference is kept. The main window's state owns this object, so it outlives it.
GrandCycle::GrandCycle(Form1State &main)
    : m_main(main)
{}

// ------------------------------------------------------------------------------ dispatcher and ring

void GrandCycle::Maha_Dasha()
{
    Form1State &s = m_main;
    // The first six characters and the last four are joined: "14/07/1990" gives "14/07/" and
    // "1990", and in a longer caption whatever lies between them is dropped.
    const QString start = s.Label_anneedefile.caption;
    s.anAnneeDefile = start.right(4);
    s.dateAnneeDefile = start.left(6) + s.anAnneeDefile;
    s.numPalais = natal::boxOfAge(s.num_Zodiac, s.ageConsultant); // 12, never 0
    // This is the fallback box. It is taken before the ring is laid and stays unless a current
    // sub-period is found at the end.
    palaisDasha = s.numPalais;
    // The colour must be set before the ring, since layRing paints with it and the later search
    // compares against it.
    couleurDasha = palette::qb(9);
    if (isBox(s.NumeroZodiac))
        s.Label_DashaDate[s.NumeroZodiac].fore = palette::qb(0);

    // The ring of the nakshatra's lord, by the lord's place in the round.
    switch (tables::roundColumnOfNakshatra(s.numNakshatra)) {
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

// The nine ring methods differ only in the column they pass, which must match the case number that
// calls them in Maha_Dasha.
void GrandCycle::MahaDasha_Surya()
{
    layRing(m_main, *this, 1);
}

void GrandCycle::MahaDasha_Chandra()
{
    layRing(m_main, *this, 2);
}

void GrandCycle::MahaDasha_Shukra()
{
    layRing(m_main, *this, 3);
}

void GrandCycle::MahaDasha_Kuja()
{
    layRing(m_main, *this, 4);
}

void GrandCycle::MahaDasha_Budha()
{
    layRing(m_main, *this, 5);
}

void GrandCycle::MahaDasha_Shani()
{
    layRing(m_main, *this, 6);
}

void GrandCycle::MahaDasha_Rahu()
{
    layRing(m_main, *this, 7);
}

void GrandCycle::MahaDasha_Ketu()
{
    layRing(m_main, *this, 8);
}

void GrandCycle::MahaDasha_Guru()
{
    layRing(m_main, *this, 9);
}

// Runs after the ring, because it reads the dates and the colour that layRing left in the boxes.
// Without a clock it passes an invalid date as today.
void GrandCycle::Trouve_ActuelMahaDasha()
{
    Form1State &s = m_main;
    std::array<bool, 13> startColour{};
    for (int i = 1; i <= 12; ++i)
        startColour[i] = s.Label_Dasha[i].fore == couleurDasha;
    const QDate today = s.sv.clock ? s.sv.clock->today() : QDate();
    const std::optional<int> c = cycles::currentSubPeriodBox(s.numPalais, captionsOf(s.Label_DashaDate),
                                                             s.Label_anneedefile.caption, today, startColour);
    if (!c)
        return; // palaisDasha keeps the box of the viewed age
    s.Label_Dasha[*c].bold = true;
    s.Label_Dasha[*c].fore = kMarked;
    s.Label_DashaDate[*c].fore = palette::qb(0);
    palaisDasha = *c;
}

// ------------------------------------------------------------------------------ partial view

void GrandCycle::Cycle_partiel()
{
    // In full view every label of the four rows is shown. Otherwise all are hidden first and two
    // boxes are brought back: with palaisDasha 3 and palaisMois 7, only the Dasha pair of box 3
    // and the month pair of box 7 remain. A number still at 0 brings nothing back.
    Form1State &s = m_main;
    const bool full = modeCyclePartiel == 0;
    for (int box = 1; box <= 12; ++box)
        for (LabelArray *a : {&s.Label_mois, &s.Label_MoisDate, &s.Label_Dasha, &s.Label_DashaDate})
            (*a)[box].visible = full;
    if (isBox(palaisDasha))
        s.Label_Dasha[palaisDasha].visible = s.Label_DashaDate[palaisDasha].visible = true;
    if (isBox(s.palaisMois))
        s.Label_mois[s.palaisMois].visible = s.Label_MoisDate[s.palaisMois].visible = true;
}

void GrandCycle::CyclePartiel_annule()
{
    if (modeCyclePartiel == 0)
        return;
    modeCyclePartiel = 0;
    Cycle_partiel();
}

void GrandCycle::Btn_cycle_partiel_Click()
{
    modeCyclePartiel = modeCyclePartiel != 0 ? 0 : -1;
    Cycle_partiel();
}

// ------------------------------------------------------------------------------ tri-deva marks

void GrandCycle::triDeva()
{
    Form1State &s = m_main;
    // All four pictures are hidden first, because the loop at the end shows just those the rule
    // returns, and a mark from an earlier call would otherwise remain.
    for (int i : {1, 2, 4, 5})
        s.ImageTriDeva[i].visible = false;
    for (int box = 1; box <= 12; ++box) {
        posX_Palais[box] = cycles::palaceAnchorXTwips[box];
        posY_Palais[box] = cycles::palaceAnchorYTwips[box];
    }
    typeTriDeva.clear();
    nbrTriDeva = 0;

    // With no sign box yet, the rule receives an empty year lord.
    const QString yearLord = isBox(s.NumeroZodiac) ? s.Label_annee[s.NumeroZodiac].caption : QString();
    // palaisTriDeva is both an input and a result, so the value from the previous call is carried
    // into this one.
    const cycles::TriDevaResult r =
        cycles::triDevaRule(yearLord, s.Label_Dasha[1].caption, captionsOf(s.Label_mois), palaisTriDeva);
    typeTriDeva = r.typeTriDeva;
    nbrTriDeva = r.nbrTriDeva;
    palaisTriDeva = r.palaisTriDeva;
    for (const cycles::TriDevaMarker &m : r.markers) {
        s.ImageTriDeva[m.picture].left = m.x;
        s.ImageTriDeva[m.picture].top = m.y;
        s.ImageTriDeva[m.picture].visible = true;
    }
}

// ------------------------------------------------------------------------------ box selection

void GrandCycle::Label_Dasha_Click(int k)
{
    if (!isBox(k))
        return;
    selectBox(m_main.Label_Dasha, m_main.Label_DashaDate, k);
    // Remembered so that the partial view keeps the clicked box; the visibility itself changes at
    // the next Cycle_partiel.
    palaisDasha = k;
}

void GrandCycle::Label_mois_Click(int k)
{
    if (!isBox(k))
        return;
    selectBox(m_main.Label_mois, m_main.Label_MoisDate, k);
    m_main.palaisMois = k;
}

int GrandCycle::palaceBox() const
{
    // Adding 12 before the second remainder brings negative numbers into range: -1 becomes 11, 25
    // becomes 1, and 12 gives 0, which is then read as 12.
    const int b = ((m_main.numPalais % 12) + 12) % 12;
    return b == 0 ? 12 : b;
}

cycles::LordCaption GrandCycle::lordCaptions() const
{
    // The shift is copied into the returned function, which therefore does not depend on this
    // object's lifetime but keeps the abbreviation setting of the moment it was made.
    const int shift = m_main.decalageAbrege;
    return [shift](int lord) { return tables::lordName(lord, shift); };
}
