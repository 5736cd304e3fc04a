/*
 * Builds the real main window over a scripted state and checks both directions between them. Each
 * test makes its own Harness, calls start() on it and only then constructs MainWindow on that
 * state, so nothing carries over from one test to the next. Changes made directly to the state go
 * through w.act, after which the widgets are compared; mouse, key and close events go in through
 * the widgets, and their effect is read from the widgets, the state or the scripted dialogs.
 * Widgets are reached by object name, so renaming one breaks these tests.
 */
#include "support/scripted.h"
#include "support/widgets.h"

#include "pictures/geometry.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

// QtTest runs the private slots as tests in the order they are declared; a slot ending in _data
// supplies the rows for the slot of the same name.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this once before the first test, so the substitutions are in place before any
    // window picks its fonts or measures text.
    void initTestCase() { geometry::installFontSubstitutions(); }

    void controlsCarryTheirNames()
    {
        Harness h;
        h.start();
        MainWindow w(*h.state);
        // The names run from Label_Solaire_1 to Label_DashaDate_12. On failure the message gives
        // the base name only, not the number k.
        for (const char *base :
             {"Label_Solaire", "Label_annee", "Label_mois", "Label_MoisDate", "Label_Dasha", "Label_DashaDate"})
            for (int k = 1; k <= 12; ++k)
                QVERIFY2(w.findChild<QLabel *>(QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(k)), base);
        for (const char *name : {"Label_zodiac", "Label_nomNakshatra", "Label_Nak", "Label_jourdeSemaine",
                                 "Label_divinite", "Label_dinanka_Purnanka", "Label_Lal_Kitab", "Label_anneedefile",
                                 "Label_anneedefile_Suite", "Label_age", "Label_cal_julien", "Label_message"})
            QVERIFY2(w.findChild<QLabel *>(QLatin1String(name)), name);
        for (const char *name : {"Combo_jourNaiss", "Combo_moisNaiss", "Combo_AnNaiss1", "Combo_AnNaiss2"})
            QVERIFY2(w.findChild<QComboBox *>(QLatin1String(name)), name);
        // findChild matches the class as well as the name, so a control of another class under the
        // same name counts as absent.
        for (const char *name : {"Command2", "Command_DateNow", "Command_reset", "Command_Disk_Vert", "Charge_1",
                                 "Charge_2", "Btn_cycle_partiel", "Bouton_seigneurjour", "Command_categorie"})
            QVERIFY2(w.findChild<QToolButton *>(QLatin1String(name)), name);
        QVERIFY(w.findChild<QScrollBar *>(QStringLiteral("HScroll_age")));
        for (const char *name : {"Mnu_Julien", "Mnu_abrege", "MnuAzur_cycle", "MnuMauve_Aum", "Mnuperiode",
                                 "MnuImprime", "MnuApercu_Impression", "Mnu_palaisdestin", "MnuFleche", "MnuQuitter"})
            QVERIFY2(w.findChild<QAction *>(QLatin1String(name)), name);
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Label_Solaire_1"))->geometry(),
                 QRect(geometry::px(3440), geometry::px(1680), geometry::px(260), geometry::px(300)));
    }

    void rendersTheState()
    {
        Harness h;
        MainWindow w(h.start());
        QVERIFY(shown(w));
        auto *generate = w.findChild<QToolButton *>(QStringLiteral("Command2"));
        QCOMPARE(generate->toolTip(), QStringLiteral("Cycle vrai !"));
        // a step of the age bar marks the cycles stale and the window shows it
        w.act([&] { h.state->change_couleurAge(QStringLiteral("rouge")); });
        QCOMPARE(generate->toolTip(), QStringLiteral("Cycle faux !"));
        // Stale cycles also block printing; the click on Command2 below must restore both the tool
        // tip and the menu entry.
        QVERIFY(!w.findChild<QAction *>(QStringLiteral("MnuImprime"))->isEnabled());
        QTest::mouseClick(generate, Qt::LeftButton);
        QCOMPARE(generate->toolTip(), QStringLiteral("Cycle vrai !"));
        QVERIFY(w.findChild<QAction *>(QStringLiteral("MnuImprime"))->isEnabled());
        // painted as rendered: the palace-1 box is filled light green
        auto *sun = w.findChild<QLabel *>(QStringLiteral("Label_Solaire_%1").arg(h.state->num_Zodiac));
        QVERIFY(sun && sun->isVisible());
        const QImage frame = w.grab().toImage();
        QCOMPARE(frame.size(), w.size() * w.devicePixelRatio());
        // Three pixels in from the label's corner, moved to window coordinates and then to image
        // pixels: with a ratio of 2, a label at (100, 50) is sampled at (206, 106).
        const QPoint inside = sun->mapTo(&w, QPoint(3, 3)) * w.devicePixelRatio();
        QCOMPARE(frame.pixelColor(inside), QColor(0x80, 0xFF, 0x80));
    }

    // The longest nakshatra names are shown whole in a smaller font; the label keeps its place,
    // and a name that fits keeps the design font.
    void nakshatraNameFits_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("smaller");
        QTest::newRow("26") << "26 Uttara Bhadrapada" << true;
        QTest::newRow("25") << "25 Purva Bhadrapada" << true;
        QTest::newRow("short") << "4 Rohini" << false;
    }
    void nakshatraNameFits()
    {
        QFETCH(QString, caption);
        QFETCH(bool, smaller);
        Harness h;
        MainWindow w(h.start());
        QVERIFY(shown(w));
        auto *label = w.findChild<QLabel *>(QStringLiteral("Label_nomNakshatra"));
        // Taken before the caption changes, so the later comparison shows that fitting the text
        // did not move or resize the label.
        const QRect place = label->geometry();
        w.act([&] { h.state->Label_nomNakshatra.caption = caption; });
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->geometry(), place);
        QCOMPARE(place, geometry::rect(2040, 3660, 1740, 300));
        // Measured with the font the label ended up with, against the width left inside its frame
        // and margins.
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(caption) <= label->contentsRect().width());
        // The design font is 12 points, so anything below that counts as smaller: "4 Rohini" must
        // stay at 12 or above.
        QCOMPARE(label->font().pointSizeF() < 12, smaller);
    }

    void categoryButtonHasAPicture()
    {
        Harness h;
        MainWindow w(h.start());
        QVERIFY(!w.findChild<QToolButton *>(QStringLiteral("Command_categorie"))->icon().isNull());
    }

    void arrowKeysStepTheAge()
    {
        Harness h;
        h.start();
        MainWindow w(*h.state);
        w.show();
        auto *bar = w.findChild<QScrollBar *>(QStringLiteral("HScroll_age"));
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_Right);
        // The bar starts at 1, so one step right must give 2 both in the state and in the label;
        // the step left then returns it to 1.
        QCOMPARE(h.state->HScroll_age.value, 2);
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Label_age"))->text(), QStringLiteral("2"));
        QTest::keyClick(bar, Qt::Key_Left);
        QCOMPARE(h.state->HScroll_age.value, 1);
    }

    void closingAsksFirst()
    {
        Harness h;
        h.start();
        MainWindow w(*h.state);
        w.show();
        // The answer must be set before close(), which asks its question while it runs: 2 is
        // Cancel, 1 is OK.
        h.dialogs.answer = 2;
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        QCOMPARE(h.dialogs.questions.back().title, QStringLiteral("QUITTER"));
        QVERIFY(!h.quitCalled);
        h.dialogs.answer = 1;
        w.close();
        QVERIFY(h.quitCalled);
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
