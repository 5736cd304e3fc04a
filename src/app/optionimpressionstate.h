#pragma once
#include "app/controls.h"

#include <QColor>
#include <QString>
#include <array>

class Form1State;

// Option_impression, the print options window: six boxes choose the sections of the consultation
// sheet, a scroll bar shows a range of six ages with their dates. Its boxes drive the main
// window's print flags through the main window's own procedures.
class OptionImpressionState
{
public:
    // The six boxes, in the order of their flags.
    enum Box {
        Check_Mahadasha,
        Check_PhotoImprime,
        Check_periode,
        Check_SeigneurMois,
        Check_noteImprime,
        Check_palaisDestin,
        BoxCount
    };
    static const char *boxName(int box);

    explicit OptionImpressionState(const Form1State &main); // the load handling, up to choix_periode

    bool visible = false;
    QColor backColor;                    // the window and its six boxes
    LabelState Label_option_impression;  // back colour by theme
    std::array<LabelState, 3> Label_age; // 0 first age, 1 last age, 2 viewed age
    std::array<LabelState, 2> Label_afficheAnnee;
    ScrollState HScroll_annee;
    std::array<bool, BoxCount> checks{true, true, true, true, true, true};

    // Sets the scroll bar; the range display runs when the value changes.
    void setHScrollValue(int value);
    // The range display for the first age v (the change and the scroll of HScroll_annee).
    void rangeDisplay(int v);
    void Btn_remise1_Click() { setHScrollValue(1); }

private:
    const Form1State &m_main;
};
