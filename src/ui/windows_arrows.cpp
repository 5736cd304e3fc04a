/*
 * Connects the chart's mouse signals to the state, and brings the options window, the painted
 * arrows and the stay-on-top setting into line with that state. installArrowWindows has to run
 * first: it creates the ArrowWindows object in which the sync functions remember what they have
 * already applied. Mouse actions go through MainWindow::act into the state; syncArrowWindows then
 * reads the state and updates the widgets.
 */
#include "ui/secondary.h"

#include "chart/arrows.h"
#include "ui/apropos.h"
#include "ui/chartwidget.h"
#include "ui/fleche.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QPainter>
#include <QPointer>

namespace {

// What the main window has applied of the arrow state: the options window, the arrows painted into
// the chart's layer, the keep-in-front setting.
class ArrowWindows : public QObject
{
public:
    explicit ArrowWindows(QObject *parent)
        : QObject(parent)
    {
        setObjectName(QStringLiteral("arrowWindows"));
    }
    QPointer<FlecheWindow> fleche;
    int paintedGeneration = -1;
    size_t paintedCount = 0;
    bool devant = false;
};

ArrowWindows *windowsOf(MainWindow &w)
{
    // ArrowWindows has no Q_OBJECT, so findChild cannot search for that type; the object name
    // identifies it and is what the static_cast relies on.
    return static_cast<ArrowWindows *>(
        w.findChild<QObject *>(QStringLiteral("arrowWindows"), Qt::FindDirectChildrenOnly));
}

void syncFleche(MainWindow &w, ArrowWindows &aw)
{
    const Form1State &s = w.state();
    if (!s.Fleche.loaded) {
        if (aw.fleche) {
            aw.fleche->hide();
            aw.fleche->deleteLater();
            aw.fleche = nullptr;
        }
        return;
    }
    if (!aw.fleche)
        aw.fleche = new FlecheWindow(w);
    aw.fleche->render(s);
    if (aw.fleche->isVisible() != s.Fleche.visible)
        aw.fleche->setVisible(s.Fleche.visible);
}

void syncChart(MainWindow &w, ArrowWindows &aw)
{
    const Form1State &s = w.state();
    ChartWidget *chart = w.chart();
    if (aw.paintedGeneration != s.kundaliGeneration) {
        // setting the chart picture again cleared the layer
        aw.paintedGeneration = s.kundaliGeneration;
        aw.paintedCount = 0;
    }
    const auto &fixed = s.arrowsOnChart();
    // Starts after the arrows already in the layer: with 3 painted and 5 fixed, just indexes 3 and
    // 4 are drawn. A null layer leaves paintedCount alone, so the arrows are tried again at the
    // next sync.
    if (fixed.size() > aw.paintedCount && !chart->layer().isNull()) {
        QPainter p(&chart->layer());
        for (size_t i = aw.paintedCount; i < fixed.size(); ++i)
            arrows::paint(p, fixed[i]);
        aw.paintedCount = fixed.size();
        chart->update();
    }
    if (s.rubberBand.shown)
        chart->setRubberBand(s.rubberBand.line, s.rubberBand.colour, s.rubberBand.width);
    else
        chart->clearRubberBand();
}

void syncDevant(MainWindow &w, ArrowWindows &aw)
{
    const bool devant = w.state().MnuDevant.checked;
    if (devant == aw.devant)
        return;
    aw.devant = devant;
    const bool shown = w.isVisible();
    // Changing a window flag hides a top-level window in Qt, hence the visibility read beforehand
    // and the show() after it.
    w.setWindowFlag(Qt::WindowStaysOnTopHint, devant);
    if (shown)
        w.show();
    if (!devant)
        w.lower();
}

} // namespace

void installArrowWindows(MainWindow &w)
{
    // Owned by the main window as its child, which is also how windowsOf finds it.
    new ArrowWindows(&w);
    ChartWidget *chart = w.chart();
    QObject::connect(chart, &ChartWidget::pressed, &w, [&w](QPointF t, Qt::MouseButton b) {
        w.act([&w, t, b] { w.state().Picture_KUNDALI_MouseDown(b, t.x(), t.y()); });
    });
    QObject::connect(chart, &ChartWidget::moved, &w, [&w](QPointF t, Qt::MouseButtons b) {
        if (!w.state().flecheVisible())
            return; // nothing happens while the options window is hidden
        w.act([&w, t, b] { w.state().Picture_KUNDALI_MouseMove(b, t.x(), t.y()); });
    });
    QObject::connect(chart, &ChartWidget::released, &w, [&w](QPointF t, Qt::MouseButton b) {
        w.act([&w, t, b] { w.state().Picture_KUNDALI_MouseUp(b, t.x(), t.y()); });
    });
    if (QAction *about = w.action(QStringLiteral("MnuPropos")))
        QObject::connect(about, &QAction::triggered, &w, [&w] { showAPropos(w); });
}

void syncArrowWindows(MainWindow &w)
{
    // Null until installArrowWindows has run.
    ArrowWindows *aw = windowsOf(w);
    if (!aw)
        return;
    syncFleche(w, *aw);
    syncChart(w, *aw);
    syncDevant(w, *aw);
}
