#include "ui/secondary.h"

#include "ui/affichecycle.h"
#include "ui/choixage.h"
#include "ui/mainwindow.h"

namespace {

// A window is created when the state first shows it and deleted when the state unloads it; a
// window loaded hidden (the periods window at start-up) waits for its first showing.
template <typename Window>
void follow(MainWindow &w, const QString &name, bool loaded, bool visible)
{
    Window *win = w.findChild<Window *>(name, Qt::FindDirectChildrenOnly);
    if (loaded) {
        if (!win && !visible)
            return;
        if (!win)
            win = new Window(w);
        win->sync();
    } else if (win) {
        win->hide();
        win->setObjectName(QString()); // gone for every lookup from now on
        win->deleteLater();
    }
}

} // namespace

void installAgeWindows(MainWindow &) {}

void syncAgeWindows(MainWindow &w)
{
    const Form1State &s = w.state();
    follow<AfficheCycle>(w, QStringLiteral("Affiche_cycle"), s.Affiche_cycle.loaded, s.Affiche_cycle.visible);
    follow<ChoixAge>(w, QStringLiteral("choix_age"), s.choix_age.loaded, s.choix_age.visible);
}
