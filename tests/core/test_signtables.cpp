/*
 * Checks the sun-sign lookup against dates and codes written out here and against a second
 * containment rule built on QDate. One test walks through the days from 1600 to 2199; the
 * data-driven tests pin exact codes and degrees for 1900 to 1999, and the last ones check the
 * other tables by sample dates and by drift. Signs are numbered 1 to 12, and the table is chosen
 * by the year of the date itself. The tests share no changing state, so their order does not
 * matter.
 */
#include "chart/signtables.h"

#include <QDate>
#include <QTest>

using signtables::kSpanCount;
using signtables::kSpans;
using signtables::SignRange;

class TestSignTables : public QObject
{
    Q_OBJECT

private:
    // Containment worked out with QDate, independently of the lookup's own comparison.
    static bool contains(const SignRange &r, int sign, const QDate &d)
    {
        const int y = d.year();
        // Sign 9 runs from December into January, so within one calendar year it is two pieces: in
        // 1925, 14/12 to 31/12 and 01/01 to 11/01. A plain first-to-last comparison would match no
        // day.
        if (sign == 9)
            return (d >= QDate(y, r.firstMonth, r.firstDay) && d <= QDate(y, 12, 31))
                   || (d >= QDate(y, 1, 1) && d <= QDate(y, r.lastMonth, r.lastDay));
        return d >= QDate(y, r.firstMonth, r.firstDay) && d <= QDate(y, r.lastMonth, r.lastDay);
    }

private slots:
    void spansCoverTheYears()
    {
        QCOMPARE(kSpanCount, 12);
        for (int i = 0; i < kSpanCount; ++i) {
            QCOMPARE(kSpans[i].firstYear, 1600 + 50 * i);
            QCOMPARE(kSpans[i].lastYear, 1649 + 50 * i);
        }
        // Years on both sides of a table edge are included: 1649 gives 1649 - 49 = 1600, while
        // 1650 gives 1650 - 0.
        for (int y : {1600, 1649, 1650, 1925, 1999, 2000, 2026, 2199})
            QCOMPARE(signtables::spanFor(y)->firstYear, y - (y - 1600) % 50);
    }

    void everyDayHasExactlyOneSign()
    {
        for (int y = 1600; y <= 2199; ++y) {
            const signtables::Span *span = signtables::spanFor(y);
            QVERIFY(span);
            // Stepping by real days takes in 29 February of leap years.
            for (QDate d(y, 1, 1); d.year() == y; d = d.addDays(1)) {
                int owners = 0, owner = 0;
                for (int s = 1; s <= 12; ++s)
                    if (contains(span->sign[s], s, d))
                        ++owners, owner = s;
                // Zero owners means a gap between signs, two an overlap. QFAIL leaves the test, so
                // below this point owner is the one matching sign.
                if (owners != 1)
                    QFAIL(qPrintable(QStringLiteral("%1: %2 signs").arg(d.toString(u"dd/MM/yyyy")).arg(owners)));
                const auto found = signtables::sunSign(d.day(), d.month(), y);
                QVERIFY(found);
                QCOMPARE(found->sign, owner);
                QVERIFY2(found->degree >= 0 && found->degree <= 29, qPrintable(d.toString(u"dd/MM/yyyy")));
                const SignRange &r = span->sign[owner];
                if (d.day() == r.firstDay && d.month() == r.firstMonth)
                    QCOMPARE(found->degree, 0);
                if (d.day() == r.lastDay && d.month() == r.lastMonth)
                    QCOMPARE(found->degree, 29);
            }
        }
    }

    void referenceSpans_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("sign");
        QTest::addColumn<QString>("code");
        // A code is first day, first month, last day and last month, two digits each: 12041205 is
        // 12/04 to 12/05, and the next sign starts on 13/05. Sign s sits at index s - 1.
        const char *first[] = {"12041205", "13051206", "13061307", "14071408", "15081409", "15091410",
                               "15101311", "14111312", "14121101", "12011002", "11021103", "12031104"};
        const char *second[] = {"13041205", "13051306", "14061407", "15071408", "15081409", "15091510",
                                "16101411", "15111412", "15121201", "13011002", "11021203", "13031204"};
        for (int s = 1; s <= 12; ++s) {
            QTest::addRow("1900-1949 sign %d", s) << 1900 << s << QString::fromLatin1(first[s - 1]);
            QTest::addRow("1950-1999 sign %d", s) << 1950 << s << QString::fromLatin1(second[s - 1]);
        }
    }

    void referenceSpans()
    {
        QFETCH(int, year);
        QFETCH(int, sign);
        QFETCH(QString, code);
        // Tries the first and the last year of the table, such as 1900 and 1949, to catch an edge
        // that is off by one.
        for (int y : {year, year + 49}) {
            const signtables::Span *span = signtables::spanFor(y);
            QVERIFY(span);
            QCOMPARE(span->firstYear, year);
            QCOMPARE(span->lastYear, year + 49);
            QCOMPARE(signtables::codeSigne(span->sign[sign]), code);
        }
    }

    void signAndDegree_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("sign");
        QTest::addColumn<int>("degree");
        QTest::addColumn<QString>("code");
        // This sign began in December 1899, yet the expected code is the one of the 1900 table.
        QTest::newRow("01/01/1900") << "01/01/1900" << 9 << 19 << "14121101";
        QTest::newRow("12/04/1925") << "12/04/1925" << 1 << 0 << "12041205";
        QTest::newRow("11/04/1925") << "11/04/1925" << 12 << 29 << "12031104";
        QTest::newRow("12/04/1949") << "12/04/1949" << 1 << 0 << "12041205";
        // One year after the row above, the 1950 table starts sign 1 on 13/04, so 12/04 is now the
        // last day of sign 12.
        QTest::newRow("12/04/1950") << "12/04/1950" << 12 << 29 << "13031204";
        QTest::newRow("31/12/1930") << "31/12/1930" << 9 << 17 << "14121101";
        // Degree 18 is skipped at the turn of the year: December counts from the start, 31 - 14 =
        // 17, and January back from the end, 29 - (11 - 1) = 19.
        QTest::newRow("01/01/1931") << "01/01/1931" << 9 << 19 << "14121101";
        QTest::newRow("30/04/1925") << "30/04/1925" << 1 << 18 << "12041205";
        // Here a degree repeats, as this sign has 31 days for 30 degrees: 30 - 12 = 18 from the
        // start, then 29 - (12 - 1) = 18 from the end.
        QTest::newRow("01/05/1925") << "01/05/1925" << 1 << 18 << "12041205";
        QTest::newRow("29/02/1952") << "29/02/1952" << 11 << 18 << "11021203";
        QTest::newRow("12/05/1925 last day") << "12/05/1925" << 1 << 29 << "12041205";
        QTest::newRow("14/12/1949 Dec start") << "14/12/1949" << 9 << 0 << "14121101";
        QTest::newRow("12/01/1999 Jan end") << "12/01/1999" << 9 << 29 << "15121201";
    }

    void signAndDegree()
    {
        QFETCH(QString, date);
        QFETCH(int, sign);
        QFETCH(int, degree);
        QFETCH(QString, code);
        const QDate d = QDate::fromString(date, u"dd/MM/yyyy");
        const auto found = signtables::sunSign(d.day(), d.month(), d.year());
        QVERIFY(found);
        QCOMPARE(found->sign, sign);
        QCOMPARE(found->degree, degree);
        QCOMPARE(found->codeSigne, code);
        const auto viaDate = signtables::sunSign(d);
        QVERIFY(viaDate);
        QCOMPARE(viaDate->sign, sign);
        QCOMPARE(viaDate->degree, degree);
    }

    void nothingWithoutTableOrDay_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::newRow("1599") << 31 << 12 << 1599;
        QTest::newRow("2200") << 1 << 1 << 2200;
        QTest::newRow("year 0") << 1 << 1 << 0;
        QTest::newRow("negative") << 15 << 6 << -1925;
        // 1900 has a table, so the refusal has to come from the day check: a year divisible by 100
        // but not by 400 has no 29 February.
        QTest::newRow("29/02/1900 not leap") << 29 << 2 << 1900;
        QTest::newRow("31/04") << 31 << 4 << 1925;
        QTest::newRow("day 0") << 0 << 1 << 1925;
        QTest::newRow("month 13") << 1 << 13 << 1925;
    }

    void nothingWithoutTableOrDay()
    {
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, year);
        QVERIFY(!signtables::sunSign(day, month, year));
        if (year < 1600 || year > 2199)
            QVERIFY(!signtables::spanFor(year));
        QVERIFY(!signtables::sunSign(QDate()));
    }

    // Computed spans follow the sidereal sun: the 28th of each month lies well inside one sign
    // (the one that began around the middle of that month), and the boundaries drift later with
    // precession, about one day every 70 years.
    void computedSpansFollowTheSun()
    {
        // April gives (4 + 8) % 12 + 1 = 1, December 20 % 12 + 1 = 9 and January 9 + 1 = 10.
        for (int y = 1600; y <= 2199; ++y)
            for (int m = 1; m <= 12; ++m)
                QCOMPARE(signtables::sunSign(28, m, y)->sign, (m + 8) % 12 + 1);
        const signtables::Span &earliest = kSpans[0], &latest = kSpans[kSpanCount - 1];
        for (int s = 1; s <= 12; ++s) {
            // Both starts are placed in the same non-leap year, so their distance depends on day
            // and month alone.
            const QDate a(2001, earliest.sign[s].firstMonth, earliest.sign[s].firstDay);
            const QDate b(2001, latest.sign[s].firstMonth, latest.sign[s].firstDay);
            const qint64 drift = a.daysTo(b);
            // The two tables start 550 years apart, and 550 / 70 is nearly 8 days; 6 to 10 leaves
            // room for rounding to whole days.
            QVERIFY2(drift >= 6 && drift <= 10, qPrintable(QStringLiteral("sign %1: %2 days").arg(s).arg(drift)));
        }
    }

    void computedSpanRows_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("sign");
        QTest::newRow("10/05/2026") << "10/05/2026" << 1;
        QTest::newRow("16/05/2026") << "16/05/2026" << 2;
        QTest::newRow("28/05/2026") << "28/05/2026" << 2;
        QTest::newRow("20/12/2025") << "20/12/2025" << 9;
        QTest::newRow("20/01/2026") << "20/01/2026" << 10;
        QTest::newRow("20/07/1610") << "20/07/1610" << 4;
        QTest::newRow("02/04/1610") << "02/04/1610" << 12;
        QTest::newRow("25/04/2190") << "25/04/2190" << 1;
        QTest::newRow("10/04/2190") << "10/04/2190" << 12;
    }

    void computedSpanRows()
    {
        QFETCH(QString, date);
        QFETCH(int, sign);
        const auto found = signtables::sunSign(QDate::fromString(date, u"dd/MM/yyyy"));
        QVERIFY(found);
        QCOMPARE(found->sign, sign);
    }
};

QTEST_GUILESS_MAIN(TestSignTables)
#include "test_signtables.moc"
