// The natal chart on the window state: sun sign, degree and palaces, nakshatra and the start
// dates of the grand cycle, the category display, the palace panel, and the dates with no sign.
#include "support/chart_support.h"

#include "app/grandcycle.h"
#include "chart/palette.h"
#include "chart/tables.h"

#include <QtTest>

using namespace chartcase;

namespace {

// QColor takes red, green, blue in this order. The three stand for the categories of palaces in
// the tests below: green for "Bénéfique", red for "Maléfique", yellow for the letter I.
const QColor kGreen(0x80, 0xFF, 0x80);
const QColor kRed(0xFF, 0x80, 0x80);
const QColor kYellow(0xFF, 0xFF, 0x80);

// Tells the two displays apart: 1 when palace 1 alone is filled, 12 when the categories are shown.
// The boxes are numbered from 1, so entry 0 is not counted.
int opaqueCount(const Form1State &s)
{
    int n = 0;
    for (int k = 1; k <= 12; ++k)
        n += s.Label_Solaire[k].opaque ? 1 : 0;
    return n;
}

} // namespace

// The tests that compute a chart build their own Harness, so nothing passes from one run to
// another. A box is a fixed place from 1 to 12 that has the number of its sign; palaces are
// counted round the ring from the box of the sun sign, so palace 1 is in box 9 for sign 9 and
// palace 5 in box 1.
class TestChart : public QObject
{
    Q_OBJECT
private slots:
    // start() alone gives the chart of 1 January 1900, the state the other tests set out from.
    // That is why they can speak of box 9 before computing anything.
    void startupChart()
    {
        Harness h;
        Form1State &s = h.start();
        QCOMPARE(s.Label_zodiac.caption, QStringLiteral("19 °  Arc"));
        QCOMPARE(s.Text_zodiac.caption, QStringLiteral("Optimiste, indépendant, impatient, le voyage, les animaux, le "
                                                       "sport, le philosophe, l'enseignant, ne s'engage pas."));
        QCOMPARE(s.num_Zodiac, 9);
        QCOMPARE(s.degreSolaire, 19);
        QCOMPARE(s.AnNaiss, 1900);

        // Palaces round the chart from box 9; only palace 1 is filled and framed.
        QCOMPARE(captions(s.Label_Solaire),
                 QStringList({"5", "6", "7", "8", "9", "10", "11", "12", "1", "2", "3", "4"}));
        // Tooltips and category letters are filled for other boxes as well, but fill and frame
        // belong to palace 1 alone until the category display is switched on.
        for (int k = 1; k <= 12; ++k) {
            QVERIFY(s.Label_Solaire[k].visible);
            QCOMPARE(s.Label_Solaire[k].opaque, k == 9);
            QCOMPARE(s.Label_Solaire[k].framed, k == 9);
        }
        QCOMPARE(s.Label_Solaire[9].back, kGreen);
        QCOMPARE(s.Label_Solaire[9].toolTip, QStringLiteral("Bénéfique"));
        QCOMPARE(s.Label_Solaire[10].toolTip, QStringLiteral("Neutre(Maraka)"));
        QCOMPARE(s.Label_Solaire[10].back, QColor(Qt::white));
        QCOMPARE(s.Label_Solaire[12].toolTip, QStringLiteral("Vedha"));
        QCOMPARE(s.Label_Solaire[8].toolTip, QStringLiteral("Maléfique"));
        // The letters are indexed by box, not by palace: entry 12 is V because box 12 holds palace
        // 4, whereas palace 12, in box 8, is "Maléfique".
        QCOMPARE(s.categoriePalais[9], QStringLiteral("B"));
        QCOMPARE(s.categoriePalais[11], QStringLiteral("I"));
        QCOMPARE(s.categoriePalais[12], QStringLiteral("V"));

        // The number agrees with 27 equal parts of the circle: sign 9 at 19 degrees is 8 x 30 + 19
        // = 259 degrees, and 259 / 13.33 is a little over 19, so the 20th part.
        QCOMPARE(s.Label_nomNakshatra.caption, QStringLiteral("20 Purva Shadha"));
        QCOMPARE(s.Label_Nak.caption, QStringLiteral("Shukra"));
        QCOMPARE(s.Label_Nak.back, QColor(Qt::white));
        QCOMPARE(s.Label_Nak.fore, QColor(Qt::black));
        // Entry 1 starts one year after the birth, not at it. Entry 2 follows 35 years later, and
        // entry 11 opens another row three years after entry 1.
        QCOMPARE(s.grandCycle->DateDebut_MahaDasha[1], QStringLiteral("01/01/1901"));
        QCOMPARE(s.grandCycle->DateDebut_MahaDasha[2], QStringLiteral("01/01/1936"));
        QCOMPARE(s.grandCycle->DateDebut_MahaDasha[11], QStringLiteral("01/01/1904"));
        QCOMPARE(s.grandCycle->DateDebut_MahaDasha[81], QStringLiteral("01/01/1935"));

        QCOMPARE(s.Label_jourdeSemaine.caption, QStringLiteral("Lundi"));
        QCOMPARE(s.Label_divinite.caption, QStringLiteral("Chandra 2"));
        QCOMPARE(s.NombreDivinite, 2);
        QVERIFY(s.Text_jourdeSemaine.caption.startsWith(QStringLiteral("(^_^) Nature réceptive")));
        // The weekday text is kept a second time in texteJourSemaine, and the two have to stay
        // equal.
        QCOMPARE(s.texteJourSemaine, s.Text_jourdeSemaine.caption);
        QCOMPARE(s.Label_dinanka_Purnanka.caption, QStringLiteral("Dinânka: 1  Purnânka: 3"));

        QCOMPARE(s.Label_annee[9].caption, QStringLiteral("Budha"));
        QVERIFY(s.Label_annee[9].visible);
        QCOMPARE(s.NumeroZodiac, 9);
        QCOMPARE(s.palaisMois, 9);

        QVERIFY(s.Mnu_Julien.enabled);
        QVERIFY(!s.Mnu_Julien.checked);
        QCOMPARE(s.Label_cal_julien.caption, QStringLiteral("Naissance 1600 - 2199"));
        QVERIFY(!s.Image_cal_Julien.visible);
        // VERT is the tag expected when the cycles match the chart, ROUGE when they are stale;
        // later tests use it to see whether the chain of computations went through.
        QCOMPARE(s.HScroll_age.tag, QStringLiteral("VERT"));
        QVERIFY(!s.frame_messageSauve);
    }

    void signAndDegree_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("zodiac");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("nakshatra");
        QTest::addColumn<QString>("lord");

        // This row and the next stand on both sides of a sign change: 11 April ends sign 12 at 29
        // degrees and 12 April begins sign 1 at 0.
        QTest::newRow("first day of sign 1") << "12/04/1925"
                                             << "0 °  Bélier" << 1 << "1 Ashwini"
                                             << "Ketu";
        QTest::newRow("last day of sign 12") << "11/04/1925"
                                             << "29 °  Poissons" << 12 << "27 Revati"
                                             << "Budha";
        // The same day of the year gives 0 degrees of sign 1 in 1949 and 29 degrees of sign 12 in
        // 1950, so the pair holds the border between the two spans in place.
        QTest::newRow("1949: first span") << "12/04/1949"
                                          << "0 °  Bélier" << 1 << "1 Ashwini"
                                          << "Ketu";
        QTest::newRow("1950: second span") << "12/04/1950"
                                           << "29 °  Poissons" << 12 << "27 Revati"
                                           << "Budha";
        QTest::newRow("31 December") << "31/12/1930"
                                     << "17 °  Arc" << 9 << "20 Purva Shadha"
                                     << "Shukra";
        // The degree does not rise by one a day everywhere: 31 December has 17 and 1 January 19,
        // while 30 April and 1 May below share 18. Such steps are expected values.
        QTest::newRow("1 January") << "01/01/1931"
                                   << "19 °  Arc" << 9 << "20 Purva Shadha"
                                   << "Shukra";
        QTest::newRow("30 April") << "30/04/1925"
                                  << "18 °  Bélier" << 1 << "2 Bharani"
                                  << "Shukra";
        QTest::newRow("1 May, same degree") << "01/05/1925"
                                            << "18 °  Bélier" << 1 << "2 Bharani"
                                            << "Shukra";
        QTest::newRow("29 February") << "29/02/1952"
                                     << "18 °  Jarre" << 11 << "24 Satabhisha"
                                     << "Rahu";
        // In the second span sign 1 starts a day later, on 13 April, so the 20th has 20 - 13 = 7
        // degrees.
        QTest::newRow("20/04/1985") << "20/04/1985"
                                    << "7 °  Bélier" << 1 << "1 Ashwini"
                                    << "Ketu";
    }

    void signAndDegree()
    {
        QFETCH(QString, birth);
        QFETCH(QString, zodiac);
        QFETCH(int, box);
        QFETCH(QString, nakshatra);
        QFETCH(QString, lord);
        Harness h;
        Form1State &s = h.start();
        // The birth date is set first and the click then computes the whole chart from it.
        setBirth(s, birth);
        s.Command2_Click();
        QCOMPARE(s.Label_zodiac.caption, zodiac);
        QCOMPARE(s.num_Zodiac, box);
        QCOMPARE(s.signeSolaire, box);
        // The sign number is also the number of the box where palace 1 lands.
        QCOMPARE(s.Label_Solaire[box].caption, QStringLiteral("1"));
        QCOMPARE(s.Label_nomNakshatra.caption, nakshatra);
        QCOMPARE(s.Label_Nak.caption, lord);
        QCOMPARE(s.AnNaiss, birth.right(4).toInt());
        QCOMPARE(s.HScroll_age.tag, QStringLiteral("VERT"));
    }

    void startDatesOfTheGrandCycle()
    {
        Harness h;
        Form1State &s = h.start();
        setBirth(s, QStringLiteral("20/04/1985"));
        s.Command2_Click();
        // The first row goes on in steps of 35 years: entry 10 is 1986 + 9 x 35 = 2301. Entry 90,
        // the last, is 29 years later.
        QCOMPARE(s.grandCycle->DateDebut_MahaDasha[1], QStringLiteral("20/04/1986"));
        QCOMPARE(s.grandCycle->DateDebut_MahaDasha[10], QStringLiteral("20/04/2301"));
        QCOMPARE(s.grandCycle->DateDebut_MahaDasha[90], QStringLiteral("20/04/2330"));
        // Entries count from 1; entry 0 exists but has to stay empty.
        QVERIFY(s.grandCycle->DateDebut_MahaDasha[0].isEmpty());
    }

    // Births outside the two reference spans get a chart of their own.
    void otherCenturies_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<int>("sign");
        QTest::addColumn<QString>("name");
        QTest::newRow("2026") << "01/05/2026" << 1 << "Bélier";
        QTest::newRow("1650") << "01/08/1650" << 4 << "Crabe";
        QTest::newRow("2150") << "01/11/2150" << 7 << "Balance";
        QTest::newRow("1600") << "01/07/1600" << 3 << "Couple";
        QTest::newRow("2199") << "01/07/2199" << 3 << "Couple";
    }

    void otherCenturies()
    {
        QFETCH(QString, birth);
        QFETCH(int, sign);
        QFETCH(QString, name);
        Harness h;
        Form1State &s = h.start();
        // No degree is written down for these births. The test fixes the sign and then asks that
        // the labels, the numbers and the dates agree with each other.
        setBirth(s, birth);
        s.Command2_Click();
        QCOMPARE(s.num_Zodiac, sign);
        QVERIFY(s.degreSolaire >= 0 && s.degreSolaire <= 29);
        QCOMPARE(s.Label_zodiac.caption, QString::number(s.degreSolaire) + QStringLiteral(" °  ") + name);
        QVERIFY(s.numNakshatra >= 1 && s.numNakshatra <= 27);
        QCOMPARE(s.Label_nomNakshatra.caption,
                 QString::number(s.numNakshatra) + u' ' + tables::NomNakshatra(s.numNakshatra));
        // left(6) keeps day and month with both slashes, "01/05/", and the year is raised by one:
        // "01/05/2026" must give "01/05/2027".
        QCOMPARE(s.grandCycle->DateDebut_MahaDasha[1], birth.left(6) + QString::number(birth.right(4).toInt() + 1));
        QStringList palaces;
        // Walks the ring from the box of the sign. It has to wrap after box 12: with sign 7,
        // palace 6 is in box 12 and palace 7 in box 1.
        for (int k = 0; k < 12; ++k) {
            QVERIFY(s.Label_Solaire[boxFrom(sign, k)].visible);
            palaces << s.Label_Solaire[boxFrom(sign, k)].caption;
        }
        QCOMPARE(palaces, QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
        QCOMPARE(s.HScroll_age.tag, QStringLiteral("VERT"));
        QVERIFY(!s.frame_messageSauve);
    }

    void categoryDisplayToggles()
    {
        Harness h;
        Form1State &s = h.start();
        // Taken before the first switch, so that the end of the test can show that two switches
        // leave the tooltips as they were. The list counts from 0 and the boxes from 1, hence k -
        // 1 below.
        const QStringList tips = [&] {
            QStringList t;
            for (int k = 1; k <= 12; ++k)
                t << s.Label_Solaire[k].toolTip;
            return t;
        }();

        // The first call fills and frames all twelve boxes in the colours of their categories, the
        // second returns to palace 1 alone. The method is a switch, so the number of calls decides
        // the display.
        s.categorie_couleur();
        for (int k = 1; k <= 12; ++k)
            QVERIFY(s.Label_Solaire[k].opaque && s.Label_Solaire[k].framed);
        QCOMPARE(s.Label_Solaire[9].back, kGreen);                        // palace 1
        QCOMPARE(s.Label_Solaire[10].back, QColor(Qt::white));            // 2
        QCOMPARE(s.Label_Solaire[11].back, kYellow);                      // 3
        // This category has a system colour and not a fixed one, so the expected value is resolved
        // at run time in the same way.
        QCOMPARE(s.Label_Solaire[12].back, palette::resolve(0x80000002)); // 4
        QCOMPARE(s.Label_Solaire[2].back, kRed);                          // 6
        QCOMPARE(s.Label_Solaire[1].back, kGreen);                        // 5

        s.categorie_couleur();
        QCOMPARE(opaqueCount(s), 1);
        QVERIFY(s.Label_Solaire[9].opaque && s.Label_Solaire[9].framed);
        QCOMPARE(s.Label_Solaire[9].back, kGreen);
        for (int k = 1; k <= 12; ++k) {
            QCOMPARE(s.Label_Solaire[k].framed, k == 9);
            QCOMPARE(s.Label_Solaire[k].toolTip, tips[k - 1]);
        }
        QCOMPARE(s.num_Zodiac, 9);
    }

    // A new computation keeps the display in force, also across a date with no sign.
    void categoryDisplaySurvivesComputation_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("failureBetween");
        QTest::newRow("palace 1 only") << false << false;
        QTest::newRow("categories") << true << false;
        QTest::newRow("palace 1 only, after a date with no sign") << false << true;
        QTest::newRow("categories, after a date with no sign") << true << true;
    }

    void categoryDisplaySurvivesComputation()
    {
        QFETCH(bool, shown);
        QFETCH(bool, failureBetween);
        Harness h;
        Form1State &s = h.start();
        // Start-up shows palace 1 alone, so one call is enough to bring up the categories.
        if (shown)
            s.categorie_couleur();
        if (failureBetween) {
            setBirth(s, QStringLiteral("15/06/1599"));
            s.Command2_Click();
            // Shows that the date really gave no sign; otherwise the rows with a failure in
            // between would test nothing more than the others.
            QCOMPARE(s.num_Zodiac, 0);
        }
        setBirth(s, QStringLiteral("20/04/1985")); // palace 1 in box 1
        s.Command2_Click();
        QCOMPARE(s.num_Zodiac, 1);
        if (shown) {
            QCOMPARE(opaqueCount(s), 12);
            QCOMPARE(s.Label_Solaire[1].back, kGreen);
            QCOMPARE(s.Label_Solaire[2].back, QColor(Qt::white));
            QCOMPARE(s.Label_Solaire[12].back, kRed);
            // Box 9 was palace 1 in the start-up chart and is palace 9 now. It is green in both,
            // so boxes 2 and 12 are what show that the colours were renewed.
            QCOMPARE(s.Label_Solaire[9].back, kGreen); // palace 9
        } else {
            QCOMPARE(opaqueCount(s), 1);
            QVERIFY(s.Label_Solaire[1].opaque && s.Label_Solaire[1].framed);
            // The frame of the previous chart's palace 1 must be taken away when palace 1 moves
            // from box 9 to box 1.
            QVERIFY(!s.Label_Solaire[9].framed);
        }
        QCOMPARE(s.Label_Solaire[12].toolTip, QStringLiteral("Maléfique"));
        // the switch still works from the new chart
        s.categorie_couleur();
        // One more switch must go to the other display. A chart that kept the look but lost the
        // setting behind it would fail here.
        QCOMPARE(opaqueCount(s), shown ? 1 : 12);
    }

    void palacePanel_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("title");
        QTest::newRow("palace 1, box 9") << "01/01/1900" << 9 << "PALAIS 1 - B - FEU";
        QTest::newRow("palace 2, box 10") << "01/01/1900" << 10 << "PALAIS 2 - N - TERRE";
        QTest::newRow("palace 4, box 12") << "01/01/1900" << 12 << "PALAIS 4 - V - EAU";
        // Compared with the first row, the same palace has another element: TERRE in box 2, FEU in
        // box 9. The element goes with the box, the number and the letter with the palace.
        QTest::newRow("palace 1 in sign 2") << "20/05/1985" << 2 << "PALAIS 1 - B - TERRE";
    }

    void palacePanel()
    {
        QFETCH(QString, birth);
        QFETCH(int, box);
        QFETCH(QString, title);
        Harness h;
        Form1State &s = h.start();
        setBirth(s, birth);
        s.Command2_Click();
        s.Label_Solaire_DblClick(box);
        QVERIFY(s.Text_definition_palais.visible);
        // Just the beginning of the text is compared: title, rule and the heading of the
        // description. A failure prints the first 40 characters.
        QVERIFY2(s.Text_definition_palais.caption.startsWith(title + QStringLiteral("\r\n") + tables::rule()
                                                             + QStringLiteral("\r\nDescription:")),
                 qPrintable(s.Text_definition_palais.caption.left(40)));

        // the next double click closes, whatever box; the one after opens for the box clicked
        const int other = boxFrom(box, 3);
        // With the panel open, a double click on another box does not change its text but closes
        // it; a second one is needed to open it for that box.
        s.Label_Solaire_DblClick(other);
        QVERIFY(!s.Text_definition_palais.visible);
        s.Label_Solaire_DblClick(other);
        QVERIFY(s.Text_definition_palais.visible);
        QVERIFY(s.Text_definition_palais.caption.startsWith(QStringLiteral("PALAIS ") + s.Label_Solaire[other].caption
                                                            + QStringLiteral(" - ")));
    }

    // No sign for the date: nothing of the previous chart stays on show as current.
    void noSign_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<bool>("julian");
        QTest::addColumn<QString>("weekday");
        QTest::addColumn<QString>("message");
        // The message column holds a fragment that tells the reasons apart: the range of years for
        // a date outside the tables, "grégorien" for a Julian date that cannot be converted.
        QTest::newRow("year 1599") << "15/06/1599" << false << "Mardi"
                                   << "1600 - 2199";
        QTest::newRow("year 2200") << "15/06/2200" << false << "Dimanche"
                                   << "1600 - 2199";
        QTest::newRow("Julian, no Gregorian equivalent") << "28/02/1000" << true << ""
                                                         << "grégorien";
        // This date does convert, to 15 October 1582, a Friday, so the weekday is shown although
        // the year lies outside the tables and no sign is found.
        QTest::newRow("Julian 1582, no table") << "05/10/1582" << true << "Vendredi"
                                               << "1600 - 2199";
    }

    void noSign()
    {
        QFETCH(QString, birth);
        QFETCH(bool, julian);
        QFETCH(QString, weekday);
        QFETCH(QString, message);
        Harness h;
        Form1State &s = h.start();
        // All boxes are filled beforehand, so that leftovers of a display would be seen after the
        // failure.
        s.categorie_couleur(); // a display with every box filled
        setBirth(s, birth);
        // The Julian rows use the menu in place of the button: its click both ticks the option and
        // computes the chart again, so no second click is made.
        if (julian)
            s.Mnu_Julien_Click();
        else
            s.Command2_Click();

        for (const LabelState *l : {&s.Label_zodiac, &s.Text_zodiac, &s.Label_nomNakshatra, &s.Label_Nak})
            QVERIFY2(l->caption.isEmpty(), qPrintable(l->caption));
        // The five other label rows depend on the sign as well, so they have to be emptied or
        // hidden together with it.
        for (int k = 1; k <= 12; ++k) {
            QVERIFY(!s.Label_Solaire[k].visible);
            QVERIFY(s.Label_annee[k].caption.isEmpty());
            QVERIFY(!s.Label_mois[k].visible);
            QVERIFY(s.Label_MoisDate[k].caption.isEmpty());
            QVERIFY(s.Label_Dasha[k].caption.isEmpty());
            QVERIFY(s.Label_DashaDate[k].caption.isEmpty());
        }
        for (int j = 0; j <= 90; ++j)
            QVERIFY(s.grandCycle->DateDebut_MahaDasha[std::size_t(j)].isEmpty());
        // Zero means no sign, no nakshatra and no lord of the year; the valid numbers start at 1.
        QCOMPARE(s.num_Zodiac, 0);
        QCOMPARE(s.numNakshatra, 0);
        QCOMPARE(s.numSeigneurAn, 0);

        // the cycles stay stale after the whole chain
        QCOMPARE(s.HScroll_age.tag, QStringLiteral("ROUGE"));
        QCOMPARE(s.Command2.toolTip, QStringLiteral("Cycle faux !"));
        QVERIFY(!s.MnuImprime.enabled);

        // the weekday is that of the date when it has one, else none
        QCOMPARE(s.Label_jourdeSemaine.caption, weekday);
        if (weekday.isEmpty()) {
            QVERIFY(s.Label_divinite.caption.isEmpty());
            QVERIFY(s.Text_jourdeSemaine.caption.isEmpty());
            QCOMPARE(s.NombreDivinite, 0);
        }
        QCOMPARE(s.Mnu_Julien.checked, julian);

        // why, in the timed message; no message box
        QVERIFY(s.frame_messageSauve);
        // The beginning is common to the reasons, and the fragment from the row is then looked for
        // in the rest.
        QVERIFY2(s.Label_message.caption.startsWith(QStringLiteral("Aucun signe solaire")),
                 qPrintable(s.Label_message.caption));
        QVERIFY2(s.Label_message.caption.contains(message), qPrintable(s.Label_message.caption));
        QVERIFY(h.dialogs.messages.empty());
        // The message lasts three seconds: still there after 2.9, gone after 2.9 + 0.2 = 3.1.
        h.timers.advance(2.9);
        QVERIFY(s.frame_messageSauve);
        h.timers.advance(0.2);
        QVERIFY(!s.frame_messageSauve);

        // the palace panel has nothing to show
        s.Label_Solaire_DblClick(9);
        QVERIFY(!s.Text_definition_palais.visible);
    }

    // The message that said no sign could be found does not stay over the chart computed after
    // it; a later message of another kind is left to its own time.
    void chartHidesTheNoSignMessage()
    {
        Harness h;
        Form1State &s = h.start();
        setBirth(s, QStringLiteral("15/06/1599"));
        s.Command2_Click();
        QVERIFY(s.frame_messageSauve);
        // One second is less than the message's time, so if it is gone after the next chart, the
        // chart has hidden it and not the timer.
        h.timers.advance(1);
        setBirth(s, QStringLiteral("15/06/1985"));
        s.Command2_Click();
        QVERIFY(!s.Label_zodiac.caption.isEmpty());
        QVERIFY(!s.frame_messageSauve);
        h.timers.advance(5); // its timer does not hide a newer message
        setBirth(s, QStringLiteral("15/06/1599"));
        s.Command2_Click();
        // Replaces the message about the sign while that one is still showing. The chart that
        // follows must then leave the text and its two seconds alone, which needs a check of what
        // the message on show is about.
        s.timedMessage(QStringLiteral("Vous n'avez plus\r\nce fichier !"), 2);
        setBirth(s, QStringLiteral("15/06/1985"));
        s.Command2_Click();
        QVERIFY(s.frame_messageSauve);
        QCOMPARE(s.Label_message.caption, QStringLiteral("Vous n'avez plus\r\nce fichier !"));
        // Nothing but its own timer takes the other message away, just after its two seconds.
        h.timers.advance(2.1);
        QVERIFY(!s.frame_messageSauve);
    }

    void unreadableDate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("julian");
        // The two Julian rows fail in the conversion and bring up a message box; the Gregorian row
        // has no conversion and ends with the timed message alone.
        QTest::newRow("Julian, letters") << "3x/01/1900" << true;
        QTest::newRow("Julian, empty") << "" << true;
        QTest::newRow("Gregorian, day missing") << "/01/1900" << false;
    }

    void unreadableDate()
    {
        QFETCH(QString, date);
        QFETCH(bool, julian);
        Harness h;
        Form1State &s = h.start();
        // The fields are written directly and the steps called one by one, because a record load
        // does not go through the button or the menu.
        s.DateNaiss = date;
        s.Mnu_Julien.checked = julian;
        s.DateNaiss_J = QStringLiteral("11/01/1700"); // left by an earlier consultant
        // the order of a record load: the weekday follows the conversion
        s.cycle();
        s.Position_solaire();
        s.trouverJourdeSemaine();
        s.seigneur_annee();
        s.Seigneur_Mois();
        if (julian) {
            // Exactly one box: the steps after the failed conversion must not report the same date
            // again.
            QCOMPARE(h.dialogs.messages.size(), size_t(1));
            QCOMPARE(h.dialogs.messages[0].title, QStringLiteral("Erreur"));
            QCOMPARE(h.dialogs.messages[0].text, QStringLiteral("Mauvais format de date !"));
            // The converted date of the earlier consultant has to go; otherwise the weekday and
            // the indicator's tooltip would be those of another person.
            QVERIFY(s.DateNaiss_J.isEmpty());
            QVERIFY(s.Label_jourdeSemaine.caption.isEmpty());
            QCOMPARE(s.julianIndicatorToolTip(), QStringLiteral("Grégorien: "));
        } else {
            QVERIFY(h.dialogs.messages.empty());
        }
        QVERIFY(s.Label_zodiac.caption.isEmpty());
        QCOMPARE(s.num_Zodiac, 0);
        QCOMPARE(s.HScroll_age.tag, QStringLiteral("ROUGE"));
        QVERIFY(s.frame_messageSauve);
        QVERIFY(s.Label_message.caption.startsWith(QStringLiteral("Aucun signe solaire")));
    }

    // After a date with no sign the next valid date gives its whole chart back.
    void recoversAfterNoSign()
    {
        Harness h;
        Form1State &s = h.start();
        setBirth(s, QStringLiteral("15/06/2200"));
        s.Command2_Click();
        // Makes sure that the failure has left its mark, so that VERT at the end comes from the
        // new computation.
        QCOMPARE(s.HScroll_age.tag, QStringLiteral("ROUGE"));
        setBirth(s, QStringLiteral("01/01/1900"));
        s.Command2_Click();
        // The expected values are those of startupChart for the same date, here reached from an
        // emptied chart: labels, year and month lords, start dates and the single filled box all
        // have to return.
        QCOMPARE(s.Label_zodiac.caption, QStringLiteral("19 °  Arc"));
        QCOMPARE(s.Label_nomNakshatra.caption, QStringLiteral("20 Purva Shadha"));
        QCOMPARE(s.Label_annee[9].caption, QStringLiteral("Budha"));
        QCOMPARE(s.Label_mois[9].caption, QStringLiteral("Budha"));
        QCOMPARE(s.grandCycle->DateDebut_MahaDasha[1], QStringLiteral("01/01/1901"));
        QCOMPARE(opaqueCount(s), 1);
        QCOMPARE(s.HScroll_age.tag, QStringLiteral("VERT"));
    }
};

// The include below brings in the code moc generates for the class; it is needed because a class
// with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestChart) // a GUI application: the "Vedha" colour is a system colour
#include "test_chart.moc"
