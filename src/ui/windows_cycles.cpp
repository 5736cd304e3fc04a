#include "ui/secondary.h"

#include "ui/mainwindow.h"
#include "ui/palaisdestin.h"

namespace {

PalaisDuDestin *palaisWindow(MainWindow &w)
{
    return w.findChild<PalaisDuDestin *>(QStringLiteral("Palais_du_destin"), Qt::FindDirectChildrenOnly);
}

} // namespace

void installCycleWindows(MainWindow &) {}

// The palace of destiny follows its state: created on load, shown or hidden, deleted on unload.
void syncCycleWindows(MainWindow &w)
{
    const WindowState &st = w.state().Palais_du_destin;
    PalaisDuDestin *win = palaisWindow(w);
    if (!st.loaded) {
        if (win) {
            win->hide();
            win->setObjectName(QString()); // gone for every lookup from now on
            win->deleteLater();
        }
        return;
    }
    if (!win) {
        win = new PalaisDuDestin(&w);
        win->closeRequested = [&w] { w.act([&w] { w.state().unloadPalaisDuDestin(); }); };
    }
    win->setCaptions(w.state().Label_Palais_du_destin);
    if (st.visible && !win->isVisible()) {
        if (!win->property("placed").toBool()) {
            // centred on the main window the first time it is shown
            const QRect owner = w.frameGeometry();
            win->move(owner.center() - QPoint(win->width() / 2, win->height() / 2));
            win->setProperty("placed", true);
        }
        win->show();
    } else if (!st.visible && win->isVisible()) {
        win->hide();
    }
}
