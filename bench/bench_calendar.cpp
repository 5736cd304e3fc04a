// Benchmark of the calendar: a click on a day cell to the repainted grid, against a repaint of the
// unchanged window. Target: under one frame (16 ms).
//
// Called from a benchmark main, with a QApplication running (offscreen is fine):
//   double benchCalendarClick(int runs); // prints the figures, returns the median click in ms
#include "app/frmcalendstate.h"
#include "platform/qtservices.h"
#include "ui/frmcalend.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <vector>

double benchCalendarClick(int runs);

namespace {

double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

double benchCalendarClick(int runs)
{
    SystemClock clock;
    EventLoopTimers timers;
    QWidget owner;
    owner.resize(800, 600);
    FrmCalendState state(clock, timers, [] { return QColor(0xCC, 0xE2, 0xFC); });
    FrmCalend window(state, &owner);
    state.open(QStringLiteral("16567988"), QStringLiteral("14454316"));
    window.render();
    state.chkWeek_Click(true); // every colouring on: the heaviest build
    state.chkFerie_Click(true);
    window.render();
    QCoreApplication::processEvents();
    window.grab();

    // Alternate between two days of the shown month and a grey cell of the month after, so that
    // every click changes the cells.
    const int cells[] = {10, 20, 40, 25};
    std::vector<double> click, repaint;
    for (int i = 0; i < runs; ++i) {
        auto *b = window.findChild<QPushButton *>(QStringLiteral("btnJour_%1").arg(cells[i % 4]));
        QElapsedTimer t;
        t.start();
        b->click();
        window.grab();
        click.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        window.grab();
        repaint.push_back(t.nsecsElapsed() / 1e6);
    }
    const double ms = medianOf(click);
    std::printf("%-34s %9.2f ms  repaint %9.2f ms  (target under 16 ms) %s\n", "calendar click to repainted grid", ms,
                medianOf(repaint), ms < 16 ? "ok" : "OVER");
    return ms;
}
