/*
 * Turns an arrow into a list of line segments in twips and draws them. geometry does all the
 * computing; paint only scales the segments and sets the pen.
 */
#include "chart/arrows.h"

#include <QPainter>
#include <cmath>

namespace arrows {

namespace {
const double kPi = 4.0 * std::atan(1.0);
}

double direction(double dx, double dy)
{
    if (dx != 0) {
        // atan covers only the right half-plane, so pi is added for arrows pointing left: (-1, 0)
        // gives pi.
        double theta = std::atan(dy / dx);
        if (dx < 0)
            theta += kPi;
        return theta;
    }
    return dy < 0 ? 3.0 * kPi / 2.0 : kPi / 2.0;
}

Geometry geometry(QPointF start, double dx, double dy, int style)
{
    Geometry g;
    g.start = start;
    g.tip = start + QPointF(dx, dy);
    g.theta = direction(dx, dy);
    g.lines.emplace_back(g.start, g.tip);
    if (style != FilledHead && style != OpenHead)
        return g;

    g.hasHead = true;
    g.base = (1.0 - kBaseWeight) * g.start + kBaseWeight * g.tip;
    // The barbs point 135 degrees to either side of the arrow's direction, so both lean back from
    // the tip.
    const double a1 = g.theta - 3.0 * kPi / 4.0;
    const double a2 = a1 - kPi / 2.0;
    g.barb1 = g.base + kBarbLength * QPointF(std::cos(a1), std::sin(a1));
    g.barb2 = g.base + kBarbLength * QPointF(std::cos(a2), std::sin(a2));
    g.lines.emplace_back(g.tip, g.barb1);
    g.lines.emplace_back(g.tip, g.barb2);
    if (style == FilledHead) {
        // Fills the head with 101 lines to the tip, moving from barb2 at t = 0 to barb1 at t = 1.
        for (int k = 0; k <= kFillSteps; ++k) {
            const double t = double(k) / kFillSteps;
            g.lines.emplace_back(t * g.barb1 + (1.0 - t) * g.barb2, g.tip);
        }
    }
    return g;
}

void paint(QPainter &p, const Arrow &a, double twipsPerPixel)
{
    const Geometry g = geometry(a);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(a.colour, std::max(1, a.width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // At 15 twips per pixel, 1500 twips become 100 units.
    const double k = 1.0 / twipsPerPixel;
    for (const QLineF &l : g.lines)
        p.drawLine(QLineF(l.p1() * k, l.p2() * k));
    p.restore();
}

} // namespace arrows
