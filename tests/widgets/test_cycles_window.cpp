// The grand cycle through the real widgets: the palace-of-destiny window, the partial-view button
// and a click on a sub-period box.
#include "support/scripted.h"
#include "support/widgets.h"

#include "app/windowcommands.h"
#include "pictures/geometry.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

namespace {

// Carries out pending deletions before searching. A window closed through deleteLater stays a
// child of the main window until then, and would still be found.
QWidget *palaisWindow(MainWindow &w)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w.findChild<QWidget *>(QStringLiteral("Palais_du_destin"));
}

} // namespace

// Both tests start from their own Harness and main window, and act through the same menu entry,
// buttons and labels as the user.
class TestCyclesWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { geometry::installFontSubstitutions(); }

    void palaisDuDestinWindow()
    {
        Harness h;
        MainWindow w(h.start());
        QVERIFY(shown(w));
        // The action lives as long as the main window, so one pointer serves the whole test. Its
        // check mark must follow the window however that is closed: by its close box, by the menu,
        // by Generate or by stale cycles.
        QAction *menu = w.action(QStringLiteral("Mnu_palaisdestin"));
        QVERIFY(!palaisWindow(w));

        menu->trigger();
        QWidget *win = palaisWindow(w);
        QVERIFY(win);
        QVERIFY(win->isVisible());
        QVERIFY(win->isWindow());
        QVERIFY(win->windowFlags() & Qt::Tool);
        QCOMPARE(win->windowTitle(), QStringLiteral("  PALAIS DU DESTIN"));
        QCOMPARE(win->size(), QSize(geometry::px(3300), geometry::px(3255)));
        QVERIFY(menu->isChecked());
        // Texts of the five labels in the order of their index; the last has the date and the
        // duration on two lines.
        const QStringList expected = {"1", "Shukra", "Budha", "Budha", "01/01/1901\n1 an"};
        for (int i = 0; i < 5; ++i) {
            auto *l = win->findChild<QLabel *>(QStringLiteral("Label_Palais_du_destin_%1").arg(i));
            QVERIFY(l);
            QCOMPARE(l->text(), expected[i]);
        }
        QCOMPARE(win->findChild<QLabel *>(QStringLiteral("Label_Palais_du_destin_0"))->geometry(),
                 geometry::rect(2260, 1900, 315, 375));
        QVERIFY(win->findChild<QLabel *>(QStringLiteral("Label_Palais_du_destin_0"))->font().bold());
        QVERIFY(!win->findChild<QLabel *>(QStringLiteral("PalaisDestin_fond"))->pixmap().isNull());

        // its close box unloads it through the state
        win->close();
        QVERIFY(!palaisWindow(w));
        // The state must drop its window too, otherwise the next trigger of the menu would take it
        // for open.
        QVERIFY(!bool(h.state->windows->Palais_du_destin));
        QVERIFY(!menu->isChecked());

        // the menu opens and closes it
        menu->trigger();
        QVERIFY(palaisWindow(w) && palaisWindow(w)->isVisible());
        menu->trigger();
        QVERIFY(!palaisWindow(w));
        QVERIFY(!menu->isChecked());

        // Generate closes it
        menu->trigger();
        QTest::mouseClick(w.findChild<QToolButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        QVERIFY(!palaisWindow(w));
        QVERIFY(!menu->isChecked());

        // stale cycles close it and disable the entry
        menu->trigger();
        // The window has to be open again here, or the check after the colour change would pass
        // without showing anything.
        QVERIFY(palaisWindow(w));
        w.act([&] { h.state->change_couleurAge(QStringLiteral("rouge")); });
        QVERIFY(!palaisWindow(w));
        QVERIFY(!menu->isChecked());
        QVERIFY(!menu->isEnabled());
    }

    void partialViewButton()
    {
        Harness h;
        MainWindow w(h.start());
        QVERIFY(shown(w));
        // Builds the widget's name from base and number, so label("Label_Dasha", 7) finds
        // Label_Dasha_7.
        auto label = [&](const char *base, int k) {
            return w.findChild<QLabel *>(QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(k));
        };

        // The click chooses sub-period 7, shown in bold. The partial view below keeps this box and
        // hides the other eleven.
        QTest::mouseClick(label("Label_Dasha", 7), Qt::LeftButton);
        QVERIFY(label("Label_Dasha", 7)->font().bold());
        QVERIFY(!label("Label_Dasha", 9)->font().bold());

        auto *button = w.findChild<QToolButton *>(QStringLiteral("Btn_cycle_partiel"));
        QCOMPARE(button->toolTip(), QStringLiteral("Affiche les 3 cycles uniquement."));
        QTest::mouseClick(button, Qt::LeftButton);
        // The month box that stays visible is the state's own choice, read after the click instead
        // of being assumed.
        const int mois = h.state->palaisMois;
        for (int k = 1; k <= 12; ++k) {
            QCOMPARE(label("Label_Dasha", k)->isVisible(), k == 7);
            QCOMPARE(label("Label_DashaDate", k)->isVisible(), k == 7);
            QCOMPARE(label("Label_mois", k)->isVisible(), k == mois);
            QCOMPARE(label("Label_MoisDate", k)->isVisible(), k == mois);
        }
        // A second click brings back both series. isVisible() is also false when a parent is
        // hidden, so the main window must be on screen throughout.
        QTest::mouseClick(button, Qt::LeftButton);
        for (int k = 1; k <= 12; ++k)
            QVERIFY(label("Label_Dasha", k)->isVisible() && label("Label_mois", k)->isVisible());
    }
};

QTEST_MAIN(TestCyclesWindow)
#include "test_cycles_window.moc"
