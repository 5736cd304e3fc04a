// Geometry and painting of the arrows drawn over the chart.
#include "chart/arrows.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {
// Compares each axis separately; the expected points are rounded to three decimals, so exact
// equality would fail.
bool near(QPointF a, QPointF b, double tol = 0.01)
{
    return std::abs(a.x() - b.x()) <= tol && std::abs(a.y() - b.y()) <= tol;
}
QString str(QPointF p)
{
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'f', 3).arg(p.y(), 0, 'f', 3);
}
} // namespace

class TestArrows : public QObject
{
    Q_OBJECT
private slots:
    void head_data()
    {
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("tip");
        QTest::addColumn<QPointF>("base");
        QTest::addColumn<QPointF>("barb1");
        QTest::addColumn<QPointF>("barb2");
        // The base lies 30 units behind the tip, 2000 - 30 = 1970. Each barb goes 100 back from
        // the base at 45 degrees, which is 70.711 on each axis: x = 1970 - 70.711 = 1899.289, y =
        // 1000 - 70.711 or 1000 + 70.711.
        QTest::newRow("to the right") << QPointF(1000, 1000) << QPointF(2000, 1000) << QPointF(1970, 1000)
                                      << QPointF(1899.289, 929.289) << QPointF(1899.289, 1070.711);
        QTest::newRow("straight up") << QPointF(1000, 2000) << QPointF(1000, 1000) << QPointF(1000, 1030)
                                     << QPointF(929.289, 1100.711) << QPointF(1070.711, 1100.711);
        // Without a direction the base stays on the tip instead of 30 behind it, and the barbs lie
        // as for an arrow going straight down: 1000 - 70.711 = 929.289.
        QTest::newRow("zero length points down") << QPointF(1000, 1000) << QPointF(1000, 1000) << QPointF(1000, 1000)
                                                 << QPointF(1070.711, 929.289) << QPointF(929.289, 929.289);
        // dx < 0: the direction is turned by pi
        QTest::newRow("to the left") << QPointF(2000, 1000) << QPointF(1000, 1000) << QPointF(1030, 1000)
                                     << QPointF(1100.711, 1070.711) << QPointF(1100.711, 929.289);
        QTest::newRow("straight down") << QPointF(1000, 1000) << QPointF(1000, 2000) << QPointF(1000, 1970)
                                       << QPointF(1070.711, 1899.289) << QPointF(929.289, 1899.289);
    }
    void head()
    {
        QFETCH(QPointF, start);
        QFETCH(QPointF, tip);
        QFETCH(QPointF, base);
        QFETCH(QPointF, barb1);
        QFETCH(QPointF, barb2);
        const QPointF d = tip - start;
        // Styles 1 and 2 share the same head points; they differ in the lines drawn, which
        // linesPerStyle checks.
        for (int style : {1, 2}) {
            const arrows::Geometry g = arrows::geometry(start, d.x(), d.y(), style);
            QVERIFY(g.hasHead);
            QVERIFY2(near(g.tip, tip), qPrintable(str(g.tip)));
            QVERIFY2(near(g.base, base), qPrintable(str(g.base)));
            QVERIFY2(near(g.barb1, barb1), qPrintable(str(g.barb1)));
            QVERIFY2(near(g.barb2, barb2), qPrintable(str(g.barb2)));
            // The shaft is the first line and runs right to the tip, not to the base.
            QCOMPARE(g.lines.front(), QLineF(start, tip));
        }
    }

    void linesPerStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("lines");
        // Indexes 0 to 2 hold the shaft and the barbs, 3 to 103 the 101 filling lines.
        QTest::newRow("filled head: shaft, barbs and the filling") << 1 << 3 + 101;
        QTest::newRow("open head: shaft and barbs") << 2 << 3;
        QTest::newRow("plain line") << 3 << 1;
        QTest::newRow("unknown style: shaft only") << 7 << 1;
    }
    void linesPerStyle()
    {
        QFETCH(int, style);
        QFETCH(int, lines);
        const arrows::Geometry g = arrows::geometry(QPointF(100, 100), 900, 300, style);
        QCOMPARE(int(g.lines.size()), lines);
        if (style == 1) {
            // the filling runs from barb 2 to barb 1, every line ending at the tip
            QVERIFY(near(g.lines[3].p1(), g.barb2));
            QVERIFY(near(g.lines.back().p1(), g.barb1));
            for (size_t i = 3; i < g.lines.size(); ++i)
                QCOMPARE(g.lines[i].p2(), g.tip);
        }
    }

    // Painted at 5 twips a pixel: shaft from (200, 200) to (400, 200) px, barbs to about (380, 186) and (380, 214).
    void painting_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("barbs");
        QTest::addColumn<bool>("filled");
        QTest::newRow("filled head") << 1 << true << true;
        QTest::newRow("open head") << 2 << true << false;
        QTest::newRow("plain line") << 3 << false << false;
    }
    void painting()
    {
        QFETCH(int, style);
        QFETCH(bool, barbs);
        QFETCH(bool, filled);
        QImage img(500, 400, QImage::Format_ARGB32);
        img.fill(Qt::white);
        arrows::Arrow a;
        a.start = QPointF(1000, 1000);
        // dy keeps its default, and the pixel positions below count on a horizontal arrow.
        a.dx = 1000;
        a.style = style;
        a.colour = QColor(255, 0, 0);
        a.width = 3;
        {
            // The inner scope ends the painter before the image is read.
            QPainter p(&img);
            arrows::paint(p, a, 5.0);
        }
        auto painted = [&](int x, int y) {
            const QColor c = img.pixelColor(x, y);
            // Limits rather than exact red, so that pixels blended with the white at a line's edge
            // can still count.
            return c.red() > 200 && c.green() < 150 && c.blue() < 150;
        };
        auto white = [&](int x, int y) { return img.pixelColor(x, y) == QColor(Qt::white); };
        QVERIFY(painted(300, 200));          // shaft
        QVERIFY(painted(399, 200));          // tip
        // Barb 1 ends at (1899.289 / 5, 929.289 / 5) = (379.9, 185.9); halfway to the tip at (400,
        // 200) is (389.9, 192.9).
        QCOMPARE(painted(389, 192), barbs);  // middle of barb 1
        QCOMPARE(painted(389, 207), barbs);  // middle of barb 2
        // At x = 385 the barbs are about 10.5 pixels from the shaft's axis, so 5 above or 4 below
        // it falls between the 3-pixel lines.
        QCOMPARE(painted(385, 195), filled); // inside the head, away from every line
        QCOMPARE(painted(385, 204), filled);
        if (!filled) {
            // Stricter than not painted: no trace of colour at all may be there.
            QVERIFY(white(385, 195));
            QVERIFY(white(385, 204));
        }
        QVERIFY(white(300, 180));      // beside the shaft
        // y = 175 is some 11 pixels above the end of barb 1, beyond the reach of a 3-pixel pen.
        QVERIFY(white(370, 200 - 25)); // beyond the barbs
    }
};

QTEST_GUILESS_MAIN(TestArrows)
#include "test_arrows.moc"
