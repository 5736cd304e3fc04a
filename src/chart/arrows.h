#pragma once
#include <QColor>
#include <QLineF>
#include <QPointF>
#include <vector>

class QPainter;

// Arrows drawn over the chart picture. Coordinates in twips, x to the right, y downwards.
namespace arrows {

enum Style { FilledHead = 1, OpenHead = 2, PlainLine = 3 };

constexpr double kBarbLength = 100.0; // twips
constexpr double kBaseWeight = 0.97;  // weight of the tip in the base point (0.03 on the start)
constexpr int kFillSteps = 100;       // filled head: lines at parameter steps of 1/100

// One arrow as it was drawn: start, extent, style, colour and pen width in pixels.
struct Arrow
{
    QPointF start;
    double dx = 0, dy = 0;
    int style = OpenHead;
    QColor colour;
    int width = 1;
};

struct Geometry
{
    QPointF start, tip;
    double theta = 0;     // direction of the arrow, radians
    bool hasHead = false; // styles 1 and 2
    QPointF base, barb1, barb2;
    std::vector<QLineF> lines; // every line to draw, in order: shaft, barbs, filling lines
};

// Direction of an arrow of extent (dx, dy): arctan(dy/dx), plus pi when dx < 0; straight down (pi/2)
// for dx = 0 and dy >= 0, straight up (3 pi/2) for dx = 0 and dy < 0.
double direction(double dx, double dy);

// The lines of an arrow. Any style other than 1 and 2 gives the shaft only.
Geometry geometry(QPointF start, double dx, double dy, int style);
inline Geometry geometry(const Arrow &a)
{
    return geometry(a.start, a.dx, a.dy, a.style);
}

// Paints the arrow with its colour and pen width (pixels); twipsPerPixel maps the twips to the
// painter's units.
void paint(QPainter &p, const Arrow &a, double twipsPerPixel = 15.0);

} // namespace arrows
