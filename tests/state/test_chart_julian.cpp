// The Julian option on the window state: the menu entry and its chain, the reading of the date
// through its Gregorian equivalent, the indicator, and the option's reset.
#include "support/chart_support.h"

#include "app/agesoflife.h"
#include "app/grandcycle.h"
#include "chart/palette.h"

#include <QtTest>

using namespace chartcase;

namespace {

// The natal captions of a chart, to compare a Julian reading with the Gregorian date it names.
struct Natal
{
    QString zodiac, nakshatra, lord, weekday;
    int box = 0;
    // A member added to Natal has to be compared here as well, or two charts that differ in it
    // would still count as equal.
    bool operator==(const Natal &o) const
    {
        return zodiac == o.zodiac && nakshatra == o.nakshatra && lord == o.lord && weekday == o.weekday && box == o.box;
    }
};

// The braces fill Natal in the order of its declaration. Four members are QStrings, so two swapped
// captions would compile without complaint.
Natal natalOf(const Form1State &s)
{
    return {s.Label_zodiac.caption, s.Label_nomNakshatra.caption, s.Label_Nak.caption, s.Label_jourdeSemaine.caption,
            s.num_Zodiac};
}

// Computes the chart in a Harness of its own, leaving the state under test alone. The captions are
// returned by value, so they outlive that Harness.
Natal gregorianChart(const QString &date)
{
    Harness h;
    Form1State &s = h.start();
    setBirth(s, date);
    s.Command2_Click();
    return natalOf(s);
}

} // namespace

// The option is held twice, in Mnu_Julien.checked and in the stored flag calJulien, and the cases
// expect both to change together. Where a Julian reading is checked, it is compared with the chart
// that gregorianChart() computes from the Gregorian date. chainOrder and flagIgnoredFrom2000 set
// the two marks by hand and call the steps themselves.
class TestChartJulian : public QObject
{
    Q_OBJECT
private slots:
    void throughTheMenu_data()
    {
        // The rows follow the growing gap between the calendars: 10 days up to the Julian
        // 29/02/1700, 11 from 01/03/1700, 12 up to 28/02/1900 and 13 from 01/03/1900. So
        // 01/03/1700 becomes 12/03/1700 and 01/03/1900 becomes 14/03/1900.
        QTest::addColumn<QString>("julian");
        QTest::addColumn<QString>("gregorian");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("01/01/1600") << "01/01/1600"
                                    << "11/01/1600"
                                    << "Grégorien: mar. 11/01/1600";
        QTest::newRow("01/01/1700") << "01/01/1700"
                                    << "11/01/1700"
                                    << "Grégorien: lun. 11/01/1700";
        QTest::newRow("28/02/1700") << "28/02/1700"
                                    << "10/03/1700"
                                    << "Grégorien: mer. 10/03/1700";
        // 1700 is a leap year in the Julian calendar only, so this date must be accepted although
        // the Gregorian February ends on the 28th: 29 + 10 - 28 gives 11 March.
        QTest::newRow("29/02/1700") << "29/02/1700"
                                    << "11/03/1700"
                                    << "Grégorien: jeu. 11/03/1700";
        QTest::newRow("01/03/1700") << "01/03/1700"
                                    << "12/03/1700"
                                    << "Grégorien: ven. 12/03/1700";
        QTest::newRow("28/02/1900") << "28/02/1900"
                                    << "12/03/1900"
                                    << "Grégorien: lun. 12/03/1900";
        QTest::newRow("01/03/1900") << "01/03/1900"
                                    << "14/03/1900"
                                    << "Grégorien: mer. 14/03/1900";
        // The conversion crosses into 2000, yet the option is open to this date, because the typed
        // year, 1999, decides.
        QTest::newRow("31/12/1999") << "31/12/1999"
                                    << "13/01/2000"
                                    << "Grégorien: jeu. 13/01/2000";
    }

    void throughTheMenu()
    {
        QFETCH(QString, julian);
        QFETCH(QString, gregorian);
        QFETCH(QString, tooltip);
        Harness h;
        Form1State &s = h.start();
        setBirth(s, julian);
        // Read before the click, which runs the chain again: the birth numbers belong to the typed
        // date and must come out unchanged.
        const QString typedNumbers = s.Label_dinanka_Purnanka.caption;
        s.Mnu_Julien_Click();

        QVERIFY(s.Mnu_Julien.checked);
        QCOMPARE(s.calJulien, 1);
        QCOMPARE(s.DateNaiss, julian); // the date stays as typed
        QCOMPARE(s.DateNaiss_J, gregorian);
        QCOMPARE(s.jourNaiss_J, gregorian.left(2));
        QCOMPARE(s.MoisNaiss_J, gregorian.mid(3, 2));
        QCOMPARE(s.AnNaiss_J, gregorian.right(4));
        // The sign is looked up with the Gregorian year while AnNaiss keeps the typed one. For
        // 31/12/1999 they are 2000 and 1999.
        QCOMPARE(s.AnNaissSigne, gregorian.right(4));
        QCOMPARE(s.Image_cal_Julien_toolTip(), tooltip);

        // sign, nakshatra and weekday of the Gregorian day; birth numbers and dates of the typed one
        QVERIFY(natalOf(s) == gregorianChart(gregorian));
        QCOMPARE(s.Label_dinanka_Purnanka.caption, typedNumbers);
        QCOMPARE(s.AnNaiss, julian.right(4).toInt());
        QCOMPARE(s.grandCycle->DateDebut_MahaDasha[1], julian.left(6) + QString::number(julian.right(4).toInt() + 1));

        QCOMPARE(s.Label_cal_julien.caption, QStringLiteral("Date du cal. Julien"));
        QCOMPARE(s.Label_cal_julien.fore, palette::qb(12));
        QVERIFY(s.Image_cal_Julien.visible);
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_1"));
        QCOMPARE(s.HScroll_age.tag, QStringLiteral("ROUGE")); // the weekday marks the cycles stale
        QVERIFY(!s.frame_messageSauve);

        // a new computation keeps the option and says so
        s.Command2_Click();
        QVERIFY(s.Mnu_Julien.checked);
        QCOMPARE(s.Label_cal_julien.caption, QStringLiteral("Date en cal. Julien"));
        QCOMPARE(s.Label_cal_julien.fore, palette::qb(12));
        QVERIFY(s.Image_cal_Julien.visible);
        // The second computation must again start from the converted date; reading the typed one
        // would put the sign 10 to 13 days off.
        QCOMPARE(s.Label_zodiac.caption, gregorianChart(gregorian).zodiac);
    }

    // The option's chain: the ring after the weekday, the lords after the ring, no tri-deva marks.
    void chainOrder()
    {
        // Gives both sides the same start, at age 7. The returned reference points into the
        // Harness passed in, so both Harness objects are declared in the case and outlive their
        // use.
        const auto started = [](Harness &h) -> Form1State & {
            Form1State &s = h.start();
            setBirth(s, QStringLiteral("01/01/1700"), 7);
            return s;
        };
        Harness h, inOrder;
        Form1State &s = started(h);
        s.Mnu_Julien_Click();
        Form1State &r = started(inOrder);
        // Repeats by hand what the click does before its steps: both marks of the option set, then
        // the age bar back to 1. Leaving the bar at 7 would compare the lords of two different
        // ages.
        r.Mnu_Julien.checked = true;
        r.calJulien = 1;
        r.agesOfLife->setHScrollValue(1);
        r.cycle();
        r.Position_solaire();
        r.trouverJourdeSemaine();
        r.grandCycle->Maha_Dasha();
        r.seigneur_annee();
        r.Seigneur_Mois();
        r.agesOfLife->defile_MahaDasha();
        for (int k = 1; k <= 12; ++k) {
            QCOMPARE(s.Label_Dasha[k].caption, r.Label_Dasha[k].caption);
            QCOMPARE(s.Label_DashaDate[k].fore, r.Label_DashaDate[k].fore);
            QCOMPARE(s.Label_annee[k].caption, r.Label_annee[k].caption);
            QCOMPARE(s.Label_mois[k].caption, r.Label_mois[k].caption);
            QCOMPARE(s.Label_mois[k].fore, r.Label_mois[k].fore);
        }
        QCOMPARE(s.Label_Lal_Kitab.caption, r.Label_Lal_Kitab.caption);
        for (int i : {1, 2, 4, 5}) // the marks of the age viewed before stay
            QCOMPARE(s.ImageTriDeva[i].visible, r.ImageTriDeva[i].visible);
    }

    void switchedOffAgain()
    {
        Harness h;
        Form1State &s = h.start();
        setBirth(s, QStringLiteral("01/01/1700"), 7);
        s.Mnu_Julien_Click();
        QCOMPARE(s.HScroll_age.value, 1);
        QCOMPARE(s.Label_jourdeSemaine.caption, QStringLiteral("Lundi"));
        // The first click has already set Diskette_1. Putting another picture back makes sure that
        // the check below sees the work of the second click.
        s.Command_Disk_Vert.picture = QStringLiteral("Diskette_0");
        s.Mnu_Julien_Click();

        QVERIFY(!s.Mnu_Julien.checked);
        QCOMPARE(s.calJulien, 0);
        QCOMPARE(s.HScroll_age.value, 1);
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_1"));
        QCOMPARE(s.Label_cal_julien.caption, QStringLiteral("Naissance 1600 - 2199"));
        QCOMPARE(s.Label_cal_julien.fore, QColor(Qt::black));
        QVERIFY(!s.Image_cal_Julien.visible);
        QCOMPARE(s.Label_jourdeSemaine.caption, QStringLiteral("Vendredi")); // 01/01/1700 read as Gregorian
        // The typed date is now read as it stands, so the whole natal chart must match 01/01/1700,
        // not 11/01/1700, whose weekday was Monday.
        QVERIFY(natalOf(s) == gregorianChart(QStringLiteral("01/01/1700")));
    }

    // A changed date field turns the option off, the stored flag with it.
    void resetByADateChange()
    {
        Harness h;
        Form1State &s = h.start();
        setBirth(s, QStringLiteral("01/01/1700"));
        s.Mnu_Julien_Click();
        QVERIFY(s.Mnu_Julien.checked);
        // Called directly, in place of an edit in a date field. The case covers the option and its
        // indicator; the chart is not compared.
        s.JG_reset();
        QVERIFY(!s.Mnu_Julien.checked);
        QCOMPARE(s.calJulien, 0);
        QVERIFY(!s.Image_cal_Julien.visible);
        QCOMPARE(s.Label_cal_julien.caption, QStringLiteral("Naissance 1600 - 2199"));
        QCOMPARE(s.Label_cal_julien.fore, QColor(Qt::black));
    }

    void notOfferedFrom2000()
    {
        Harness h;
        Form1State &s = h.start();
        setBirth(s, QStringLiteral("15/03/2005"));
        QVERIFY(!s.Mnu_Julien.enabled);
        // A direct call reaches the handler even though the entry is disabled, so the handler
        // itself has to refuse. The later date of 1999 shows that the entry becomes available
        // again.
        s.Mnu_Julien_Click();
        QVERIFY(!s.Mnu_Julien.checked);
        QCOMPARE(s.calJulien, 0);
        setBirth(s, QStringLiteral("15/03/1999"));
        QVERIFY(s.Mnu_Julien.enabled);
    }

    // A flag set for a birth of 2000 or later (an old record) reads the date as Gregorian.
    void flagIgnoredFrom2000()
    {
        Harness h;
        Form1State &s = h.start();
        setBirth(s, QStringLiteral("15/03/2005"));
        // Both marks are set after setBirth(), so that nothing it runs can clear them before the
        // steps under test. Those steps must drop the option without a message box.
        s.calJulien = 1;
        s.Mnu_Julien.checked = true;
        s.cycle();
        s.Position_solaire();
        s.trouverJourdeSemaine();
        s.seigneur_annee();
        s.Seigneur_Mois();
        QVERIFY(!s.Mnu_Julien.checked);
        QCOMPARE(s.calJulien, 0);
        QVERIFY(!s.Image_cal_Julien.visible);
        QCOMPARE(s.Label_cal_julien.caption, QStringLiteral("Naissance 1600 - 2199"));
        QVERIFY(natalOf(s) == gregorianChart(QStringLiteral("15/03/2005")));
        QVERIFY(h.dialogs.messages.empty());
    }
};

// A QCoreApplication is enough here, as the cases compare no system colour.
QTEST_GUILESS_MAIN(TestChartJulian)
#include "test_chart_julian.moc"
