/*
 * Holds the colour, width and style that Form1State reads when it draws an arrow; a pick outside a
 * picker's range leaves the earlier setting in force.
 */
#include "app/flechestate.h"

#include "app/form1state.h"
#include "chart/palette.h"

#include <cmath>

FlecheState::FlecheState(const Form1State &main)
    : m_main(main)
{
    const QPoint mark = colourSquareAt(12);
    Shape_selection.left = mark.x();
    Shape_selection.top = mark.y();
    frameBack = palette::fromBgr(m_main.couleurFond.toUInt());
}

QPoint FlecheState::colourSquareAt(int i)
{
    // palette index -> cell of the 4 x 4 grid, row by row
    static constexpr int kCells[16] = {0, 1, 2, 3, 8, 9, 11, 14, 10, 5, 6, 7, 12, 13, 15, 4};
    // Index 4 gives cell 8, column 0 of row 2: left 0, top 840.
    const int cell = (i >= 0 && i < 16) ? kCells[i] : 0;
    return QPoint(360 * (cell % 4), 120 + 360 * (cell / 4));
}

void FlecheState::show()
{
    // Read again here because a window that was only hidden keeps its old colour.
    frameBack = palette::fromBgr(m_main.couleurFond.toUInt());
    visible = true;
}

void FlecheState::Label_couleur_Click(int i)
{
    if (i < 0 || i > 15)
        return;
    const QPoint p = colourSquareAt(i);
    Shape_selection.left = p.x();
    Shape_selection.top = p.y();
    // Decimal BGR text, which the chart code parses back with toUInt.
    couleurFleche = QString::number(palette::qbBgr(i));
}

void FlecheState::Picture1_MouseDown(Qt::MouseButton button, double y)
{
    const long ry = std::lround(y);
    if (button != Qt::LeftButton || ry < 0)
        return;
    // For y = 500, r is 2: band 430 to 645, width 5.
    const int r = int(ry / 215);
    if (r > 4)
        return;
    widthBandTop = 215 * r;
    widthBandBottom = 215 * r + 215;
    epaisseurFleche = 2 * r + 1;
}

void FlecheState::Option_Fleche_Click(int i)
{
    if (i >= 1 && i <= 3)
        styleFleche = i;
}
