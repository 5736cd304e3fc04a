/*
 * Drives the calendar window with real mouse and key events, then checks its widgets' text,
 * colours, geometry and fonts. Most tests build a Host, which pairs a state object with the window
 * that renders it and feeds both from a scripted clock and timers, so dates and ticks are fixed by
 * the test. Input goes to the widgets and results are mostly read back from them; a change made
 * directly on the state needs a render() before the widgets show it. The last test goes through
 * the main window's menu instead. Each test creates its own Host or Harness, so nothing carries
 * over from one to the next.
 */
#include "support/lookat.h"
#include "support/scripted.h"
#include "support/widgets.h"

#include "app/frmcalendstate.h"
#include "app/windowcommands.h"
#include "calendar/monthgrid.h"
#include "chart/palette.h"
#include "ui/frmcalend.h"
#include "ui/mainwindow.h"
#include "pictures/geometry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Written as 0xBBGGRR, so this is red 0xCC, green 0xE2, blue 0xFC. Host hands it to the state
// through a callback, and the tests expect it on ordinary days of the displayed month.
const QColor kCalend = palette::fromBgr(0xFCE2CC);
// The cell colours as the calendar's description gives them (&H00BBGGRR).
constexpr quint32 kGreyCell = 0xC0C0C0;
constexpr quint32 kChosenCell = 0x80FF80;
constexpr quint32 kWeekEndCell = 0xE1FFE1;
constexpr quint32 kHolidayCell = 0x80FFFF;
// Theme colours are passed to open() as decimal text in the same blue-green-red order: 16567988 is
// 0xFCCEB4, so red 180, green 206, blue 252. Several checks below repeat these numbers as integer
// literals, so a change here must be made there too.
const QString kAzurFond = QStringLiteral("16567988");
const QString kAzurAccent = QStringLiteral("14454316");
const QString kMauveFond = QStringLiteral("16560844");
const QString kMauveAccent = QStringLiteral("15551171");

// The calendar as the main window holds it: the state while loaded, the window rendering it.
// The close box unloads both; the next opening loads them again.
struct Host
{
    // The clock and timers are declared before the state because the state is built on them;
    // members are destroyed in reverse order, so both outlive it.
    ScriptedClock clock;
    ScriptedTimers timers;
    QWidget owner;
    std::unique_ptr<FrmCalendState> state;
    // A QPointer becomes null by itself when the window is destroyed, which lets child() and
    // closeBoxUnloads() detect the unloading.
    QPointer<FrmCalend> window;

    Host()
    {
        // A Tuesday. The expected dates, cell numbers and clock texts in the tests that use Host
        // all follow from this moment.
        clock.current = QDateTime(QDate(2024, 12, 17), QTime(10, 0));
        owner.setGeometry(100, 100, 800, 600);
    }
    // The window must go first, while the state and the owner are still whole. Left to the owner,
    // which would delete it as a child, it would be destroyed after the state it refers to.
    // Deleting a null pointer after a close is harmless.
    ~Host() { delete window; }
    // The first call builds the state and the window; later calls reuse both until the close box
    // has unloaded them. In either case the state is opened with the given theme first, and
    // render() then carries the result to the widgets.
    FrmCalend &open(const QString &fond = kAzurFond, const QString &accent = kAzurAccent)
    {
        if (!state) {
            state = std::make_unique<FrmCalendState>(clock, timers, [] { return kCalend; });
            window = new FrmCalend(*state, &owner);
            // The signal comes from the window itself, so deleting it on the spot would destroy an
            // object whose code is still running. deleteLater() puts the deletion off until the
            // DeferredDelete event is handled.
            QObject::connect(window, &FrmCalend::closed, window, [w = window.data()] { w->deleteLater(); });
            // QObject emits destroyed from its own destructor, after the FrmCalend part is gone,
            // so the state lasts as long as the window can use it. The reset also makes the next
            // open() build a fresh pair.
            QObject::connect(window, &QObject::destroyed, &owner, [this] { state.reset(); });
        }
        state->open(fond, accent);
        window->render();
        return *window;
    }
    // Gives null when the window is unloaded, or when no descendant has both this name and type T.
    template <typename T = QWidget> T *child(const QString &name) const
    {
        return window ? window->findChild<T *>(name) : nullptr;
    }
    // Cells are numbered 0 to 41, row by row in weeks that start on Monday: n / 7 is the row and n
    // % 7 the column, so cell 22 is row 3, column 1, a Tuesday.
    QPushButton *cell(int n) const { return child<QPushButton>(QStringLiteral("btnJour_%1").arg(n)); }
    QString date() const { return child<QLabel>(QStringLiteral("lblDate"))->text(); }
    void click(QWidget *w) const { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2)); }
};

// Reads the colour set in the palette, not the pixels on screen; cellsPaintedFlat() checks that
// the two agree.
QColor buttonBack(QWidget *w)
{
    return w->palette().color(QPalette::Button);
}
QColor windowBack(QWidget *w)
{
    return w->palette().color(QPalette::Window);
}

} // namespace

class TestCalendarWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { geometry::installFontSubstitutions(); }
    void openingShowsToday();
    void layout_data();
    void layout();
    void fonts_data();
    void fonts();
    void clicksThroughTheWidgets();
    void cellsPaintedFlat();
    void listsFollowOnlyThePractitioner();
    void clockTicks();
    void hiddenKeepsItsState();
    void closeBoxUnloads();
    void fromTheMainWindow();
};

void TestCalendarWindow::openingShowsToday()
{
    Host h;
    h.owner.show();
    FrmCalend &w = h.open();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.objectName(), QStringLiteral("frmCalend"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Calendrier"));
    QVERIFY(w.windowFlags().testFlag(Qt::Tool));
    QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(w.size(), QSize(301, 196));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    // One pixel of tolerance, because centring an odd size such as 301 over an even one cannot be
    // exact in whole pixels.
    QVERIFY((w.frameGeometry().center() - h.owner.frameGeometry().center()).manhattanLength() <= 1);

    QCOMPARE(h.date(), QStringLiteral("mardi 17 décembre 2024"));
    QCOMPARE(h.child<QComboBox>(QStringLiteral("cMois"))->currentText(), QStringLiteral("Décembre"));
    QCOMPARE(h.child<QComboBox>(QStringLiteral("cAn"))->currentText(), QStringLiteral("2024"));
    QCOMPARE(h.child<QComboBox>(QStringLiteral("cAn"))->count(), 618);
    QVERIFY(!h.child<QCheckBox>(QStringLiteral("chkWeek"))->isChecked());
    QVERIFY(!h.child<QCheckBox>(QStringLiteral("chkFerie"))->isChecked());
    QCOMPARE(h.child<QLabel>(QStringLiteral("Label_horloge"))->text(), QStringLiteral("17/12/2024"));
    QCOMPARE(h.child<QLabel>(QStringLiteral("Label_Heure"))->text(), QStringLiteral("10:00:00"));
    QCOMPARE(h.child<QLabel>(QStringLiteral("lblJour_6"))->text(), QStringLiteral("Dim"));

    // December 2024 starts on a Sunday: 25-30 November, then December, then 1-5 January.
    QCOMPARE(h.cell(0)->text(), QStringLiteral("25"));
    QCOMPARE(h.cell(6)->text(), QStringLiteral("1"));
    QCOMPARE(h.cell(41)->text(), QStringLiteral("5"));
    // 1 December is in cell 6, so day d of this month is in cell d + 5: the 17th in 22, the 25th
    // in 30. 1 January follows in cell 37.
    QCOMPARE(buttonBack(h.cell(22)), palette::fromBgr(kChosenCell));
    QCOMPARE(h.cell(22)->toolTip(), QStringLiteral("mardi 17 décembre 2024"));
    QCOMPARE(buttonBack(h.cell(21)), kCalend);
    QCOMPARE(buttonBack(h.cell(0)), palette::fromBgr(kGreyCell));
    QCOMPARE(buttonBack(h.cell(5)), palette::fromBgr(kGreyCell)); // no week-end colour

    // Theme colours.
    QCOMPARE(windowBack(&w), palette::fromBgr(16567988));
    QCOMPARE(windowBack(h.child(QStringLiteral("lblDate"))), palette::fromBgr(14454316));
    for (const char *name : {"chkWeek", "chkFerie", "BtnToday"})
        QCOMPARE(windowBack(h.child(QLatin1String(name))), palette::fromBgr(16567988));
    QCOMPARE(h.child<QToolButton>(QStringLiteral("BtnToday"))->toolTip(), QStringLiteral("Aujourd'hui"));
    QVERIFY(!h.child<QToolButton>(QStringLiteral("BtnToday"))->icon().isNull());
}

// Qt Test runs layout() once for each row added here.
void TestCalendarWindow::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::newRow("lblDate") << "lblDate" << QRect(0, 0, 300, 24);
    QTest::newRow("chkWeek") << "chkWeek" << QRect(8, 40, 73, 13);
    QTest::newRow("chkFerie") << "chkFerie" << QRect(88, 40, 57, 13);
    QTest::newRow("lblJour_0") << "lblJour_0" << QRect(16, 62, 29, 16);
    QTest::newRow("lblJour_6") << "lblJour_6" << QRect(190, 62, 29, 16);
    QTest::newRow("btnJour_0") << "btnJour_0" << QRect(16, 80, 29, 17);
    // Cells step 29 pixels across and 17 down from (16, 80). Cell 8 is row 1, column 1, hence (45,
    // 97); cell 41 is row 5, column 6, hence (16 + 174, 80 + 85) = (190, 165).
    QTest::newRow("btnJour_8") << "btnJour_8" << QRect(45, 97, 29, 17);
    QTest::newRow("btnJour_41") << "btnJour_41" << QRect(190, 165, 29, 17);
    QTest::newRow("Label1") << "Label1" << QRect(226, 80, 70, 17);
    QTest::newRow("Shape1") << "Shape1" << QRect(226, 80, 70, 105);
    QTest::newRow("BtnToday") << "BtnToday" << QRect(247, 104, 30, 33);
    QTest::newRow("Label_horloge") << "Label_horloge" << QRect(226, 147, 70, 20);
    QTest::newRow("Label_Heure") << "Label_Heure" << QRect(226, 167, 70, 20);
    // Its top, at 208, is beyond the window's height of 196, so the user never sees this field. It
    // still matters: clicksThroughTheWidgets() expects it to hold the focus after a click on a
    // day.
    QTest::newRow("txtDate, below the visible area") << "txtDate" << QRect(8, 208, 129, 19);
}

void TestCalendarWindow::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    Host h;
    h.open();
    QWidget *w = h.child(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->geometry(), place);
    // The lists keep their place and width; their height is the toolkit's.
    for (const char *list : {"cMois", "cAn"}) {
        const QRect r = h.child(QLatin1String(list))->geometry();
        QCOMPARE(r.topLeft(), QLatin1String(list) == QLatin1String("cMois") ? QPoint(144, 32) : QPoint(240, 32));
        QCOMPARE(r.width(), QLatin1String(list) == QLatin1String("cMois") ? 89 : 57);
    }
}

void TestCalendarWindow::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("lblDate") << "lblDate"
                             << "Times New Roman" << 15.75 << true << false;
    QTest::newRow("chkWeek") << "chkWeek"
                             << "Tahoma" << 9.0 << false << false;
    QTest::newRow("cMois") << "cMois"
                           << "Arial Narrow" << 11.25 << false << false;
    QTest::newRow("cAn") << "cAn"
                         << "Arial Narrow" << 11.25 << false << false;
    QTest::newRow("lblJour_3") << "lblJour_3"
                               << "Arial Narrow" << 11.25 << false << true;
    QTest::newRow("btnJour_20") << "btnJour_20"
                                << "Tahoma" << 11.25 << false << false;
    QTest::newRow("Label_horloge") << "Label_horloge"
                                   << "Arial Narrow" << 12.0 << false << false;
    QTest::newRow("Label_Heure") << "Label_Heure"
                                 << "Arial Narrow" << 12.0 << false << false;
}

void TestCalendarWindow::fonts()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(double, size);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    Host h;
    h.open();
    const QFont f = h.child(name)->font();
    // The expected name goes through geometry::face(), so the check follows the font substitutions
    // rather than requiring the named family itself.
    QCOMPARE(f.family(), geometry::face(family));
    // Sizes such as 15.75 and 11.25 need pointSizeF(), since pointSize() gives only whole points.
    QCOMPARE(f.pointSizeF(), size);
    QCOMPARE(f.bold(), bold);
    QCOMPARE(f.italic(), italic);
    QVERIFY(!QFontInfo(f).family().isEmpty());
    if (name == QLatin1String("Label_Heure"))
        QCOMPARE(h.child(name)->palette().color(QPalette::WindowText), palette::fromBgr(0x00FF00));
}

void TestCalendarWindow::clicksThroughTheWidgets()
{
    Host h;
    FrmCalend &w = h.open();
    QVERIFY(shown(w));
    h.click(h.cell(30));
    QCOMPARE(h.date(), QStringLiteral("mercredi 25 décembre 2024"));
    // The focus does not stay on the clicked cell; it goes to the field below the visible area.
    QCOMPARE(QApplication::focusWidget(), h.child(QStringLiteral("txtDate")));
    QCOMPARE(buttonBack(h.cell(30)), palette::fromBgr(kChosenCell));
    QCOMPARE(buttonBack(h.cell(22)), kCalend);

    // Cell 39 is two after 1 January in cell 37. Choosing a grey day moves the whole grid to that
    // day's month, so the cell numbers change meaning from here on.
    h.click(h.cell(39)); // 3 January, grey
    QCOMPARE(h.date(), QStringLiteral("vendredi 03 janvier 2025"));
    QCOMPARE(h.child<QComboBox>(QStringLiteral("cAn"))->currentText(), QStringLiteral("2025"));
    QCOMPARE(h.child<QComboBox>(QStringLiteral("cMois"))->currentText(), QStringLiteral("Janvier"));
    // 1 January 2025 is a Wednesday, hence column 2 of the first row.
    QCOMPARE(h.cell(2)->text(), QStringLiteral("1"));

    h.click(h.child(QStringLiteral("chkFerie")));
    QVERIFY(h.child<QCheckBox>(QStringLiteral("chkFerie"))->isChecked());
    QCOMPARE(buttonBack(h.cell(2)), palette::fromBgr(kHolidayCell));
    // With holidays switched on, the tooltip gives the holiday's name in place of the full date.
    QCOMPARE(h.cell(2)->toolTip(), QStringLiteral("1er Janvier"));
    h.click(h.child(QStringLiteral("chkWeek")));
    // With the 1st in cell 2, cell 5 is 4 January, a Saturday.
    QCOMPARE(buttonBack(h.cell(5)), palette::fromBgr(kWeekEndCell));

    h.click(h.child(QStringLiteral("BtnToday")));
    QCOMPARE(h.date(), QStringLiteral("mardi 17 décembre 2024"));
    QCOMPARE(h.child<QComboBox>(QStringLiteral("cAn"))->currentText(), QStringLiteral("2024"));
    // The holiday colour also shows that going back to today left the chkFerie box ticked.
    QCOMPARE(buttonBack(h.cell(30)), palette::fromBgr(kHolidayCell)); // Christmas
}

// Each day cell is painted flat in its back colour, away from its number and its border.
void TestCalendarWindow::cellsPaintedFlat()
{
    Host h;
    FrmCalend &w = h.open();
    QVERIFY(shown(w));
    h.click(h.child(QStringLiteral("chkWeek")));
    h.click(h.child(QStringLiteral("chkFerie")));
    h.click(h.cell(22)); // 17 December: the chosen day
    // Taken after both boxes are ticked and the day is chosen, so that a single picture holds
    // every kind of cell colour.
    const QImage shot = w.grab().toImage();
    keepToLookAt(shot, QStringLiteral("calendar_cells.png"));
    struct Cell
    {
        int n;
        QColor back;
    };
    // December 2024: 21 and 22 a week-end, 25 Christmas, 17 chosen, 18 an ordinary day, 2 January grey
    const Cell cells[] = {{26, palette::fromBgr(kWeekEndCell)},
                          {27, palette::fromBgr(kWeekEndCell)},
                          {30, palette::fromBgr(kHolidayCell)},
                          {22, palette::fromBgr(kChosenCell)},
                          {23, kCalend},
                          {38, palette::fromBgr(kGreyCell)}};
    for (const Cell &c : cells) {
        // The palette is checked first, so a wrong colour choice is told apart from a right colour
        // badly painted.
        QCOMPARE(buttonBack(h.cell(c.n)), c.back);
        // The geometry is relative to the cell's parent and is used directly as picture
        // coordinates, which requires the cells to sit directly in the window and the picture to
        // have one pixel per unit.
        const QRect r = h.cell(c.n)->geometry();
        // Four points, 4 pixels in from the sides and 3 from the top or bottom, avoid the border
        // and the centred number. For cell 26, at (161, 131), they are (165, 139), (185, 139),
        // (165, 134) and (185, 144).
        for (const QPoint at : {QPoint(r.left() + 4, r.center().y()), QPoint(r.right() - 4, r.center().y()),
                                QPoint(r.left() + 4, r.top() + 3), QPoint(r.right() - 4, r.bottom() - 3)})
            QVERIFY2(QColor(shot.pixel(at)) == c.back,
                     qPrintable(QStringLiteral("cell %1 at %2,%3: %4 instead of %5")
                                    .arg(c.n)
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(QColor(shot.pixel(at)).name(), c.back.name())));
    }
}

// A choice in a list builds the grid; a selection made by the program does not.
void TestCalendarWindow::listsFollowOnlyThePractitioner()
{
    Host h;
    FrmCalend &w = h.open();
    QVERIFY(shown(w));
    auto *months = h.child<QComboBox>(QStringLiteral("cMois"));
    auto *years = h.child<QComboBox>(QStringLiteral("cAn"));
    // Index 1 is February. For a call like this Qt emits currentIndexChanged but not activated,
    // which is kept for choices by the user; the date must therefore stay as it was.
    months->setCurrentIndex(1);
    QCOMPARE(h.date(), QStringLiteral("mardi 17 décembre 2024"));

    // Without this, the Up key below would start from February instead of December.
    w.render(); // back on the state's month
    QCOMPARE(months->currentIndex(), 11);
    months->setFocus();
    // One step up from index 11 gives November, and the day of the month, 17, is kept.
    QTest::keyClick(months, Qt::Key_Up);
    QCOMPARE(h.date(), QStringLiteral("dimanche 17 novembre 2024"));
    years->setFocus();
    QTest::keyClick(years, Qt::Key_Down);
    QCOMPARE(h.date(), QStringLiteral("lundi 17 novembre 2025"));
    QCOMPARE(h.state->vars.anCalend, QStringLiteral("2025"));
}

void TestCalendarWindow::clockTicks()
{
    Host h;
    FrmCalend &w = h.open();
    QVERIFY(shown(w));
    auto *clockLabel = h.child<QLabel>(QStringLiteral("Label_Heure"));
    // Moving the clock fires nothing by itself; advancing the timers is what sets off the tick
    // that reads it.
    h.clock.current = h.clock.current.addSecs(1);
    h.timers.advance(1.0);
    QCOMPARE(clockLabel->text(), QStringLiteral("10:00:01"));
    // hide() changes only the state; the window disappears at the render() that follows.
    h.state->hide();
    w.render();
    QVERIFY(!w.isVisible());
    // The clock jumps by 60 seconds while the timers advance by one, so the expected 10:01:01
    // proves that each tick reads the clock rather than adding a second to the label.
    h.clock.current = h.clock.current.addSecs(60);
    h.timers.advance(1.0);
    QCOMPARE(clockLabel->text(), QStringLiteral("10:01:01")); // ticking while hidden
}

// Hidden by the new-consultant command, opened again as it was, with the theme of this opening.
void TestCalendarWindow::hiddenKeepsItsState()
{
    Host h;
    FrmCalend &w = h.open();
    QVERIFY(shown(w));
    const QPoint place = w.pos();
    h.click(h.child(QStringLiteral("chkWeek")));
    // Cell 2 is 27 November, a grey day, so the displayed month changes as well and must survive
    // the hiding.
    h.click(h.cell(2));
    const QString chosen = h.date();
    h.state->hide();
    w.render();
    QVERIFY(!w.isVisible());

    h.open(kMauveFond, kMauveAccent);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The same object is reused; a rebuilt window would have lost the chosen day and the ticked
    // box.
    QCOMPARE(h.window.data(), &w);
    QCOMPARE(h.date(), chosen);
    QVERIFY(h.child<QCheckBox>(QStringLiteral("chkWeek"))->isChecked());
    QCOMPARE(w.pos(), place);
    QCOMPARE(windowBack(&w), palette::fromBgr(16560844));
    QCOMPARE(windowBack(h.child(QStringLiteral("lblDate"))), palette::fromBgr(15551171));
    QCOMPARE(windowBack(h.child(QStringLiteral("chkFerie"))), palette::fromBgr(16560844));
}

// The close box unloads the window: the next opening starts again from today.
void TestCalendarWindow::closeBoxUnloads()
{
    Host h;
    FrmCalend &w = h.open();
    QVERIFY(shown(w));
    h.click(h.child(QStringLiteral("chkFerie")));
    h.click(h.cell(39));
    QVERIFY(w.close());
    // deleteLater() only posts an event. Sending it here destroys the window, which in turn resets
    // the state; from then on w refers to a dead object and must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(h.window.isNull());
    QVERIFY(!h.state);
    h.timers.advance(3.0); // a pending tick after unloading does nothing

    // A date different from the first one, so that today's date cannot be confused with anything
    // left from the earlier opening.
    h.clock.current = QDateTime(QDate(2025, 3, 2), QTime(8, 30));
    h.open();
    QCOMPARE(h.date(), QStringLiteral("dimanche 02 mars 2025"));
    QVERIFY(!h.child<QCheckBox>(QStringLiteral("chkFerie"))->isChecked());
    QCOMPARE(h.child<QLabel>(QStringLiteral("Label_horloge"))->text(), QStringLiteral("02/03/2025"));
}

// Defines main(), which creates the application and runs the test slots. The last slot's body can
// follow it because the class already declares that slot.
QTEST_MAIN(TestCalendarWindow)
// The menu entry opens it in the theme's colours; the new-consultant command hides it and keeps
// its month; the close box unloads it and the next opening starts again from today.
void TestCalendarWindow::fromTheMainWindow()
{
    Harness h;
    // Set before h.start(), so that whatever reads the clock during start-up already gets this
    // date.
    h.clock.current = QDateTime(QDate(2024, 12, 17), QTime(10, 0));
    MainWindow main(h.start());
    QVERIFY(shown(main));
    // Searches again at each call, so it gives null before the first opening and after the
    // unloading instead of keeping an old pointer.
    auto calendarWindow = [&] { return main.findChild<FrmCalend *>(QStringLiteral("frmCalend")); };
    QVERIFY(!calendarWindow());

    main.action(QStringLiteral("MnuCalendrier"))->trigger();
    FrmCalend *w = calendarWindow();
    QVERIFY(w && QTest::qWaitForWindowExposed(w));
    auto *lblDate = w->findChild<QLabel *>(QStringLiteral("lblDate"));
    QCOMPARE(lblDate->text(), QStringLiteral("mardi 17 décembre 2024"));
    QCOMPARE(windowBack(lblDate), palette::fromBgr(kAzurAccent.toUInt()));

    auto *cell = w->findChild<QPushButton *>(QStringLiteral("btnJour_0")); // 25 November, grey
    QTest::mouseClick(cell, Qt::LeftButton);
    QCOMPARE(lblDate->text(), QStringLiteral("lundi 25 novembre 2024"));

    main.act([&] { h.state->Command_reset_Click(); });
    // Hidden but not destroyed: the same window is still found, so w and lblDate stay valid for
    // the second opening.
    QVERIFY(calendarWindow() == w && !w->isVisible());
    main.action(QStringLiteral("MnuCalendrier"))->trigger();
    QVERIFY(w->isVisible());
    QCOMPARE(lblDate->text(), QStringLiteral("lundi 25 novembre 2024"));

    w->close();
    // Carries out the posted deletion. w, lblDate and cell all dangle after this, which is why the
    // last check looks up the window and its label afresh.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!h.state->windows->frmCalend);
    QVERIFY(!calendarWindow());
    main.action(QStringLiteral("MnuCalendrier"))->trigger();
    QCOMPARE(calendarWindow()->findChild<QLabel *>(QStringLiteral("lblDate"))->text(),
             QStringLiteral("mardi 17 décembre 2024"));
}

#include "test_calendar_window.moc"
