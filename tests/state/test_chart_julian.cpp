// The Julian option on the window state: the menu entry and its chain, the reading of the date
// through its Gregorian equivalent, the indicator, the year of age and the option's reset.
#include "support/chart_support.h"

#include "app/agesoflife.h"
#include "app/frmseigneurjourstate.h"
#include "app/grandcycle.h"
#include "app/printcommands.h"
#include "app/recordcommands.h"
#include "chart/palette.h"
#include "records/record.h"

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

// The calendars reckoned here from day numbers (JDN), apart from the program's dates and QCalendar.
qint64 dayNumber(int y, int m, int d, bool julian)
{
    const qint64 a = (14 - m) / 12, yy = y + 4800 - a, mm = m + 12 * a - 3;
    const qint64 n = d + (153 * mm + 2) / 5 + 365 * yy + yy / 4;
    return julian ? n - 32083 : n - yy / 100 + yy / 400 - 32045;
}

qint64 dayNumber(const QString &ddmmyyyy, bool julian)
{
    return dayNumber(ddmmyyyy.right(4).toInt(), ddmmyyyy.mid(3, 2).toInt(), ddmmyyyy.left(2).toInt(), julian);
}

QString dateText(qint64 jdn, bool julian)
{
    qint64 b = 0, c = jdn + 32082;
    if (!julian) {
        const qint64 a = jdn + 32044;
        b = (4 * a + 3) / 146097;
        c = a - 146097 * b / 4;
    }
    const qint64 d = (4 * c + 3) / 1461, e = c - 1461 * d / 4, m = (5 * e + 2) / 153;
    const qint64 day = e - (153 * m + 2) / 5 + 1, month = m + 3 - 12 * (m / 10), year = 100 * b + d - 4800 + m / 10;
    return QStringLiteral("%1/%2/%3").arg(day, 2, 10, QChar(u'0')).arg(month, 2, 10, QChar(u'0')).arg(year);
}

// The line of the lords of the day for a day number: date, weekday, its deity.
QString lordLine(qint64 jdn, bool julian)
{
    static const char *const days[] = {"Dimanche  Surya 1", "Lundi  Chandra 2",   "Mardi  Kuja 9",  "Mercredi  Budha 5",
                                       "Jeudi  Guru 3",     "Vendredi  Shukra 6", "Samedi  Shani 8"};
    return dateText(jdn, julian) + QStringLiteral("  ") + QLatin1String(days[(jdn + 1) % 7]);
}

// A consultant born on `birth`, viewed at `age`, the Julian option set as asked.
Form1State &viewed(Harness &h, const QString &birth, bool julian, int age)
{
    Form1State &s = h.start();
    setBirth(s, birth);
    s.Command2_Click();
    if (julian)
        s.Mnu_Julien_Click();
    s.agesOfLife->setHScrollValue(age);
    s.agesOfLife->ageBarEnter();
    return s;
}

} // namespace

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
        const QString typedNumbers = s.Label_dinanka_Purnanka.caption;
        s.Mnu_Julien_Click();

        QVERIFY(s.Mnu_Julien.checked);
        QCOMPARE(s.calJulien, 1);
        QCOMPARE(s.DateNaiss, julian); // the date stays as typed
        QCOMPARE(s.DateNaiss_J, gregorian);
        QCOMPARE(s.jourNaiss_J, gregorian.left(2));
        QCOMPARE(s.MoisNaiss_J, gregorian.mid(3, 2));
        QCOMPARE(s.AnNaiss_J, gregorian.right(4));
        QCOMPARE(s.AnNaissSigne, gregorian.right(4));
        QCOMPARE(s.julianIndicatorToolTip(), tooltip);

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

    // A year of age runs to the day before the next one's start, reckoned in the calendar the
    // birth date is written in: no day of that calendar falls between two years of age. The
    // starts are the birth text plus the years, whatever the calendar.
    void everyDayInOneYearOfAge_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<bool>("julian");
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("lastLine");
        QTest::newRow("Julian 29/02/1800") << "01/03/1749" << true << 50 << "01/03/1799"
                                           << "29/02/1800" << 366 << "29/02/1800  Mercredi  Budha 5";
        QTest::newRow("Julian 29/02/1900") << "01/03/1800" << true << 99 << "01/03/1899"
                                           << "29/02/1900" << 366 << "29/02/1900  Mardi  Kuja 9";
        QTest::newRow("Julian 29/02/2100") << "01/03/1999" << true << 100 << "01/03/2099"
                                           << "29/02/2100" << 366 << "29/02/2100  Dimanche  Surya 1";
        QTest::newRow("Julian, an ordinary end") << "15/06/1850" << true << 30 << "15/06/1880"
                                                 << "14/06/1881" << 365 << "14/06/1881  Dimanche  Surya 1";
        QTest::newRow("Gregorian 1800") << "01/03/1749" << false << 50 << "01/03/1799"
                                        << "28/02/1800" << 365 << "28/02/1800  Vendredi  Shukra 6";
        QTest::newRow("Gregorian 29 February birth") << "29/02/1996" << false << 3 << "28/02/1999"
                                                     << "28/02/2000" << 366 << "28/02/2000  Lundi  Chandra 2";
    }
    void everyDayInOneYearOfAge()
    {
        QFETCH(QString, birth);
        QFETCH(bool, julian);
        QFETCH(int, age);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, days);
        QFETCH(QString, lastLine);
        Harness h;
        Form1State &s = viewed(h, birth, julian, age);
        QCOMPARE(s.Mnu_Julien.checked, julian);
        QCOMPARE(s.Label_anneedefile.caption, start);
        QCOMPARE(s.Label_anneedefile_Suite.caption, end);

        // the reckoning: from this start to the day before the next start, in the birth's calendar
        // (the next start is the birth text plus age + 1 years, 29 February made 28 in a common year)
        const int nextYear = birth.right(4).toInt() + age + 1;
        QString next = birth.left(6) + QString::number(nextYear);
        if (next.startsWith(u"29/02") && !QDate::isLeapYear(nextYear))
            next[1] = u'8';
        const qint64 first = dayNumber(start, julian), last = dayNumber(next, julian) - 1;
        QCOMPARE(dateText(last, julian), end);
        QCOMPARE(int(last - first + 1), days);

        s.printing->Bouton_seigneurjour_Click();
        const QStringList &l = s.printing->FrmSeigneurJour()->List_SeigneurJour;
        QCOMPARE(l.value(2), QStringLiteral("Année d'âge ") + QString::number(age));
        QCOMPARE(l.value(3), QStringLiteral("du ") + start + QStringLiteral(" au ") + end);
        QCOMPARE(l.size(), 5 + days);
        for (qint64 d = first; d <= last; ++d)
            QCOMPARE(l.value(int(5 + d - first)), lordLine(d, julian));
        QCOMPARE(l.last(), lastLine);

        // the next year of age begins the day after
        s.agesOfLife->setHScrollValue(age + 1);
        QCOMPARE(s.Label_anneedefile.caption, dateText(last + 1, julian));
    }

    // The end follows the option wherever it is set: the menu at age 1, and a record's flag.
    void yearEndFollowsTheOption()
    {
        const QString birth = QStringLiteral("01/03/1698"); // age 1: 01/03/1699 to Julian 29/02/1700
        Harness h;
        Form1State &s = h.start();
        setBirth(s, birth);
        s.Command2_Click();
        QCOMPARE(s.Label_anneedefile_Suite.caption, QStringLiteral("28/02/1700"));
        s.Mnu_Julien_Click();
        QCOMPARE(s.Label_anneedefile.caption, QStringLiteral("01/03/1699"));
        QCOMPARE(s.Label_anneedefile_Suite.caption, QStringLiteral("29/02/1700"));
        s.Mnu_Julien_Click();
        QCOMPARE(s.Label_anneedefile_Suite.caption, QStringLiteral("28/02/1700"));

        // a Julian record, loaded over another date and over its own date viewed at another age
        const QString path = h.res(QStringLiteral("DATA1/Ancien Jean.zvk"));
        QVERIFY(writeBytes(path, records::encodeRecord(records::ConsultantRecord{QStringLiteral("Jean"),
                                                                                 QStringLiteral("Ancien"),
                                                                                 QStringLiteral("01"),
                                                                                 QStringLiteral("03"),
                                                                                 QStringLiteral("16"),
                                                                                 QStringLiteral("98"),
                                                                                 1,
                                                                                 {},
                                                                                 {}})
                                     .bytes));
        setBirth(s, QStringLiteral("15/03/1985"));
        QVERIFY(s.records->loadRecord(path));
        QVERIFY(s.Mnu_Julien.checked);
        QCOMPARE(s.Label_anneedefile.caption, QStringLiteral("01/03/1699"));
        QCOMPARE(s.Label_anneedefile_Suite.caption, QStringLiteral("29/02/1700"));
        s.Mnu_Julien_Click();
        s.agesOfLife->setHScrollValue(101); // 01/03/1799 to Julian 29/02/1800
        QCOMPARE(s.Label_anneedefile_Suite.caption, QStringLiteral("28/02/1800"));
        QVERIFY(s.records->loadRecord(path));
        QCOMPARE(s.HScroll_age.value, 101);
        QCOMPARE(s.Label_anneedefile.caption, QStringLiteral("01/03/1799"));
        QCOMPARE(s.Label_anneedefile_Suite.caption, QStringLiteral("29/02/1800"));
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
