#pragma once
#include "app/controls.h"

#include <QColor>
#include <QPoint>
#include <QString>

class Form1State;

// Fleche, the arrow options window: the colour, width and style of the arrows drawn on the chart.
class FlecheState
{
public:
    explicit FlecheState(const Form1State &main); // the load handling

    bool visible = false;
    QColor frameBack;                              // Frame1 and the style buttons
    LabelState Shape_selection;                    // left, top in twips
    int widthBandTop = 215, widthBandBottom = 440; // inverted band of the width picker, twips
    QString couleurFleche = QStringLiteral("255");
    int epaisseurFleche = 3;
    int styleFleche = 2;

    static QPoint colourSquareAt(int i); // left, top of palette square i (0..15), twips
    void show();                         // shown from the menu, in the theme's colour
    void Label_couleur_Click(int i);
    void Picture1_MouseDown(Qt::MouseButton button, double y);
    void Option_Fleche_Click(int i);

private:
    const Form1State &m_main;
};
