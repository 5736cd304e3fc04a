/*
 * Drives the main window, the periods list and the age chooser with synthetic events, then checks
 * the result in the widgets, found by object name, and in the state held by the harness. Each test
 * makes its own Harness and puts a MainWindow on the started state, so no age, theme or open
 * window passes from one test to the next. The secondary windows are owned by the main window and
 * looked up as its direct children, where null stands for an unloaded window.
 */
#include "support/scripted.h"
#include "support/widgets.h"

#include "app/agesoflife.h"
#include "app/themesettings.h"
#include "app/windowcommands.h"
#include "chart/palette.h"
#include "pictures/geometry.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QEnterEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Null when the main window owns no such window. The tests ask for it right after a close, with no
// wait between, so a closed window must leave the main window's children at once.
QWidget *window(MainWindow &w, const char *name)
{
    return w.findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

// Delivers the enter event straight to the widget and returns once it is handled; the real pointer
// neither moves nor matters.
void hover(QWidget *target)
{
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(target, &e);
}

// Reads the colour the window has set, not painted pixels, so the style's drawing cannot disturb
// the comparison.
QColor backOf(QWidget *w)
{
    return w->palette().color(QPalette::Window);
}

// The theme colours couleurFond and couleurAccent, &H00BBGGRR.
constexpr quint32 kAzurFond = 0xFCCEB4;
// Blue comes first: 0xDC8E2C is red 44, green 142, blue 220. palette::fromBgr() turns it into a
// QColor for the comparisons.
constexpr quint32 kAzurAccent = 0xDC8E2C;
constexpr quint32 kMauveFond = 0xFCB2CC;
constexpr quint32 kMauveAccent = 0xED4AC3;

} // namespace

class TestAgesWindows : public QObject
{
    Q_OBJECT
private slots:
    // Runs before the first test, as the fonts must be mapped before a window is built;
    // periodsWindow() compares a family with geometry::face().
    void initTestCase() { geometry::installFontSubstitutions(); }
    void ageBarThroughTheWidget();
    void periodsWindow();
    void chooserLayout();
    void chooserThroughTheWidget();
    void chooserTakesTheThemeAtEachOpening();
};

// A step to the right marks the cycles stale; Enter on the bar redraws them.
void TestAgesWindows::ageBarThroughTheWidget()
{
    Harness h;
    // Declared after the harness, so the window is destroyed before the state it shows.
    MainWindow w(h.start());
    QVERIFY(shown(w));
    auto *bar = w.findChild<QScrollBar *>(QStringLiteral("HScroll_age"));
    auto *generate = w.findChild<QToolButton *>(QStringLiteral("Command2"));
    bar->setFocus();
    // One step takes the age from 1 to 2, and age n begins in 1900 + n here: 2 gives 01/01/1902 to
    // 31/12/1902.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); // a click on the right arrow
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Label_anneedefile"))->text(), QStringLiteral("01/01/1902"));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Label_anneedefile_Suite"))->text(), QStringLiteral("31/12/1902"));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Label_age"))->text(), QStringLiteral("2"));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Label_Lal_Kitab"))->text(), QStringLiteral("SHUKRA (2 / 3 ans)"));
    // The step moves the dates and the age at once but leaves the cycles as they were; the tooltip
    // tells the user so, and the periods menu is locked until they are redrawn.
    QCOMPARE(generate->toolTip(), QStringLiteral("Cycle faux !"));
    QVERIFY(!w.action(QStringLiteral("Mnuperiode"))->isEnabled());
    QTest::keyClick(bar, Qt::Key_Return);
    QCOMPARE(generate->toolTip(), QStringLiteral("Cycle vrai !"));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Label_annee_10"))->text(), QStringLiteral("Shukra"));
    QVERIFY(w.action(QStringLiteral("Mnuperiode"))->isEnabled());
}

void TestAgesWindows::periodsWindow()
{
    Harness h;
    MainWindow w(h.start());
    QVERIFY(shown(w));
    // Filled at start-up and hidden: nothing on screen until the menu shows it.
    QVERIFY(bool(h.state->windows->Affiche_cycle));
    QWidget *periods = window(w, "Affiche_cycle");
    // Two states pass: no widget made yet, or one that is made but hidden.
    QVERIFY(!periods || !periods->isVisible());

    QAction *menu = w.action(QStringLiteral("Mnuperiode"));
    menu->trigger();
    periods = window(w, "Affiche_cycle");
    QVERIFY(periods && periods->isVisible());
    QVERIFY(menu->isChecked());
    QVERIFY(periods->isWindow());
    QCOMPARE(periods->parentWidget(), &w);
    QVERIFY(periods->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Compared after masking, not by testFlag(): the window types share bits, and a splash screen,
    // for one, also holds all the bits of Qt::Tool.
    QCOMPARE(periods->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    // The leading space matters: it rules out an age that merely ends in 1, such as 21.
    QCOMPARE(periods->windowTitle().right(5), QStringLiteral(" 1 an"));
    auto *list = periods->findChild<QListWidget *>(QStringLiteral("List_periode"));
    QVERIFY(list);
    QCOMPARE(list->count(), 62);
    QCOMPARE(list->item(1)->text(), QStringLiteral("SHUKR    01/01/1901   (01)"));
    QCOMPARE(list->item(61)->text(), QStringLiteral("035   Gu   01/01/1935   (11)"));
    // Row 3 is the line of the age viewed at start-up, which is 1.
    QCOMPARE(list->currentRow(), 3);
    QVERIFY(list->item(3)->isSelected());
    QCOMPARE(list->font().family(), geometry::face(QStringLiteral("Arial Narrow")));
    QCOMPARE(list->font().pointSizeF(), 12.0);
    // the designed size is the outside one, frame included; the list fills the window
    QCOMPARE(periods->frameGeometry().size(), QSize(geometry::px(2805), geometry::px(7890)));
    QCOMPARE(list->geometry(), periods->rect());

    // a viewed year outside the first round: no line selected, and none looks so, even with
    // the focus in the list
    w.act([&] {
        h.state->agesOfLife->setHScrollValue(40);
        // Does the work of Enter on the bar. With stale cycles the menu would be disabled, and
        // triggering a disabled action does nothing.
        h.state->agesOfLife->ageBarEnter();
    });
    // The first trigger hides the window, the second shows it again.
    menu->trigger();
    menu->trigger(); // shown again: filled for the age viewed
    // Qt's item views can make a row current when the focus arrives and none is; the row must
    // still be -1 afterwards.
    list->setFocus(Qt::TabFocusReason);
    QCOMPARE(list->selectedItems().size(), 0);
    QCOMPARE(list->currentRow(), -1);
    QVERIFY(periods->isVisible());

    menu->trigger();
    QVERIFY(!periods->isVisible());
    QVERIFY(!menu->isChecked());

    // The close box unloads it and removes the check mark; the menu brings a fresh one.
    menu->trigger();
    // After this line the old pointer is not used again, since closing unloads the window.
    QVERIFY(periods->close() || !periods->isVisible());
    QVERIFY(!window(w, "Affiche_cycle"));
    QVERIFY(!menu->isChecked());
    // The widget and the state's own record of the window must both go, or the menu would find a
    // window that no longer exists.
    QVERIFY(!bool(h.state->windows->Affiche_cycle));
    menu->trigger();
    QWidget *again = window(w, "Affiche_cycle");
    QVERIFY(again && again->isVisible());
    QVERIFY(menu->isChecked());
    // The age viewed is still 40, and the list has the same 62 lines as at age 1.
    QCOMPARE(again->findChild<QListWidget *>(QStringLiteral("List_periode"))->count(), 62);
}

void TestAgesWindows::chooserLayout()
{
    Harness h;
    MainWindow w(h.start());
    QVERIFY(shown(w));
    QTest::mouseClick(w.findChild<QLabel *>(QStringLiteral("Label_age")), Qt::LeftButton);
    QWidget *chooser = window(w, "choix_age");
    QVERIFY(chooser && chooser->isVisible());
    QVERIFY(chooser->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(chooser->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(chooser->windowTitle().trimmed().isEmpty()); // no title text
    QCOMPARE(backOf(chooser), palette::fromBgr(kAzurFond));

    auto *heading = chooser->findChild<QLabel *>(QStringLiteral("Label_choix_age"));
    QCOMPARE(heading->text(), QStringLiteral("Choisissez un âge"));
    QCOMPARE(backOf(heading), palette::fromBgr(kAzurAccent));
    QCOMPARE(heading->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(chooser->findChild<QLabel *>(QStringLiteral("Image1"))->geometry(), geometry::rect(4300, 0, 585, 435));
    QCOMPARE(chooser->findChild<QLabel *>(QStringLiteral("Image2"))->geometry(), geometry::rect(0, 0, 585, 435));

    // One expected cell: k is the number in its object name, back a colour with blue first.
    struct Cell
    {
        int k, column, row;
        quint32 back;
        const char *text;
    };
    // Cells run down the columns: k / 10 is the column and k % 10 the row, so 47 is at column 4,
    // row 7. Cell 100 is the exception and takes the free place at 0, 0.
    const Cell cells[] = {{100, 0, 0, 0x000000, "100"}, {1, 0, 1, 0xFFE2C9, "01"},  {9, 0, 9, 0xFFE2C9, "09"},
                          {10, 1, 0, 0xFFEEDA, "10"},   {35, 3, 5, 0xFFF4FF, "35"}, {47, 4, 7, 0xB3F8C7, "47"},
                          {66, 6, 6, 0xB9EFFF, "66"},   {99, 9, 9, 0xFFE9E4, "99"}};
    for (const Cell &c : cells) {
        auto *l = chooser->findChild<QLabel *>(QStringLiteral("Label2_%1").arg(c.k));
        QVERIFY(l);
        // Cell 47 starts at 1920, 2640 in design units. A cell is 15 units larger than the step of
        // 480 by 360, so neighbours overlap by that much at their borders.
        QCOMPARE(l->geometry(), geometry::rect(480 * c.column, 120 + 360 * c.row, 495, 375));
        QCOMPARE(backOf(l), palette::fromBgr(c.back));
        QCOMPARE(l->text(), QLatin1String(c.text));
        QCOMPARE(l->frameShape(), QFrame::Box);
    }
    auto *l100 = chooser->findChild<QLabel *>(QStringLiteral("Label2_100"));
    QCOMPARE(l100->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(backOf(chooser->findChild<QLabel *>(QStringLiteral("Label2_95"))),
             palette::resolve(palette::SysButtonFace));
}

void TestAgesWindows::chooserThroughTheWidget()
{
    Harness h;
    MainWindow w(h.start());
    QVERIFY(shown(w));
    auto *ageLabel = w.findChild<QLabel *>(QStringLiteral("Label_age"));
    QTest::mouseClick(ageLabel, Qt::LeftButton);
    QWidget *chooser = window(w, "choix_age");
    QVERIFY(chooser);
    // Takes chooser by reference, so it works only while that window is open; after the click on
    // cell 35 it must not be called before chooser is set again.
    auto cell = [&](int k) { return chooser->findChild<QLabel *>(QStringLiteral("Label2_%1").arg(k)); };
    auto *heading = chooser->findChild<QLabel *>(QStringLiteral("Label_choix_age"));

    hover(cell(1));
    QCOMPARE(heading->text(), QStringLiteral("01 an"));
    hover(heading);
    QCOMPARE(heading->text(), QStringLiteral("Choisissez un âge"));

    // The right arrow turns to the next page; three turns reach the last one.
    auto *right = chooser->findChild<QLabel *>(QStringLiteral("Image1"));
    auto *left = chooser->findChild<QLabel *>(QStringLiteral("Image2"));
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(right, Qt::LeftButton);
    // Each page adds 100: three turns make cell 1 show 301. Ages end at 350, which leaves cells 51
    // to 100 empty on this page.
    QCOMPARE(cell(1)->text(), QStringLiteral("301"));
    QCOMPARE(cell(50)->text(), QStringLiteral("350"));
    for (int k = 51; k <= 100; ++k)
        QVERIFY(cell(k)->text().isEmpty());
    // An empty cell has no age to announce, so the heading gives the highest one instead.
    hover(cell(60));
    QCOMPARE(heading->text(), QStringLiteral("Choisissez un âge max 350"));
    // The left arrow goes back a page.
    QTest::mouseClick(left, Qt::LeftButton);
    QCOMPARE(cell(1)->text(), QStringLiteral("201"));
    // From the page of 201 the first turn gives 301 and the second wraps round to the first page.
    QTest::mouseClick(right, Qt::LeftButton);
    QTest::mouseClick(right, Qt::LeftButton);
    QCOMPARE(cell(1)->text(), QStringLiteral("01"));

    // A click on cell 35 views age 35 and closes the chooser.
    QTest::mouseClick(cell(35), Qt::LeftButton);
    QVERIFY(!window(w, "choix_age"));
    QCOMPARE(w.findChild<QScrollBar *>(QStringLiteral("HScroll_age"))->value(), 35);
    QCOMPARE(ageLabel->text(), QStringLiteral("35"));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Label_anneedefile"))->text(), QStringLiteral("01/01/1935"));
    // Unlike a step on the bar, a choice here redraws the cycles too, with no Enter needed.
    QCOMPARE(w.findChild<QToolButton *>(QStringLiteral("Command2"))->toolTip(), QStringLiteral("Cycle vrai !"));

    // Its close box unloads it; the next opening starts on the first page.
    QTest::mouseClick(ageLabel, Qt::LeftButton);
    chooser = window(w, "choix_age");
    // Leaves the first page before closing; otherwise the check for "01" below would prove
    // nothing.
    QTest::mouseClick(chooser->findChild<QLabel *>(QStringLiteral("Image1")), Qt::LeftButton);
    chooser->close();
    QVERIFY(!window(w, "choix_age"));
    QVERIFY(!bool(h.state->windows->choix_age));
    QTest::mouseClick(ageLabel, Qt::LeftButton);
    chooser = window(w, "choix_age");
    QCOMPARE(chooser->findChild<QLabel *>(QStringLiteral("Label2_1"))->text(), QStringLiteral("01"));
    // Closing without a choice keeps the age chosen earlier.
    QCOMPARE(h.state->HScroll_age.value, 35);
}

// A theme chosen while the chooser is open shows at the next click on the age label.
void TestAgesWindows::chooserTakesTheThemeAtEachOpening()
{
    Harness h;
    MainWindow w(h.start());
    QVERIFY(shown(w));
    auto *ageLabel = w.findChild<QLabel *>(QStringLiteral("Label_age"));
    QTest::mouseClick(ageLabel, Qt::LeftButton);
    QWidget *chooser = window(w, "choix_age");
    QVERIFY(chooser);
    const QString fond = h.state->couleurFond, accent = h.state->couleurAccent;

    w.act([&] { h.state->themes->themeMenu(2); });
    // Makes sure the theme really changed before the window's colours are judged.
    QVERIFY(h.state->couleurFond != fond && h.state->couleurAccent != accent);
    QCOMPARE(window(w, "choix_age"), chooser);
    QTest::mouseClick(ageLabel, Qt::LeftButton);
    // A click on the label while the chooser is open reuses that window and recolours it, rather
    // than making a second one.
    QCOMPARE(window(w, "choix_age"), chooser);
    QCOMPARE(backOf(chooser), palette::fromBgr(kMauveFond));
    QCOMPARE(backOf(chooser->findChild<QLabel *>(QStringLiteral("Label_choix_age"))), palette::fromBgr(kMauveAccent));
}

QTEST_MAIN(TestAgesWindows)
#include "test_ages_windows.moc"
