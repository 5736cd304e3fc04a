/*
 * Checks the rules that fill a ring of twelve boxes with a planet period and its dates, pick the
 * box of the sub-period running on a given day, place the Tri Deva markers and build five palace
 * captions. Ring tests go from a birth date through ringFor to ringRule, and the resulting dates
 * are then fed to currentSubPeriodBox. The Tri Deva and caption rules are called directly with
 * handmade texts. Box arrays are indexed by box number, 1 to 12, so slot 0 stays spare. The
 * current day is passed in as an argument, which keeps the results independent of the clock.
 */
#include "chart/dates.h"
#include "cycles/ring.h"

#include "chart/natal.h"

#include "chart/tables.h"

#include <QtTest>

using namespace cycles;

namespace {

// The rules receive the naming function as an argument, so one rule can be checked with both long
// and short planet texts.
const LordCaption fullNames = [](int lord) { return lordName(lord); };
const LordCaption abbreviations = [](int lord) { return lordAbbrev(lord); };

// The ring for a birth "dd/mm/yyyy", as the chain feeds it: the consultant's start-date table
// and the start of the viewed year (birth + age years).
RingResult ringFor(const QString &DateNaiss, int column, int num_Zodiac, int age, const LordCaption &names = fullNames)
{
    // The parse result is dereferenced at once, so DateNaiss must be a readable date; tests of
    // unreadable dates call ringRule directly instead.
    const QDate birth = *dates::parse(DateNaiss);
    // left(5) keeps the "dd/mm" part, so "15/05/1980" gives "15/05" and the year is passed
    // separately.
    const StartDateTable table = makeStartDateTable(DateNaiss.left(5), birth.year(), column);
    // Adding years to a 29 February birth can land in a common year: birth 29/02/1992 at age 10 is
    // viewed from 28/02/2002.
    const QString viewed = dates::format(dates::addYears(birth, age));
    return ringRule(age, num_Zodiac, column, table, viewed, DateNaiss, names);
}

// Colour flags with just the ring's start box set. The braces clear the other slots to false, and
// box must lie within 0 to 12 to stay inside the array.
std::array<bool, 13> startColour(int box)
{
    std::array<bool, 13> a{};
    a[box] = true;
    return a;
}

} // namespace

// Qt Test runs the private slots as tests and finds a test's rows by the _data suffix, so a test
// and its data slot must be renamed together. Slots without such a partner run once.
class TestRing : public QObject
{
    Q_OBJECT

private slots:
    void ring_data();
    void ring();
    void abbreviated();
    void outOfRange();
    void baseChoice();
    void unreadableBase();
    void fevrier29_data();
    void fevrier29();
    void currentSubPeriod_data();
    void currentSubPeriod();
    void currentSubPeriodNoDate();
    void triDeva_data();
    void triDeva();
    void triDevaKeepsOlderEntry();
    void anchors();
    void palaisDuDestin_data();
    void palaisDuDestin();
};

// The expected start box is num_Zodiac plus the period's first age minus one, wrapped to 1..12.
// Age 40 with num_Zodiac 5 lies in a period that began at age 36: 5 + 36 - 1 = 40, which wraps to
// box 4. The column decides which planet opens the 35-year round. Twelve boxes share the whole
// period, so a period of n years moves n months from box to box.
void TestRing::ring_data()
{
    QTest::addColumn<QString>("DateNaiss");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("num_Zodiac");
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("numPalais");
    QTest::addColumn<QString>("planet");
    QTest::addColumn<int>("numPlaneteDasha");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QStringList>("datesFromP"); // in ring order from box numPalais

    // Shared by ages 1 and 2, because both fall in the same three-year period and must give the
    // same ring. Three years over twelve boxes makes three months a box.
    const QStringList shukra1900 = {"01/01/1901", "01/04/1901", "01/07/1901", "01/10/1901", "01/01/1902", "01/04/1902",
                                    "01/07/1902", "01/10/1902", "01/01/1903", "01/04/1903", "01/07/1903", "01/10/1903"};
    QTest::newRow("default consultant, age 1")
        << "01/01/1900" << 3 << 9 << 1 << 9 << "Shukra" << 6 << "01/01/1901" << shukra1900;
    QTest::newRow("default consultant, age 2: base from the table")
        << "01/01/1900" << 3 << 9 << 2 << 9 << "Shukra" << 6 << "01/01/1901" << shukra1900;

    QTest::newRow("Surya round, age 1") << "15/05/1980" << 1 << 2 << 1 << 2 << "Surya" << 1 << "15/05/1981"
                                        << QStringList{"15/05/1981", "15/07/1981", "15/09/1981", "15/11/1981",
                                                       "15/01/1982", "15/03/1982", "15/05/1982", "15/07/1982",
                                                       "15/09/1982", "15/11/1982", "15/01/1983", "15/03/1983"};
    // A one-year period gives one month a box. It begins at age 3, so the start box is 2 + 3 - 1 =
    // 4.
    QTest::newRow("Surya round, age 3: Chandra month by month")
        << "15/05/1980" << 1 << 2 << 3 << 4 << "Chandra" << 2 << "15/05/1983"
        << QStringList{"15/05/1983", "15/06/1983", "15/07/1983", "15/08/1983", "15/09/1983", "15/10/1983",
                       "15/11/1983", "15/12/1983", "15/01/1984", "15/02/1984", "15/03/1984", "15/04/1984"};
    // Age 10 is inside a six-year period that began at age 7, so dates count from 1980 + 7 = 1987
    // and not from the viewed year 1990.
    QTest::newRow("Surya round, age 10: Kuja from 7")
        << "15/05/1980" << 1 << 2 << 10 << 8 << "Kuja" << 9 << "15/05/1987"
        << QStringList{"15/05/1987", "15/11/1987", "15/05/1988", "15/11/1988", "15/05/1989", "15/11/1989",
                       "15/05/1990", "15/11/1990", "15/05/1991", "15/11/1991", "15/05/1992", "15/11/1992"};
    // Age 36 opens the second round with the same planet as age 1. The box does not restart with
    // the round: 2 + 36 - 1 = 37 wraps to box 1, not back to box 2.
    QTest::newRow("Surya round, age 36: second round")
        << "15/05/1980" << 1 << 2 << 36 << 1 << "Surya" << 1 << "15/05/2016"
        << QStringList{"15/05/2016", "15/07/2016", "15/09/2016", "15/11/2016", "15/01/2017", "15/03/2017",
                       "15/05/2017", "15/07/2017", "15/09/2017", "15/11/2017", "15/01/2018", "15/03/2018"};
    QTest::newRow("Surya round, age 30, palace 1 in box 5")
        << "15/05/1980" << 1 << 5 << 30 << 10 << "Guru" << 3 << "15/05/2010"
        << QStringList{"15/05/2010", "15/11/2010", "15/05/2011", "15/11/2011", "15/05/2012", "15/11/2012",
                       "15/05/2013", "15/11/2013", "15/05/2014", "15/11/2014", "15/05/2015", "15/11/2015"};
    QTest::newRow("Rahu round, age 40") << "15/06/1950" << 7 << 5 << 40 << 4 << "Rahu" << 4 << "15/06/1986"
                                        << QStringList{"15/06/1986", "15/12/1986", "15/06/1987", "15/12/1987",
                                                       "15/06/1988", "15/12/1988", "15/06/1989", "15/12/1989",
                                                       "15/06/1990", "15/12/1990", "15/06/1991", "15/12/1991"};
    QTest::newRow("P = 12: box 12 first")
        << "10/10/2000" << 1 << 12 << 1 << 12 << "Surya" << 1 << "10/10/2001"
        << QStringList{"10/10/2001", "10/12/2001", "10/02/2002", "10/04/2002", "10/06/2002", "10/08/2002",
                       "10/10/2002", "10/12/2002", "10/02/2003", "10/04/2003", "10/06/2003", "10/08/2003"};
    // The highest accepted age, the last year of the tenth round (10 x 35). The start box is 9 +
    // 350 - 1 = 358, which wraps to 10.
    QTest::newRow("Shukra round, age 350: Chandra of round 10")
        << "01/01/1900" << 3 << 9 << 350 << 10 << "Chandra" << 2 << "01/01/2250"
        << QStringList{"01/01/2250", "01/02/2250", "01/03/2250", "01/04/2250", "01/05/2250", "01/06/2250",
                       "01/07/2250", "01/08/2250", "01/09/2250", "01/10/2250", "01/11/2250", "01/12/2250"};
    // Month ends are clamped from the base date, not from the previous box. Stepping on from
    // 28/02/1995 would give 28/05/1995, while the expected date is back on 31/05/1995.
    QTest::newRow("born on the 31st, 3-year period")
        << "31/05/1990" << 1 << 1 << 4 << 4 << "Shukra" << 6 << "31/05/1994"
        << QStringList{"31/05/1994", "31/08/1994", "30/11/1994", "28/02/1995", "31/05/1995", "31/08/1995",
                       "30/11/1995", "29/02/1996", "31/05/1996", "31/08/1996", "30/11/1996", "28/02/1997"};

    // Born on 29 February.
    QTest::newRow("29/02/1960, Surya round, age 2")
        << "29/02/1960" << 1 << 3 << 2 << 3 << "Surya" << 1 << "28/02/1961"
        << QStringList{"28/02/1961", "29/04/1961", "29/06/1961", "29/08/1961", "29/10/1961", "29/12/1961",
                       "28/02/1962", "29/04/1962", "29/06/1962", "29/08/1962", "29/10/1962", "29/12/1962"};
    // The base stays 28/02/1996 while the first box shows 29/02/1996: the move to the 29th applies
    // to the box dates and leaves dateAnneeDefile as it was.
    QTest::newRow("29/02/1992, Shukra round, age 5: Kuja from 4")
        << "29/02/1992" << 3 << 1 << 5 << 4 << "Kuja" << 9 << "28/02/1996"
        << QStringList{"29/02/1996", "29/08/1996", "28/02/1997", "29/08/1997", "28/02/1998", "29/08/1998",
                       "28/02/1999", "29/08/1999", "29/02/2000", "29/08/2000", "28/02/2001", "29/08/2001"};
    // Both ages 10 and 11 must give these dates, although the first counts from the viewed year's
    // start and the second from the table entry.
    const QStringList budha2002 = {"28/02/2002", "29/04/2002", "29/06/2002", "29/08/2002", "29/10/2002", "29/12/2002",
                                   "28/02/2003", "29/04/2003", "29/06/2003", "29/08/2003", "29/10/2003", "29/12/2003"};
    QTest::newRow("29/02/1992, Shukra round, age 10: the viewed year's start")
        << "29/02/1992" << 3 << 1 << 10 << 10 << "Budha" << 5 << "28/02/2002" << budha2002;
    QTest::newRow("29/02/1992, Shukra round, age 11: the table's 29/02/2002")
        << "29/02/1992" << 3 << 1 << 11 << 10 << "Budha" << 5 << "28/02/2002" << budha2002;
}

void TestRing::ring()
{
    QFETCH(QString, DateNaiss);
    QFETCH(int, column);
    QFETCH(int, num_Zodiac);
    QFETCH(int, age);
    QFETCH(QStringList, datesFromP);

    // The fetched columns drive the call; the remaining ones are read by QTEST, which compares
    // with the column of that name in the current row.
    const RingResult r = ringFor(DateNaiss, column, num_Zodiac, age);
    QVERIFY(r.ran);
    QTEST(r.numPalais, "numPalais");
    QTEST(r.numPlaneteDasha, "numPlaneteDasha");
    QTEST(r.dateAnneeDefile, "base");
    // The offset covers the whole period in months, so a three-year period gives 36, and one box
    // is a twelfth of that.
    QCOMPARE(r.decalageMois, 12 * r.period.length);
    QFETCH(QString, planet);
    for (int box = 1; box <= 12; ++box)
        QCOMPARE(r.Label_Dasha[box], planet);
    // The expected dates are listed from the start box, so the index wraps past 12: with numPalais
    // 9, i = 4 gives (9 - 1 + 4) % 12 + 1 = box 1.
    for (int i = 0; i < 12; ++i)
        QCOMPARE(r.Label_DashaDate[(r.numPalais - 1 + i) % 12 + 1], datesFromP[i]);
    QVERIFY(r.Label_Dasha[0].isEmpty() && r.Label_DashaDate[0].isEmpty());
}

// Age 5 falls in the Kuja period of ages 4 to 9, so the short naming function must reach the boxes
// as "Ku".
void TestRing::abbreviated()
{
    const RingResult r = ringFor(QStringLiteral("01/01/1900"), 3, 9, 5, abbreviations);
    for (int box = 1; box <= 12; ++box)
        QCOMPARE(r.Label_Dasha[box], QStringLiteral("Ku"));
}

// Refusal is reported through the ran flag. Ages 0 and 351 sit just outside the accepted 1 to 350,
// and a column of 0 is refused even with a valid age.
void TestRing::outOfRange()
{
    const StartDateTable table = makeStartDateTable(QStringLiteral("01/01"), 1900, 3);
    for (int age : {0, 351, -4})
        QVERIFY(!ringRule(age, 9, 3, table, QStringLiteral("01/01/1900"), QStringLiteral("01/01/1900"), fullNames).ran);
    QVERIFY(!ringRule(1, 9, 0, table, QStringLiteral("01/01/1901"), QStringLiteral("01/01/1900"), fullNames).ran);
}

void TestRing::baseChoice()
{
    // The viewed year that begins the period counts from the dispatcher's date, any other year
    // from the period's table entry.
    StartDateTable table = makeStartDateTable(QStringLiteral("01/01"), 1900, 3);
    // The entry read for the period starting at age 4 is moved away from 1 January, so the two
    // possible sources of the base date give different results.
    table[11] = QStringLiteral("15/01/1904");
    const QString naiss = QStringLiteral("01/01/1900");
    // Age 4 is the period's first year, so 02/01/1904 from the argument wins over the table's
    // 15/01/1904. The start box is 9 + 4 - 1 = 12.
    const RingResult first = ringRule(4, 9, 3, table, QStringLiteral("02/01/1904"), naiss, fullNames);
    QCOMPARE(first.dateAnneeDefile, QStringLiteral("02/01/1904"));
    QCOMPARE(first.Label_DashaDate[12], QStringLiteral("02/01/1904"));
    // Age 5 is the period's second year, so the table entry wins. Box 1 follows start box 12 and
    // is one six-month step later: 15/01/1904 becomes 15/07/1904.
    const RingResult later = ringRule(5, 9, 3, table, QStringLiteral("01/01/1905"), naiss, fullNames);
    QCOMPARE(later.dateAnneeDefile, QStringLiteral("15/01/1904"));
    QCOMPARE(later.Label_DashaDate[1], QStringLiteral("15/07/1904"));
}

void TestRing::unreadableBase()
{
    // A table never filled: the boxes get the planet but no date, and nothing throws.
    const StartDateTable empty;
    // Age 2 matters here: it is not the first year of its period, so the base has to come from the
    // empty table. At age 1 the viewed date would be used and the boxes would be dated.
    const RingResult r =
        ringRule(2, 9, 3, empty, QStringLiteral("01/01/1902"), QStringLiteral("01/01/1900"), fullNames);
    QVERIFY(r.ran);
    QCOMPARE(r.Label_Dasha[5], QStringLiteral("Shukra"));
    for (int box = 1; box <= 12; ++box)
        QVERIFY(r.Label_DashaDate[box].isEmpty());
}

// The day moves from 28 to 29 wherever the month has a 29th. The century rows pin the Gregorian
// rule: 1900 is divisible by 100 but not by 400 and stays common, while 2000 is leap.
void TestRing::fevrier29_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("February, common year") << "28/02/1961"
                                           << "28/02/1961";
    QTest::newRow("February, leap year") << "28/02/1964"
                                         << "29/02/1964";
    QTest::newRow("February 1900 is common") << "28/02/1900"
                                             << "28/02/1900";
    QTest::newRow("February 2000 is leap") << "28/02/2000"
                                           << "29/02/2000";
    QTest::newRow("another month") << "28/04/1961"
                                   << "29/04/1961";
}

void TestRing::fevrier29()
{
    QFETCH(QString, in);
    QTEST(natal::fevrier29(in), "out");
}

void TestRing::currentSubPeriod_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("numPalais"); // -1: the ring's own
    QTest::addColumn<int>("marked");    // 0: nothing

    // Default consultant (palace 1 in box 9, Shukra round): Kuja period of ages 4..9, which
    // starts in box 12 on 01/01/1904; box 12 + i holds 01/01/1904 + 6i months.
    QTest::newRow("8 months into the year") << 7 << QDate(1907, 9, 1) << -1 << 7;
    QTest::newRow("on a sub-period's first day") << 7 << QDate(1907, 7, 1) << -1 << 7;
    QTest::newRow("the day before it") << 7 << QDate(1907, 6, 30) << -1 << 6;
    QTest::newRow("first day of the year") << 7 << QDate(1907, 1, 1) << -1 << 6;
    // By date alone this day belongs to box 5, begun on 01/07/1906. Outside the viewed year the
    // mark falls back to the box holding that year's start, box 6.
    QTest::newRow("before the year") << 7 << QDate(1906, 12, 31) << -1 << 6;
    // The limit is 366 days after the viewed start whatever the year's length. 02/01/1908 is still
    // inside and reaches box 8, begun on 01/01/1908; one day later the mark falls back to box 6.
    QTest::newRow("366 days after a 365-day year") << 7 << QDate(1908, 1, 2) << -1 << 8;
    QTest::newRow("367 days after") << 7 << QDate(1908, 1, 3) << -1 << 6;
    // The fallback box would be the start box itself, which already carries the start colour, so
    // no mark is expected.
    QTest::newRow("a year away, first year of the period") << 4 << QDate(2025, 6, 15) << -1 << 0;
    QTest::newRow("first day of the period: nothing") << 4 << QDate(1904, 1, 1) << -1 << 0;
    QTest::newRow("start box marked within its year") << 4 << QDate(1904, 2, 15) << -1 << 12;
    // Box 11 starts last, on 01/07/1909, and no later box stops the search, so the mark must wrap
    // to the box just before start box 12.
    QTest::newRow("all begun: the box before the start box") << 9 << QDate(1909, 10, 1) << -1 << 11;
    QTest::newRow("numPalais 0 read as 12") << 9 << QDate(1909, 10, 1) << 0 << 11;
    // Chandra at 35, one month a box from box 7.
    QTest::newRow("one-year period, end of March") << 35 << QDate(1935, 3, 31) << -1 << 9;
    QTest::newRow("one-year period, 1 April") << 35 << QDate(1935, 4, 1) << -1 << 10;
}

void TestRing::currentSubPeriod()
{
    QFETCH(int, age);
    QFETCH(QDate, today);
    QFETCH(int, numPalais);
    QFETCH(int, marked);
    const RingResult r = ringFor(QStringLiteral("01/01/1900"), 3, 9, age);
    // The birth is 01/01/1900, so the viewed year starts on 1 January of 1900 + age, as it does
    // inside ringFor.
    const QString viewed = QStringLiteral("01/01/%1").arg(1900 + age);
    // A negative numPalais means the ring's own start box. The 0 row passes its value through
    // unchanged, while the colour flags still use the real start box.
    const std::optional<int> box = currentSubPeriodBox(numPalais < 0 ? r.numPalais : numPalais, r.Label_DashaDate,
                                                       viewed, today, startColour(r.numPalais));
    // Boxes are numbered from 1, so 0 can stand for an empty result.
    QCOMPARE(box.value_or(0), marked);
}

// Two ways to get no box: an empty viewed date, and blank box dates with a day far outside the
// viewed year, where the fallback finds no box to match.
void TestRing::currentSubPeriodNoDate()
{
    const RingResult r = ringFor(QStringLiteral("01/01/1900"), 3, 9, 7);
    QVERIFY(
        !currentSubPeriodBox(r.numPalais, r.Label_DashaDate, QString(), QDate(1907, 9, 1), startColour(r.numPalais)));
    // No box on the start of the viewed year.
    QVERIFY(!currentSubPeriodBox(r.numPalais, BoxTexts{}, QStringLiteral("01/01/1907"), QDate(2025, 1, 1),
                                 startColour(r.numPalais)));
}

// The nine planets repeat in order round twelve boxes, so the lord of box 3 returns nine boxes
// later in box 12. Type "T" goes with pictures 4 and 5, type "C" with pictures 1 and 2, in the
// order the boxes are found.
void TestRing::triDeva_data()
{
    QTest::addColumn<QString>("yearLord");
    QTest::addColumn<QString>("grandCycleLord");
    QTest::addColumn<QStringList>("fromBox3"); // month lords of boxes 3..12, 1, 2
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("boxes");
    QTest::addColumn<QList<int>>("pictures");

    const QStringList fromShani = {"Shani", "Kuja",   "Surya", "Chandra", "Guru", "Rahu",
                                   "Budha", "Shukra", "Ketu",  "Shani",   "Kuja", "Surya"};
    const QStringList fromGuru = {"Guru", "Rahu",  "Budha",   "Shukra", "Ketu", "Shani",
                                  "Kuja", "Surya", "Chandra", "Guru",   "Rahu", "Budha"};
    const QStringList fromGuruShort = {"Gu", "Ra", "Bu", "Sk", "Ke", "Sa", "Ku", "Su", "Ca", "Gu", "Ra", "Bu"};

    QTest::newRow("Shani three times: red")
        << "Shani"
        << "Shani" << fromShani << "T" << 2 << QList<int>{3, 12} << QList<int>{4, 5};
    QTest::newRow("Guru three times: green") << "Guru"
                                             << "Guru" << fromGuru << "C" << 2 << QList<int>{3, 12} << QList<int>{1, 2};
    QTest::newRow("abbreviated Guru") << "Gu"
                                      << "Gu" << fromGuruShort << "C" << 2 << QList<int>{3, 12} << QList<int>{1, 2};
    QTest::newRow("case ignored") << "GURU"
                                  << "guru" << fromGuru << "C" << 2 << QList<int>{3, 12} << QList<int>{1, 2};
    // Count and boxes follow the grand cycle lord, even when the year lord differs: Shani is found
    // twice here, Rahu would be found once. The differing year lord leaves the type empty and
    // suppresses the markers.
    QTest::newRow("year lord differs") << "Rahu"
                                       << "Shani" << fromShani << "" << 2 << QList<int>{3, 12} << QList<int>{};
    // Shukra is at index 7 of the list, which is box (2 + 7) % 12 + 1 = 10.
    QTest::newRow("Shukra once: one marker") << "Shukra"
                                             << "Shukra" << fromShani << "C" << 1 << QList<int>{10} << QList<int>{1};
}

void TestRing::triDeva()
{
    QFETCH(QString, yearLord);
    QFETCH(QString, grandCycleLord);
    QFETCH(QStringList, fromBox3);
    QFETCH(QList<int>, boxes);
    QFETCH(QList<int>, pictures);

    BoxTexts months;
    // The list starts at box 3: i = 0 fills box 3, i = 9 box 12 and i = 10 box 1.
    for (int i = 0; i < 12; ++i)
        months[(2 + i) % 12 + 1] = fromBox3[i];
    // The last argument holds the earlier pair of boxes. 7 and 8 appear in none of the expected
    // results, so a leftover entry cannot pass for a found one.
    const TriDevaResult r = triDevaRule(yearLord, grandCycleLord, months, {7, 8});
    QTEST(r.typeTriDeva, "type");
    QTEST(r.nbrTriDeva, "count");
    // The loop stops at the number of expected boxes, since with a single hit the second entry
    // keeps its earlier value.
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(r.palaisTriDeva[i], boxes[i]);
    QCOMPARE(int(r.markers.size()), pictures.size());
    for (int i = 0; i < pictures.size(); ++i) {
        QCOMPARE(r.markers[i].picture, pictures[i]);
        QCOMPARE(r.markers[i].box, boxes[i]);
        // Positions are compared with the same anchor tables the rule is expected to use, so a
        // wrong table value would go unnoticed here; anchors() pins several of them as plain
        // numbers.
        QCOMPARE(r.markers[i].x, palaceAnchorXTwips[boxes[i]]);
        QCOMPARE(r.markers[i].y, palaceAnchorYTwips[boxes[i]]);
    }
}

// One hit replaces the first entry and leaves the second alone: {3, 12} becomes {7, 12}. Readers
// of palaisTriDeva must therefore go by nbrTriDeva, here 1, to know how many entries are current.
void TestRing::triDevaKeepsOlderEntry()
{
    BoxTexts months;
    const char *from1[] = {"Surya", "Chandra", "Guru", "Rahu",  "Budha",   "Shukra",
                           "Ketu",  "Shani",   "Kuja", "Surya", "Chandra", "Guru"};
    for (int b = 1; b <= 12; ++b)
        months[b] = QString::fromLatin1(from1[b - 1]);
    const TriDevaResult r = triDevaRule(QStringLiteral("Ketu"), QStringLiteral("Ketu"), months, {3, 12});
    QCOMPARE(r.typeTriDeva, QStringLiteral("T"));
    QCOMPARE(r.nbrTriDeva, 1);
    QCOMPARE(r.palaisTriDeva[0], 7);
    QCOMPARE(r.palaisTriDeva[1], 12); // the older second entry
    QCOMPARE(int(r.markers.size()), 1);
    QCOMPARE(r.markers[0].picture, 4);
    QCOMPARE(r.markers[0].x, 3720);
    QCOMPARE(r.markers[0].y, 5220);
}

// Boxes 3 and 12 share a row, boxes 3 and 4 a column. The row values 400, 2020 and 3620 are 1620
// and 1600 apart, so they cannot be replaced by one constant step.
void TestRing::anchors()
{
    // Shani at boxes 3 and 12: markers at (5360, 400) and (450, 400).
    QCOMPARE(palaceAnchorXTwips[3], 5360);
    QCOMPARE(palaceAnchorYTwips[3], 400);
    QCOMPARE(palaceAnchorXTwips[12], 450);
    QCOMPARE(palaceAnchorYTwips[12], 400);
    QCOMPARE(palaceAnchorXTwips[4], 5360);
    QCOMPARE(palaceAnchorYTwips[4], 2020);
    QCOMPARE(palaceAnchorXTwips[10], 450);
    QCOMPARE(palaceAnchorYTwips[10], 3620);
}

void TestRing::palaisDuDestin_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("dasha");
    QTest::addColumn<QString>("mois");
    QTest::addColumn<QString>("solaire");
    QTest::addColumn<int>("NombreDivinite");
    QTest::addColumn<QString>("jour");
    QTest::addColumn<QString>("moisNaiss");
    QTest::addColumn<int>("AnNaiss");
    QTest::addColumn<bool>("abbrev");
    QTest::addColumn<QString>("yearLord");
    QTest::addColumn<QString>("label4");

    // The year lord fits the sum of NombreDivinite, day, month and the last two digits of the
    // viewed year: 2 + 1 + 1 + 1 = 5, the number of Budha. The age is 1901 - 1900 = 1, written "1
    // an" without a full stop, unlike the plural "ans.".
    QTest::newRow("default consultant") << "01/01/1901"
                                        << "Shukra"
                                        << "Budha"
                                        << "1" << 2 << "01"
                                        << "01" << 1900 << false << "Budha"
                                        << "01/01/1901\r\n1 an";
    QTest::newRow("cycle from 34") << "05/04/2019"
                                   << "Rahu"
                                   << "Guru"
                                   << "10" << 6 << "05"
                                   << "04" << 1985 << false << "Ketu"
                                   << "05/04/2019\r\n34 ans.";
    QTest::newRow("abbreviated") << "05/04/2019"
                                 << "Ra"
                                 << "Gu"
                                 << "10" << 6 << "05"
                                 << "04" << 1985 << true << "Ke"
                                 << "05/04/2019\r\n34 ans.";
    // Here the same sum is 1 + 1 + 1 + 6 = 9. A remainder of 0 after division by nine must give
    // planet 9, Kuja, and not a missing name.
    QTest::newRow("multiple of 9 gives Kuja") << "01/01/1906"
                                              << "Kuja"
                                              << "Surya"
                                              << "4" << 1 << "01"
                                              << "01" << 1900 << false << "Kuja"
                                              << "01/01/1906\r\n6 ans.";
}

void TestRing::palaisDuDestin()
{
    QFETCH(QString, date);
    QFETCH(QString, dasha);
    QFETCH(QString, mois);
    QFETCH(QString, solaire);
    QFETCH(int, NombreDivinite);
    QFETCH(QString, jour);
    QFETCH(QString, moisNaiss);
    QFETCH(int, AnNaiss);
    QFETCH(bool, abbrev);
    // Three captions come back exactly as passed in: solaire, dasha and mois. The naming function
    // therefore affects just the computed year lord, which is why the abbreviated row supplies
    // short texts itself.
    const auto l = palaisDuDestinCaptions(date, dasha, mois, solaire, NombreDivinite, jour, moisNaiss, AnNaiss,
                                          abbrev ? abbreviations : fullNames);
    QCOMPARE(l[0], solaire);
    QCOMPARE(l[1], dasha);
    QTEST(l[2], "yearLord");
    QCOMPARE(l[3], mois);
    QTEST(l[4], "label4");
}

// Supplies a main() without a GUI application, so the tests need no display. The .moc include
// after it is needed because a Q_OBJECT class is defined in this .cpp; without it the class's
// meta-object code would be missing at link time.
QTEST_GUILESS_MAIN(TestRing)
#include "test_ring.moc"
