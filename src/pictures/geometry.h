#pragma once
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <functional>

// The window's design is in twips: 15 twips are one pixel at 96 dpi.
namespace geometry {

constexpr int px(double twips)
{
    return int(twips / 15.0 + 0.5);
}
inline QRect rect(double left, double top, double width, double height)
{
    return QRect(px(left), px(top), px(width), px(height));
}
// The place of a chart box (1..12) on the chart picture: row and column of the 4 x 4 grid.
QRect chartBox(int box);

// Fonts by their design names; "Arial", "Arial Narrow" and "MS Sans Serif" resolve to faces present here.
void installFontSubstitutions();
// The face a design name is drawn with: its first stand-in the system has where it lacks the name
// (once installFontSubstitutions() ran), the name itself otherwise. Fonts are made with it.
QString face(const QString &family);
QFont font(const QString &family, double pointSize, bool bold = false, bool italic = false);
// A caption too wide for its place is drawn smaller: the first of size, size - 0.25, size - 0.5 ...
// (points) at which fits holds, or the first not above smallest.
double fittedFontSize(double size, double smallest, const std::function<bool(double)> &fits);

} // namespace geometry
