/*
 * Tests the switch of the age bar's tag between ROUGE and VERT, with the picture, tooltip,
 * colours, menu entries and open windows that follow it. The red state is asked for through
 * change_couleurAge, the green one also through Command2_Click, which redraws the chart as well.
 * The tests build their own Harness objects, so no state passes from one to the next. Order
 * matters for Command2_Click, so its result is compared with runs scripted step by step. The last
 * test plants leftovers in the chart labels and expects cycle() to wipe them.
 */
#include "support/chartview.h"
#include "support/scripted.h"

#include "app/agesoflife.h"
#include "app/palaisdudestinstate.h"
#include "app/secondarystate.h"
#include "app/windowcommands.h"

#include <QtTest>

class TestCycleState : public QObject
{
    Q_OBJECT
private slots:
    void transitions_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("tagAfter");
        QTest::addColumn<QString>("picture"); // empty: appearance untouched
        QTest::newRow("rouge->vert") << "ROUGE"
                                     << "vert"
                                     << "VERT"
                                     << "CycleBouton_0";
        // The request is matched without regard to case, while the tag is stored in capitals:
        // "Vert" gives "VERT".
        QTest::newRow("Vert mixed case") << "ROUGE"
                                         << "Vert"
                                         << "VERT"
                                         << "CycleBouton_0";
        QTest::newRow("vert->rouge") << "VERT"
                                     << "Rouge"
                                     << "ROUGE"
                                     << "CycleBouton_1";
        QTest::newRow("vert again") << "VERT"
                                    << "VERT"
                                    << "VERT"
                                    << "";
        QTest::newRow("rouge again") << "ROUGE"
                                     << "rouge"
                                     << "ROUGE"
                                     << "";
        // An empty tag is neither colour yet. The first request sets the tag but leaves the button
        // picture alone, unlike a real change from one colour to the other.
        QTest::newRow("design tag, first rouge") << ""
                                                 << "rouge"
                                                 << "ROUGE"
                                                 << "";
        QTest::newRow("design tag, vert") << ""
                                          << "vert"
                                          << "VERT"
                                          << "";
    }
    void transitions()
    {
        QFETCH(QString, tag);
        QFETCH(QString, asked);
        QFETCH(QString, tagAfter);
        QFETCH(QString, picture);
        Harness h;
        Form1State &s = *h.state;
        s.HScroll_age.tag = tag;
        // A marker no transition sets, so an untouched picture can be told from one written again
        // with the same name.
        s.Command2.picture = QStringLiteral("none");
        s.change_couleurAge(asked);
        QCOMPARE(s.HScroll_age.tag, tagAfter);
        QCOMPARE(s.Command2.picture, picture.isEmpty() ? QStringLiteral("none") : picture);
    }

    void appearance()
    {
        Harness h;
        Form1State &s = h.start();
        // The window is opened first because turning red must close it and untick its menu entry;
        // with nothing open, the checks below would pass without proving that.
        s.windows->Mnu_palaisdestin_Click();
        QVERIFY(isShown(s.windows->Palais_du_destin) && s.Mnu_palaisdestin.checked);
        s.change_couleurAge(QStringLiteral("rouge"));
        QCOMPARE(s.Command2.toolTip, QStringLiteral("Cycle faux !"));
        QCOMPARE(s.Label_age.back, QColor(0xFF, 0xC0, 0xC0));
        for (const ActionState *m :
             {&s.Mnuperiode, &s.MnuImprime, &s.MnuApercu_Impression, &s.Mnu_palaisdestin, &s.MnuPersonalite})
            QVERIFY(!m->enabled);
        QVERIFY(!bool(s.windows->Palais_du_destin));
        QVERIFY(!s.Mnu_palaisdestin.checked);

        s.Command2_Click();
        QCOMPARE(s.HScroll_age.tag, QStringLiteral("VERT"));
        QCOMPARE(s.Command2.toolTip, QStringLiteral("Cycle vrai !"));
        QCOMPARE(s.Label_age.back, QColor(0xC0, 0xFF, 0xC0));
        for (const ActionState *m : {&s.Mnuperiode, &s.MnuImprime, &s.MnuApercu_Impression, &s.Mnu_palaisdestin})
            QVERIFY(m->enabled);
    }

    void generateOrder()
    {
        // The state returned belongs to the harness passed in, so the harness must outlive the
        // reference. Age 7 moves the run off the first year.
        const auto atSeven = [](Harness &h) -> Form1State & {
            Form1State &s = h.start();
            s.agesOfLife->setHScrollValue(7);
            return s;
        };
        Harness h, inOrder, ageOrder;
        Form1State &s = atSeven(h);
        const int chartBefore = s.kundaliGeneration;
        s.windows->Label_age_Click();
        s.Command2_Click();
        QVERIFY(s.kundaliGeneration > chartBefore); // the chart picture was set again
        QVERIFY(!bool(s.windows->choix_age));
        // the lords of the year and months come before the ring
        generateSteps(atSeven(inOrder));
        // The same steps in another order must give a different view. If both orders gave the same
        // one, the match above would say nothing about order.
        ageChainSteps(atSeven(ageOrder));
        QCOMPARE(chartView(s), chartView(*inOrder.state));
        QVERIFY(chartView(s) != chartView(*ageOrder.state));
    }

    void cycleResetsTheChart()
    {
        Harness h;
        Form1State &s = h.start();
        // One leftover in each of five label arrays, at different positions. The loop then covers
        // indexes 1 to 12, the range these arrays are used with here, so a reset that skips a box
        // shows up.
        s.Label_annee[3].caption = QStringLiteral("Budha");
        s.Label_Dasha[5].bold = true;
        s.Label_mois[2].bold = true;
        s.Label_MoisDate[4].fore = Qt::black;
        s.Label_Solaire[7].visible = true;
        s.cycle();
        for (int k = 1; k <= 12; ++k) {
            QVERIFY(s.Label_annee[k].caption.isEmpty());
            QVERIFY(!s.Label_Solaire[k].visible);
            QCOMPARE(s.Label_Solaire[k].caption, QStringLiteral("1"));
            QCOMPARE(s.Label_Dasha[k].fore, QColor(0x80, 0x80, 0x00));
            QCOMPARE(s.Label_DashaDate[k].fore, QColor(0x80, 0x80, 0x00));
            QCOMPARE(s.Label_mois[k].fore, QColor(0x80, 0x80, 0x00));
            QCOMPARE(s.Label_MoisDate[k].fore, QColor(0x80, 0x80, 0x80));
            QVERIFY(!s.Label_Dasha[k].bold && !s.Label_mois[k].bold);
        }
    }
};

QTEST_GUILESS_MAIN(TestCycleState)
#include "test_cyclestate.moc"
