#pragma once
#include "chart/arrows.h"

#include <QColor>
#include <QLineF>
#include <memory>
#include <vector>

class FlecheState;
class Form1State;

// The arrows drawn with the mouse on the chart picture: the gesture, its rubber band, the arrows
// fixed since the chart picture was last set, and the arrow options window Fleche.
class ChartArrows
{
public:
    // Uses the main window's chart picture (setChartPicture and its kundaliGeneration), its menu
    // entry MnuFleche and its flag flecheDessinee; the options window reads the theme's colour.
    explicit ChartArrows(Form1State &main);
    ~ChartArrows();

    struct RubberBand
    {
        bool shown = false;
        QLineF line; // twips
        QColor colour;
        int width = 1;
    };

    void efface_fleche();
    void MnuFleche_Click();
    // the gesture on the chart picture (twips)
    void Picture_KUNDALI_MouseDown(Qt::MouseButton button, double x, double y);
    void Picture_KUNDALI_MouseMove(Qt::MouseButtons buttons, double x, double y);
    void Picture_KUNDALI_MouseUp(Qt::MouseButton button, double x, double y);
    void dessine_fleche();
    // The arrows drawn for good since the chart picture was last set, oldest first.
    const std::vector<arrows::Arrow> &arrowsOnChart() const;
    const RubberBand &rubberBand() const { return m_rubberBand; } // on screen only
    bool flecheFixee() const { return m_flecheFixee; }
    double flecheDX() const { return m_flecheDX; }
    qint16 flecheDY() const { return m_flecheDY; }

    // the arrow options window: none while unloaded
    const std::unique_ptr<FlecheState> &Fleche() const { return m_fleche; }
    bool arrowOptionsVisible() const;
    void Fleche_Unload();         // closing, by the menu or the window's close box
    void Fleche_Command1_Click(); // its erase button: the arrows drawn go

private:
    Form1State &m_main;
    std::unique_ptr<FlecheState> m_fleche;
    double m_flecheX = 0, m_flecheY = 0, m_flecheDX = 0;
    qint16 m_flecheDY = 0;
    bool m_flecheFixee = false;
    bool m_pressOnChart = false; // the button held was pressed on the chart itself
    int m_chartDrawWidth = 1;    // the chart picture's line width, pixels
    RubberBand m_rubberBand;
    std::vector<arrows::Arrow> m_fixedArrows;
    int m_fixedArrowsGeneration = -1; // kundaliGeneration the list belongs to
};
