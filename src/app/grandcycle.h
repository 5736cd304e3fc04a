#pragma once
#include "cycles/ring.h"

#include <QColor>
#include <QString>
#include <array>

class Form1State;

// The grand cycle on the chart: the ring of the birth nakshatra's lord and its start dates, the
// current sub-period, the partial view, the tri-deva marks and the selection of a box.
class GrandCycle
{
public:
    // Reads the main window's chart (the viewed age and year, the sign's box, the nakshatra, the
    // abbreviation) and writes the controls it renders: Label_Dasha, Label_DashaDate, Label_mois,
    // Label_MoisDate and ImageTriDeva, with numPalais, palaisMois and the viewed year's dates.
    explicit GrandCycle(Form1State &main);

    void Maha_Dasha();
    void Cycle_partiel();
    void CyclePartiel_annule();
    void triDeva();
    void Btn_cycle_partiel_Click();
    void Label_Dasha_Click(int k);
    void Label_mois_Click(int k);
    int palaceBox() const;                    // numPalais as a box (0 before the first computation reads as 12)
    cycles::LordCaption lordCaptions() const; // lord names as the abbreviation option shows them

    std::array<QString, 91> DateDebut_MahaDasha; // the start dates of the birth nakshatra's round
    int palaisDasha = 0;
    QColor couleurDasha;
    int numPlaneteDasha = 0;
    int modeCyclePartiel = 0; // 0 off, -1 on
    QString typeTriDeva;
    int nbrTriDeva = 0;
    std::array<int, 2> palaisTriDeva{};
    std::array<double, 13> posX_Palais{};
    std::array<double, 13> posY_Palais{};

private:
    void MahaDasha_Surya();
    void MahaDasha_Chandra();
    void MahaDasha_Shukra();
    void MahaDasha_Kuja();
    void MahaDasha_Budha();
    void MahaDasha_Shani();
    void MahaDasha_Rahu();
    void MahaDasha_Ketu();
    void MahaDasha_Guru();
    void Trouve_ActuelMahaDasha();

    Form1State &m_main;
};
