// Lords of the year and of the months on the window state, the current month, the weekday of
// birth and the birth numbers.
#include "support/chart_support.h"

#include "app/agesoflife.h"
#include "app/themesettings.h"
#include "chart/natal.h"
#include "chart/palette.h"

#include <QtTest>

using namespace chartcase;

namespace {

// Grey is the resting colour of the month dates, and kCurrent marks the lord of the current month.
// The literal beside it lists blue, green, red: 00, 40, C0 becomes QColor(0xC0, 0x40, 0x00).
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kCurrent(0xC0, 0x40, 0x00); // &H000040C0

// Keeps the opening date apart from the eleven others. For a birth on 29 February it may be a 28th
// while the rest stay on the 29th.
QStringList monthDates(const QString &first, const QStringList &rest)
{
    return QStringList{first} + rest;
}

} // namespace

// The cases set a birth and an age, compute, and read the boxes. The viewed age picks box (sign +
// age - 2) mod 12 + 1, kept in NumeroZodiac: sign 9 at age 5 gives 12 mod 12 + 1, box 1. The lord
// of the year stands there, and the twelve months run on from it round the chart.
class TestChartLords : public QObject
{
    Q_OBJECT
private slots:
    // The lords follow a fixed order of nine, so in a year of twelve months the last three repeat
    // the first three: Budha, Shukra, Ketu in the first row.
    void lords_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<int>("age");
        QTest::addColumn<int>("abbrev");
        QTest::addColumn<int>("box"); // box of the viewed age
        QTest::addColumn<QString>("yearLord");
        QTest::addColumn<QStringList>("lords"); // month lords from that box on
        QTest::addColumn<QStringList>("dates");

        QTest::newRow("01/01/1900 age 1")
            << "01/01/1900" << 1 << 0 << 9 << "Budha"
            << QStringList{"Budha",   "Shukra", "Ketu", "Shani", "Kuja",   "Surya",
                           "Chandra", "Guru",   "Rahu", "Budha", "Shukra", "Ketu"}
            << QStringList{"01/01/1901", "01/02/1901", "01/03/1901", "01/04/1901", "01/05/1901", "01/06/1901",
                           "01/07/1901", "01/08/1901", "01/09/1901", "01/10/1901", "01/11/1901", "01/12/1901"};
        // The lord of the first month need not be that of the year. From age 1 to age 2 the year
        // moves one place in the order, Budha to Shukra, and the first month four, Budha to Kuja.
        QTest::newRow("01/01/1900 age 2")
            << "01/01/1900" << 2 << 0 << 10 << "Shukra"
            << QStringList{"Kuja",   "Surya", "Chandra", "Guru", "Rahu",  "Budha",
                           "Shukra", "Ketu",  "Shani",   "Kuja", "Surya", "Chandra"}
            << QStringList{"01/01/1902", "01/02/1902", "01/03/1902", "01/04/1902", "01/05/1902", "01/06/1902",
                           "01/07/1902", "01/08/1902", "01/09/1902", "01/10/1902", "01/11/1902", "01/12/1902"};
        // Same birth and age as the first row: the value 9 shortens the names to two letters and
        // must leave box, order and dates alone.
        QTest::newRow("abbreviations") << "01/01/1900" << 1 << 9 << 9 << "Bu"
                                       << QStringList{"Bu", "Sk", "Ke", "Sa", "Ku", "Su",
                                                      "Ca", "Gu", "Ra", "Bu", "Sk", "Ke"}
                                       << QStringList{"01/01/1901", "01/02/1901", "01/03/1901", "01/04/1901",
                                                      "01/05/1901", "01/06/1901", "01/07/1901", "01/08/1901",
                                                      "01/09/1901", "01/10/1901", "01/11/1901", "01/12/1901"};
        // 1981 has no 29 February, so the year opens on the 28th, but the months after it return
        // to the 29th instead of keeping the shortened day.
        QTest::newRow("29/02/1980 age 1")
            << "29/02/1980" << 1 << 0 << 11 << "Surya"
            << QStringList{"Chandra", "Guru", "Rahu",  "Budha",   "Shukra", "Ketu",
                           "Shani",   "Kuja", "Surya", "Chandra", "Guru",   "Rahu"}
            << monthDates("28/02/1981",
                          {"29/03/1981", "29/04/1981", "29/05/1981", "29/06/1981", "29/07/1981", "29/08/1981",
                           "29/09/1981", "29/10/1981", "29/11/1981", "29/12/1981", "29/01/1982"});
        // 1984 is a leap year, so the opening date keeps its 29th. Sign 11 at age 4 gives 13 mod
        // 12 + 1, box 2.
        QTest::newRow("29/02/1980 age 4")
            << "29/02/1980" << 4 << 0 << 2 << "Rahu"
            << QStringList{"Budha",   "Shukra", "Ketu", "Shani", "Kuja",   "Surya",
                           "Chandra", "Guru",   "Rahu", "Budha", "Shukra", "Ketu"}
            << monthDates("29/02/1984",
                          {"29/03/1984", "29/04/1984", "29/05/1984", "29/06/1984", "29/07/1984", "29/08/1984",
                           "29/09/1984", "29/10/1984", "29/11/1984", "29/12/1984", "29/01/1985"});
    }

    void lords()
    {
        QFETCH(QString, birth);
        QFETCH(int, age);
        QFETCH(int, abbrev);
        QFETCH(int, box);
        QFETCH(QString, yearLord);
        QFETCH(QStringList, lords);
        QFETCH(QStringList, dates);
        Harness h;
        Form1State &s = h.start();
        // Set before compute(), which writes the captions in the form this value selects.
        s.decalageAbrege = abbrev;
        setBirth(s, birth, age);
        compute(s);

        for (int k = 1; k <= 12; ++k)
            QCOMPARE(s.Label_annee[k].caption, k == box ? yearLord : QString());
        QVERIFY(s.Label_annee[box].visible);
        QCOMPARE(s.texteSeigneurAn, yearLord);
        QCOMPARE(s.NumeroZodiac, box);
        QStringList shownLords, shownDates;
        for (int k = 0; k < 12; ++k) {
            const int b = boxFrom(box, k);
            QVERIFY(s.Label_mois[b].visible);
            shownLords << s.Label_mois[b].caption;
            shownDates << s.Label_MoisDate[b].caption;
            // tabSeigneurMois is numbered by month, the labels by box: when the year opens in box
            // 9, the fifth month is slot 5 of the table but label 1 on the chart.
            QCOMPARE(s.tabSeigneurMois[std::size_t(k + 1)], lords[k]);
        }
        QCOMPARE(shownLords, lords);
        QCOMPARE(shownDates, dates);

        // today (15/06/2025) is not in the viewed year: the first month is marked as the start
        QCOMPARE(s.palaisMois, box);
        QCOMPARE(s.Label_mois[box].fore, palette::qb(9));
        // The black date and the absence of bold set the opening month apart from a current month,
        // which is bold and kCurrent.
        for (int k = 1; k <= 12; ++k) {
            QCOMPARE(s.Label_MoisDate[k].fore, k == box ? QColor(Qt::black) : kGrey);
            QVERIFY(!s.Label_mois[k].bold);
        }
    }

    void currentMonth_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<int>("age");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("marked"); // date of the box marked as current; empty: none
        QTest::addColumn<bool>("startDateBlack");

        // For this birth, age 1 runs from 15/03/2025 to 15/03/2026. On 10 March the day has not
        // reached the 15th, so the month opened on 15 February is still current.
        QTest::newRow("day before the birth day") << "15/03/2024" << 1 << QDate(2026, 3, 10) << "15/02/2026" << true;
        // The closing anniversary still counts as part of the year. There is no thirteenth box, so
        // the mark goes back to the first one; a day later, in the next row, nothing is marked.
        QTest::newRow("last day of the year") << "15/03/2024" << 1 << QDate(2026, 3, 15) << "15/03/2025" << true;
        QTest::newRow("past the year") << "15/03/2024" << 1 << QDate(2026, 3, 16) << "" << true;
        // The one row where the opening date turns grey: today's day, 20, is past the birth day,
        // 15. Where it is lower, 10 against 15 or 30 against 31, the opening date stays black
        // beside the current month.
        QTest::newRow("mid year") << "15/03/2024" << 1 << QDate(2025, 6, 20) << "15/06/2025" << false;
        QTest::newRow("first day") << "15/03/2024" << 1 << QDate(2025, 3, 15) << "15/03/2025" << true;
        QTest::newRow("before the year") << "15/03/2024" << 1 << QDate(2025, 3, 14) << "" << true;
        // April has no 31st, and 30 is still below 31, so the month opened on 31/03/2025 remains
        // current to the end of April.
        QTest::newRow("birth day 31 on 30 April") << "31/01/2000" << 25 << QDate(2025, 4, 30) << "31/03/2025" << true;
    }

    void currentMonth()
    {
        QFETCH(QString, birth);
        QFETCH(int, age);
        QFETCH(QDate, today);
        QFETCH(QString, marked);
        QFETCH(bool, startDateBlack);
        Harness h;
        Form1State &s = h.start();
        // The clock must be moved before compute(), which picks the current month from it.
        h.clock.current = QDateTime(today, QTime(12, 0));
        setBirth(s, birth, age);
        compute(s);

        const int B = s.NumeroZodiac;
        // boldBox keeps the last bold box only, so the count is needed to show that no second
        // month is marked.
        int boldBox = 0, bolds = 0;
        for (int k = 1; k <= 12; ++k)
            if (s.Label_mois[k].bold) {
                boldBox = k;
                ++bolds;
            }
        if (marked.isEmpty()) {
            QCOMPARE(bolds, 0);
            // With no current month, palaisMois falls back to the box of the viewed age.
            QCOMPARE(s.palaisMois, B);
        } else {
            QCOMPARE(bolds, 1);
            QCOMPARE(s.Label_MoisDate[boldBox].caption, marked);
            QCOMPARE(s.Label_mois[boldBox].fore, kCurrent);
            QCOMPARE(s.Label_MoisDate[boldBox].fore, QColor(Qt::black));
            QCOMPARE(s.palaisMois, boldBox);
        }
        QCOMPARE(s.Label_MoisDate[B].fore, startDateBlack ? QColor(Qt::black) : kGrey);
    }

    // Only the box of the viewed age shows a lord of the year, after any earlier age.
    void oneYearLord()
    {
        // The birth has sign 9, so ages 5, 3 and 4 fall in boxes 1, 11 and 12. Each move changes
        // the box, and a lord left behind would show up as a second caption.
        Harness h;
        Form1State &s = h.start();
        setBirth(s, QStringLiteral("01/01/1900"), 5);
        compute(s);
        QCOMPARE(s.NumeroZodiac, 1);
        setBirth(s, QStringLiteral("01/01/1900"), 3);
        compute(s);
        for (int k = 1; k <= 12; ++k)
            QCOMPARE(!s.Label_annee[k].caption.isEmpty(), k == 11);

        // the abbreviation option recomputes without a chart reset: still one lord, in the same box
        s.themes->Mnu_abrege_Click();
        for (int k = 1; k <= 12; ++k)
            QCOMPARE(!s.Label_annee[k].caption.isEmpty(), k == 11);
        QCOMPARE(s.NumeroZodiac, 11);
        QCOMPARE(s.Label_annee[11].caption.size(), 2);
        QCOMPARE(s.Label_mois[11].caption.size(), 2);

        // the age bar moved (no recomputation), then the option: the lord of the new age only
        s.agesOfLife->setHScrollValue(4);
        s.themes->Mnu_abrege_Click();
        for (int k = 1; k <= 12; ++k)
            QCOMPARE(!s.Label_annee[k].caption.isEmpty(), k == 12);
        QCOMPARE(s.NumeroZodiac, 12);
    }

    void noLordWithoutChart()
    {
        Harness h;
        // Shares the harness's sv but skips start(), so there is no sign to count from. The step
        // must then leave the labels empty and numSeigneurAn at 0, as for a date with no sign.
        Form1State s(h.state->sv); // never started: no chart yet
        s.seigneur_annee();
        QCOMPARE(s.numSeigneurAn, 0);
        for (int k = 1; k <= 12; ++k)
            QVERIFY(s.Label_annee[k].caption.isEmpty());
    }

    // The dates go in with day 28 and come back with 29 wherever the month has one. Only February
    // of a common year keeps the 28th, which gives the opening date seen in lords_data for 1981.
    void fevrier29_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("result");
        QTest::newRow("February of a common year") << "28/02/1981"
                                                   << "28/02/1981";
        QTest::newRow("February of a leap year") << "28/02/1984"
                                                 << "29/02/1984";
        QTest::newRow("another month") << "28/03/1981"
                                       << "29/03/1981";
    }

    void fevrier29()
    {
        QFETCH(QString, date);
        QFETCH(QString, result);
        QCOMPARE(natal::fevrier29(date), result);
    }

    void weekday_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("weekday");
        QTest::addColumn<QString>("deity");
        QTest::addColumn<QColor>("back");
        QTest::addColumn<QColor>("fore");
        QTest::addColumn<int>("lord");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<bool>("julianOffered");

        // The first number reduces the day, 1+5 = 6; the second the whole date, 1+5+0+3+1+9+8+5 =
        // 32, then 3+2 = 5.
        QTest::newRow("15/03/1985") << "15/03/1985"
                                    << "Vendredi"
                                    << "Shukra 6" << QColor(Qt::white) << QColor(Qt::black) << 6
                                    << "Dinânka: 6  Purnânka: 5" << true;
        // The sum has to be reduced twice here: the digits make 46, then 10, then 1.
        QTest::newRow("09/09/1999") << "09/09/1999"
                                    << "Jeudi"
                                    << "Guru 3" << QColor(0xFF, 0xFF, 0x80) << QColor(Qt::black) << 3
                                    << "Dinânka: 9  Purnânka: 1" << true;
        // The first year in which the Julian option is not offered.
        QTest::newRow("01/01/2000") << "01/01/2000"
                                    << "Samedi"
                                    << "Shani 8" << QColor(Qt::black) << QColor(Qt::white) << 8
                                    << "Dinânka: 1  Purnânka: 4" << false;
        QTest::newRow("03/03/1985") << "03/03/1985"
                                    << "Dimanche"
                                    << "Surya 1" << QColor(0x80, 0, 0) << QColor(Qt::white) << 1
                                    << "Dinânka: 3  Purnânka: 2" << true;
    }

    void weekday()
    {
        QFETCH(QString, birth);
        QFETCH(QString, weekday);
        QFETCH(QString, deity);
        QFETCH(QColor, back);
        QFETCH(QColor, fore);
        QFETCH(int, lord);
        QFETCH(QString, numbers);
        QFETCH(bool, julianOffered);
        Harness h;
        Form1State &s = h.start();
        // Checked first, so that the ROUGE found further down is known to come from setBirth().
        QCOMPARE(s.HScroll_age.tag, QStringLiteral("VERT"));
        setBirth(s, birth); // runs the weekday
        QCOMPARE(s.Label_jourdeSemaine.caption, weekday);
        QCOMPARE(s.Label_divinite.caption, deity);
        QCOMPARE(s.Label_divinite.back, back);
        QCOMPARE(s.Label_divinite.fore, fore);
        QCOMPARE(s.NombreDivinite, lord);
        QCOMPARE(s.Label_dinanka_Purnanka.caption, numbers);
        // The text has two parts with a blank line between them, the second opening with this
        // mark; startupChart checks the mark that opens the first.
        QVERIFY(s.Text_jourdeSemaine.caption.contains(QStringLiteral("\r\n\r\n(>_<) ")));
        QCOMPARE(s.texteJourSemaine, s.Text_jourdeSemaine.caption);
        QCOMPARE(s.Mnu_Julien.enabled, julianOffered);
        QCOMPARE(s.HScroll_age.tag, QStringLiteral("ROUGE"));

        // every call marks the cycles stale, even for the same date
        s.change_couleurAge(QStringLiteral("vert"));
        s.trouverJourdeSemaine();
        QCOMPARE(s.HScroll_age.tag, QStringLiteral("ROUGE"));
        QCOMPARE(s.Label_jourdeSemaine.caption, weekday);
    }
};

QTEST_GUILESS_MAIN(TestChartLords)
#include "test_chart_lords.moc"
