/*
 * Checks the arithmetic of a 35-year round of nine periods against literal tables and worked ages.
 * Place lengths and lord numbers are the base: start years are running sums of the lengths, start
 * ages repeat them over ten rounds, and dates add the ages to a given year. The lookup from an age
 * back to its period must agree with the same numbers, first on chosen ages and then on all from 1
 * to 350. Two natal helpers with their own wrap-around come last.
 */
#include "chart/natal.h"
#include "chart/tables.h"
#include "cycles/round.h"

#include <QtTest>

using namespace cycles;

// QtTest runs the private slots in the order declared. A slot whose name ends in _data is not a
// test of its own: it fills the rows for the slot it is named after, so the two names must change
// together.
class TestRound : public QObject
{
    Q_OBJECT

private slots:
    void places();
    void columns_data();
    void columns();
    void startYears();
    void startAgeTable();
    void dateDebut();
    void periodOfAge_data();
    void periodOfAge();
    void everyAgeInOnePeriod();
    void boxes();
};

void TestRound::places()
{
    const int lengths[] = {2, 1, 3, 6, 2, 6, 6, 3, 6};
    const int lords[] = {1, 2, 6, 9, 5, 8, 4, 7, 3};
    // Headers are exactly five characters wide: Kuja is padded with a blank and Chandra is cut to
    // CHAND.
    const char *headers[] = {"SURYA", "CHAND", "SHUKR", "KUJA ", "BUDHA", "SHANI", "RAHU ", "KETU ", "GURU "};
    const char *names[] = {"Surya", "Chandra", "Shukra", "Kuja", "Budha", "Shani", "Rahu", "Ketu", "Guru"};
    int total = 0;
    for (int p = 1; p <= 9; ++p) {
        QCOMPARE(placeLength(p), lengths[p - 1]);
        QCOMPARE(placeLord(p), lords[p - 1]);
        QCOMPARE(placeHeader(p), QString::fromLatin1(headers[p - 1]));
        QCOMPARE(placeHeader(p).size(), 5);
        QCOMPARE(placeName(p), QString::fromLatin1(names[p - 1]));
        QCOMPARE(placeNameUpper(p), QString::fromLatin1(names[p - 1]).toUpper());
        QCOMPARE(placeOfLord(placeLord(p)), p);
        QCOMPARE(placeOfName(placeNameUpper(p)), p);
        // The place's name is the name of its lord number.
        QCOMPARE(lordName(placeLord(p)), placeName(p));
        total += placeLength(p);
    }
    QCOMPARE(total, 35);
    QCOMPARE(lordAbbrev(6), QStringLiteral("Sk"));
    QCOMPARE(lordAbbrev(8), QStringLiteral("Sa"));
    QCOMPARE(placeLength(0), 0);
    QCOMPARE(placeLength(10), 0);
    QCOMPARE(placeOfName(QStringLiteral("Mars")), 0);
}

void TestRound::columns_data()
{
    QTest::addColumn<int>("nakshatra");
    QTest::addColumn<int>("column");
    // Ketu 8, Shukra 3, Surya 1, Chandra 2, Kuja 4, Rahu 7, Guru 9, Shani 6, Budha 5.
    const int cols[] = {8, 3, 1, 2, 4, 7, 9, 6, 5};
    // The nine columns repeat along the 27 nakshatras: number 10 gives index (10 - 1) % 9 = 0, so
    // column 8 again.
    for (int n = 1; n <= 27; ++n)
        QTest::addRow("%d", n) << n << cols[(n - 1) % 9];
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("28") << 28 << 0;
}

void TestRound::columns()
{
    QFETCH(int, nakshatra);
    QFETCH(int, column);
    QCOMPARE(tables::roundColumnOfNakshatra(nakshatra), column);
}

void TestRound::startYears()
{
    // The start-year tables, one per starting planet.
    const int table[9][9] = {
        {1, 3, 4, 7, 13, 15, 21, 27, 30},   {1, 2, 5, 11, 13, 19, 25, 28, 34},  {1, 4, 10, 12, 18, 24, 27, 33, 35},
        {1, 7, 9, 15, 21, 24, 30, 32, 33},  {1, 3, 9, 15, 18, 24, 26, 27, 30},  {1, 7, 13, 16, 22, 24, 25, 28, 34},
        {1, 7, 10, 16, 18, 19, 22, 28, 30}, {1, 4, 10, 12, 13, 16, 22, 24, 30}, {1, 7, 9, 10, 13, 19, 21, 27, 33},
    };
    // Each row adds up the place lengths from its own starting place: column 2 begins at year 1,
    // then lengths 1, 3 and 6 give 2, 5 and 11.
    for (int c = 1; c <= 9; ++c)
        for (int k = 1; k <= 9; ++k)
            QCOMPARE(periodStartYear(c, k), table[c - 1][k - 1]);
    // Round from Guru: Guru, Surya, Chandra, Shukra ...
    QCOMPARE(placeAt(9, 1), 9);
    QCOMPARE(placeAt(9, 2), 1);
    QCOMPARE(placeAt(3, 9), 2);
}

void TestRound::startAgeTable()
{
    // A row number combines period and round as (k - 1) * 10 + round. Row 90 is period 9 of round
    // 10, and for column 1 it starts at 30 + 9 * 35 = 345.
    QCOMPARE(AgeDebut_MahaDasha(1, 90), 345);
    QCOMPARE(AgeDebut_MahaDasha(3, 90), 350);
    QCOMPARE(AgeDebut_MahaDasha(1, 12), 38);
    QCOMPARE(AgeDebut_MahaDasha(1, 10), 316);
    QCOMPARE(AgeDebut_MahaDasha(1, 87), 240);
    QCOMPARE(AgeDebut_MahaDasha(1, 59), 295);
    QCOMPARE(AgeDebut_MahaDasha(0, 1), 0);
    QCOMPARE(AgeDebut_MahaDasha(1, 91), 0);

    const StartAgeTable t = makeStartAgeTable();
    int maxStart = 0;
    for (int c = 1; c <= 9; ++c)
        for (int row = 1; row <= 90; ++row) {
            QCOMPARE(t[c][row], AgeDebut_MahaDasha(c, row));
            maxStart = std::max(maxStart, t[c][row]);
        }
    QCOMPARE(maxStart, 350); // no period starts after the last age
}

void TestRound::dateDebut()
{
    const StartDateTable d = makeStartDateTable(QStringLiteral("01/01"), 1900, 3);
    QVERIFY(d[0].isEmpty());
    // The start age is added to the year: 1900 + 1 here, and row 11, the second period of column
    // 3, starts at age 4.
    QCOMPARE(d[1], QStringLiteral("01/01/1901"));
    QCOMPARE(d[11], QStringLiteral("01/01/1904"));
    QCOMPARE(d[90], QStringLiteral("01/01/2250"));
    // No check that the day exists.
    QCOMPARE(makeStartDateTable(QStringLiteral("29/02"), 1960, 1)[1], QStringLiteral("29/02/1961"));
}

void TestRound::periodOfAge_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("round");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("year");

    QTest::newRow("Surya 1") << 1 << 1 << 1 << 1 << 1 << 1 << 1 << 2 << 1;
    QTest::newRow("Surya 2") << 1 << 2 << 1 << 1 << 1 << 1 << 1 << 2 << 2;
    QTest::newRow("Surya 5") << 1 << 5 << 3 << 1 << 21 << 4 << 3 << 3 << 2;
    QTest::newRow("Surya 35") << 1 << 35 << 9 << 1 << 81 << 30 << 9 << 6 << 6;
    QTest::newRow("Surya 36") << 1 << 36 << 1 << 2 << 2 << 36 << 1 << 2 << 1;
    QTest::newRow("Surya 243") << 1 << 243 << 9 << 7 << 87 << 240 << 9 << 6 << 4;
    QTest::newRow("Surya 295") << 1 << 295 << 6 << 9 << 59 << 295 << 6 << 6 << 1;
    // Nine full rounds cover 315 years, so age 321 is year 6 of round 10. The third period begins
    // at year 4, giving start 315 + 4 = 319 and year 3 within it.
    QTest::newRow("Surya 321") << 1 << 321 << 3 << 10 << 30 << 319 << 3 << 3 << 3;
    QTest::newRow("Surya 335") << 1 << 335 << 6 << 10 << 60 << 330 << 6 << 6 << 6;
    QTest::newRow("Surya 350") << 1 << 350 << 9 << 10 << 90 << 345 << 9 << 6 << 6;
    QTest::newRow("Shukra 350") << 3 << 350 << 9 << 10 << 90 << 350 << 2 << 1 << 1;
    QTest::newRow("Rahu 35") << 7 << 35 << 9 << 1 << 81 << 30 << 6 << 6 << 6;
    QTest::newRow("Rahu 40") << 7 << 40 << 1 << 2 << 2 << 36 << 7 << 6 << 5;
}

void TestRound::periodOfAge()
{
    QFETCH(int, column);
    QFETCH(int, age);
    const std::optional<Period> p = periodOf(column, age);
    QVERIFY(p);
    QTEST(p->k, "k");
    QTEST(p->round, "round");
    QTEST(p->row, "row");
    QTEST(p->startAge, "start");
    QTEST(p->place, "place");
    QTEST(p->length, "length");
    QTEST(p->yearInPeriod, "year");
}

void TestRound::everyAgeInOnePeriod()
{
    QVERIFY(!periodOf(1, 0));
    QVERIFY(!periodOf(1, 351));
    QVERIFY(!periodOf(0, 1));
    QVERIFY(!periodOf(10, 1));
    for (int c = 1; c <= 9; ++c) {
        int previousStart = 0;
        for (int age = 1; age <= 350; ++age) {
            const Period p = *periodOf(c, age);
            QVERIFY(p.startAge <= age && age < p.startAge + p.length);
            QCOMPARE(p.place, placeAt(c, p.k));
            // A period starts exactly where the one before it ended.
            if (p.startAge != previousStart) {
                QCOMPARE(p.startAge, age);
                previousStart = p.startAge;
            }
        }
    }
}

void TestRound::boxes()
{
    QCOMPARE(natal::boxOfAge(9, 1), 9);
    QCOMPARE(natal::boxOfAge(5, 8), 12);
    QCOMPARE(natal::boxOfAge(12, 1), 12);
    // Boxes wrap after 12: 5 + 29 = 34, which is 10 once 24 is taken off.
    QCOMPARE(natal::boxOfAge(5, 30), 10);
    QCOMPARE(natal::boxOfAge(2, 36), 1);
    // 6 + 5 + 4 + 19 = 34, which leaves 7 after taking off nines; the next case sums to exactly 9
    // and stays 9, not 0.
    QCOMPARE(natal::lordOfYear(6, 5, 4, 19), 7);
    QCOMPARE(natal::lordOfYear(1, 1, 1, 6), 9);
}

QTEST_GUILESS_MAIN(TestRound)
#include "test_round.moc"
