/*
 * Checks the chart's calculations in natal and its lookups in tables with Qt Test. Many tests come
 * in pairs: a method ending in _data fills named rows, and the method of the same name fetches one
 * row, calls the functions and compares the results; the other tests loop over a whole range or
 * state single cases. Several tests chain calls, so that the year lord feeds the month lords, or a
 * weekday number feeds the weekday lookups. Signs, palaces, boxes, months and rows count from 1,
 * with index 0 left blank, and dates given as text are written dd/mm/yyyy. The tests share no
 * changing state, so no test depends on another having run first.
 */
#include "chart/dates.h"
#include "chart/natal.h"
#include "chart/tables.h"

#include <QCalendar>
#include <QtTest>

using natal::JulianConversion;
// Lets the status be stored in a test data column and fetched again by type. The macro has to
// stand at global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(JulianConversion::Status)

namespace {

// Turns a dd/mm/yyyy literal into a date for the data rows. Text that does not parse gives an
// invalid QDate instead of an error, so a mistyped literal shows up only as a failed comparison
// later.
QDate d(const QString &text)
{
    return dates::parse(text).value_or(QDate());
}

// A column of start ages, rows 1..90, built from the first round's nine start ages.
std::array<int, natal::kPeriodRows + 1> column(const std::array<int, 9> &firstRound)
{
    // The braces zero the array, so row 0, which stands for no period, holds 0.
    std::array<int, natal::kPeriodRows + 1> c{};
    // Each start age owns a block of ten row numbers, one per round, and each round adds 35 years.
    // With first-round ages 1, 4, 10, ... row 1 is 1, row 2 is 1 + 35 = 36 and row 11 is 4. An age
    // goes in at index k - 1 because firstRound counts from 0.
    for (int k = 1; k <= 9; ++k)
        for (int t = 1; t <= natal::nbrTours; ++t)
            c[std::size_t(10 * (k - 1) + t)] = firstRound[std::size_t(k - 1)] + 35 * (t - 1);
    return c;
}

// The month dates laid out in box order from box B, as the chart holds them.
std::array<QString, 13> boxDates(const QDate &start, int B, bool born29February = false)
{
    // Month k of the year goes into the box k - 1 places after B, and boxes wrap after 12. With B
    // = 9, month 1 is in box 9, month 4 in box 12 and month 5 in box 1. Box 0 stays an empty
    // string.
    const auto months = natal::monthStartDates(start, born29February);
    std::array<QString, 13> boxes;
    for (int k = 1; k <= 12; ++k)
        boxes[std::size_t(natal::boxAfter(B, k - 1))] = months[std::size_t(k)];
    return boxes;
}

// The dividing line of the palace texts: 21 macron characters. palaceDefinitions compares it with
// tables::rule(), so the expected texts built from it cannot drift from the real ones unnoticed.
const QString R = QString(21, QChar(0x00AF));

} // namespace

// Qt Test finds the tests through the private slots and runs them in the order declared. A slot
// ending in _data is not run as a test: it supplies the rows for the slot whose name it extends,
// so the two names must change together.
class TestNatal : public QObject
{
    Q_OBJECT

private slots:
    void nakshatraBySignAndDegree_data();
    void nakshatraBySignAndDegree();
    void nakshatraCaptionsAndLords();
    void signNames();
    void roundColumnOfNakshatra();
    void nakLordColours();
    void periodStartDates_data();
    void periodStartDates();
    void lordsOfYearAndMonths_data();
    void lordsOfYearAndMonths();
    void monthDates_data();
    void monthDates();
    void fevrier29_data();
    void fevrier29();
    void currentMonth_data();
    void currentMonth();
    void weekdayAndBirthNumbers_data();
    void weekdayAndBirthNumbers();
    void weekdayTable();
    void leapYearsAndMonthLengths();
    void conversionJG_data();
    void conversionJG();
    void conversionMatchesJulianCalendar();
    void julianTooltip();
    void palaceCategories();
    void palaceDefinitions();
    void palacePanelTitles_data();
    void palacePanelTitles();
    void lookupsOutOfRange();
};

// Sign and degree combine to a longitude of 30 * (sign - 1) + degree, and the 27 nakshatras divide
// the circle into spans of 360 / 27 = 13.33 degrees. The rows sit on both sides of the edges in
// whole degrees: 13.33 puts an edge at 13, 26.67 puts one at 27.
void TestNatal::nakshatraBySignAndDegree_data()
{
    QTest::addColumn<int>("sign");
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("expected"); // 0: none
    QTest::newRow("sign 1 deg 0") << 1 << 0 << 1;
    QTest::newRow("sign 1 deg 12") << 1 << 12 << 1;
    QTest::newRow("sign 1 deg 13") << 1 << 13 << 2;
    QTest::newRow("sign 1 deg 26") << 1 << 26 << 2;
    QTest::newRow("sign 1 deg 27") << 1 << 27 << 3;
    QTest::newRow("sign 2 deg 9") << 2 << 9 << 3;
    QTest::newRow("sign 2 deg 10") << 2 << 10 << 4;
    // Spans run across sign borders: number 7 still holds at longitude 80 (sign 3, degree 20) and
    // at 92 (sign 4, degree 2), and number 8 starts at 93.
    QTest::newRow("sign 3 deg 20") << 3 << 20 << 7;
    QTest::newRow("sign 4 deg 2") << 4 << 2 << 7;
    QTest::newRow("sign 4 deg 3") << 4 << 3 << 8;
    QTest::newRow("sign 4 deg 17") << 4 << 17 << 9;
    QTest::newRow("sign 5 deg 12") << 5 << 12 << 10;
    QTest::newRow("sign 8 deg 29") << 8 << 29 << 18;
    // Longitude 8 * 30 + 19 = 259, and 259 / 13.33 = 19.4, so nineteen whole spans lie behind it
    // and this is the 20th.
    QTest::newRow("sign 9 deg 19 (01/01/1900)") << 9 << 19 << 20;
    QTest::newRow("sign 12 deg 2") << 12 << 2 << 25;
    QTest::newRow("sign 12 deg 29") << 12 << 29 << 27;
    // Signs run from 1 to 12 and degrees from 0 to 29. One step outside either range must give no
    // result; it must not wrap round to a neighbouring sign.
    QTest::newRow("sign 0") << 0 << 5 << 0;
    QTest::newRow("sign 13") << 13 << 5 << 0;
    QTest::newRow("degree 30") << 1 << 30 << 0;
    QTest::newRow("degree -1") << 1 << -1 << 0;
}

void TestNatal::nakshatraBySignAndDegree()
{
    QFETCH(int, sign);
    QFETCH(int, degree);
    QFETCH(int, expected);
    const std::optional<int> n = natal::nakshatraOf(sign, degree);
    // The numbers start at 1, so 0 is free to mean an empty result and one int column can describe
    // both outcomes.
    QCOMPARE(n.value_or(0), expected);
}

void TestNatal::nakshatraCaptionsAndLords()
{
    QCOMPARE(natal::nakshatraCaption(20), QStringLiteral("20 Purva Shadha"));
    QCOMPARE(natal::nakshatraCaption(1), QStringLiteral("1 Ashwini"));
    QCOMPARE(natal::nakshatraCaption(27), QStringLiteral("27 Revati"));
    QCOMPARE(tables::SeigneurNakshatra(20), QStringLiteral("Shukra"));
    QCOMPARE(tables::SeigneurNakshatra(1), QStringLiteral("Ketu"));
    QCOMPARE(tables::SeigneurNakshatra(18), QStringLiteral("Budha"));
    QCOMPARE(tables::SeigneurNakshatra(25), QStringLiteral("Guru"));
    // The degree comes first and the sign second, the reverse of nakshatraOf. Two spaces follow
    // the degree sign in the caption.
    QCOMPARE(natal::zodiacCaption(19, 9), QStringLiteral("19 °  Arc"));
    // Every nakshatra's caption and lord.
    const char *names[28] = {"",
                             "Ashwini",
                             "Bharani",
                             "Krittika",
                             "Rohini",
                             "Mrigasira",
                             "Aridra",
                             "Punarvasu",
                             "Pushya",
                             "Ashlesha",
                             "Magha",
                             "Purva Phalghuni",
                             "Uttara Phalghuni",
                             "Hasta",
                             "Chitra",
                             "Swati",
                             "Vishakha",
                             "Anuradha",
                             "Jyeshta",
                             "Moola",
                             "Purva Shadha",
                             "Uttara Shadha",
                             "Shravana",
                             "Dhanista",
                             "Satabhisha",
                             "Purva Bhadrapada",
                             "Uttara Bhadrapada",
                             "Revati"};
    // The lords repeat every nine nakshatras, starting with Ketu at 1. For 20, (20 - 1) % 9 = 1
    // gives Shukra; for 27, 26 % 9 = 8 gives Budha.
    const QStringList lords = {"Ketu", "Shukra", "Surya", "Chandra", "Kuja", "Rahu", "Guru", "Shani", "Budha"};
    for (int n = 1; n <= 27; ++n) {
        QCOMPARE(natal::nakshatraCaption(n), QString::number(n) + u' ' + QString::fromLatin1(names[n]));
        QCOMPARE(tables::SeigneurNakshatra(n), lords.at((n - 1) % 9));
    }
}

void TestNatal::signNames()
{
    // The list counts from 0 and signs from 1, hence the sign - 1 below: "Arc" at index 8 is sign
    // 9, the name the zodiac caption shows.
    const QStringList names = {"Bélier",  "Taureau",  "Couple", "Crabe",     "Lion",  "Jeune-Fille",
                               "Balance", "Scorpion", "Arc",    "Crocodile", "Jarre", "Poissons"};
    for (int sign = 1; sign <= 12; ++sign)
        QCOMPARE(tables::NomSigne(sign), names.at(sign - 1));
}

void TestNatal::roundColumnOfNakshatra()
{
    // Column = place of the lord in the round Surya, Chandra, Shukra, Kuja, Budha, Shani, Rahu,
    // Ketu, Guru; the nakshatra lords must agree with it for all 27.
    const QStringList round = {QString(), "Surya", "Chandra", "Shukra", "Kuja",
                               "Budha",   "Shani", "Rahu",    "Ketu",   "Guru"};
    // Two separate lookups are checked against each other: the column found for a nakshatra must
    // hold the lord named for it. For 20 the column is 3, and round[3] is Shukra. The blank at
    // index 0 keeps the columns counting from 1.
    for (int n = 1; n <= 27; ++n)
        QCOMPARE(round.at(tables::roundColumnOfNakshatra(n)), tables::SeigneurNakshatra(n));
    QCOMPARE(tables::roundColumnOfNakshatra(3), 1);
    QCOMPARE(tables::roundColumnOfNakshatra(20), 3);
    QCOMPARE(tables::roundColumnOfNakshatra(1), 8);
    // Numbers outside 1 to 27 give column 0, which belongs to no lord. The real columns are 1 to
    // 9.
    QCOMPARE(tables::roundColumnOfNakshatra(0), 0);
    QCOMPARE(tables::roundColumnOfNakshatra(28), 0);
}

void TestNatal::nakLordColours()
{
    struct Lord
    {
        const char *name;
        quint32 back, fore;
    };
    const Lord lords[] = {{"Chandra", 0xFFFFFF, 0x000000}, {"Surya", 0x000080, 0xFFFFFF}, {"Budha", 0x80FF80, 0x000000},
                          {"Shukra", 0xFFFFFF, 0x000000},  {"Kuja", 0x8080FF, 0x000000},  {"Guru", 0x80FFFF, 0x000000},
                          {"Shani", 0x000000, 0xFFFFFF},   {"Rahu", 0xC0C0C0, 0x000000},  {"Ketu", 0xC0C0C0, 0x000000}};
    for (const Lord &l : lords) {
        const auto colours = tables::nakLordColours(QString::fromLatin1(l.name));
        // Passes the lord's name as the message, since a plain failure in this loop would not say
        // which lord it was. It also ends the test before the empty result would be dereferenced
        // below.
        QVERIFY2(colours, l.name);
        QCOMPARE(colours->back, l.back);
        QCOMPARE(colours->fore, l.fore);
    }
    // Compared exactly: another case is no lord.
    QVERIFY(!tables::nakLordColours(QStringLiteral("SHUKRA")));
    // A null name finds nothing either, so a caller has to test the result before reading the
    // colours.
    QVERIFY(!tables::nakLordColours(QString()));
}

// Each expected year is the birth year plus the start age held at that entry. Entries count as in
// column(): 1 to 10 are the ten rounds of the first start age, 11 to 20 those of the second, up to
// 81 to 90 for the ninth.
void TestNatal::periodStartDates_data()
{
    QTest::addColumn<QString>("jourMois");
    QTest::addColumn<int>("anNaiss");
    QTest::addColumn<int>("nakshatra");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("expected");
    // 01/01/1900: nakshatra 20, Shukra column.
    QTest::newRow("1900 entry 1") << "01/01" << 1900 << 20 << 1 << "01/01/1901";
    // Second round of the first age: 1 + 35 = 36, and 1900 + 36 = 1936.
    QTest::newRow("1900 entry 2") << "01/01" << 1900 << 20 << 2 << "01/01/1936";
    QTest::newRow("1900 entry 11") << "01/01" << 1900 << 20 << 11 << "01/01/1904";
    QTest::newRow("1900 entry 81") << "01/01" << 1900 << 20 << 81 << "01/01/1935";
    // The last entry is the ninth age in the tenth round: 35 + 9 * 35 = 350, so the year is 1900 +
    // 350 = 2250.
    QTest::newRow("1900 entry 90") << "01/01" << 1900 << 20 << 90 << "01/01/2250";
    // 20/04/1985: nakshatra 1, Ketu column.
    QTest::newRow("1985 entry 1") << "20/04" << 1985 << 1 << 1 << "20/04/1986";
    // The Ketu column also starts at age 1, and its tenth round is 1 + 9 * 35 = 316, giving 1985 +
    // 316 = 2301.
    QTest::newRow("1985 entry 10") << "20/04" << 1985 << 1 << 10 << "20/04/2301";
    QTest::newRow("1985 entry 90") << "20/04" << 1985 << 1 << 90 << "20/04/2330";
    // 29 February is kept in common years.
    QTest::newRow("29/02 common year") << "29/02" << 1980 << 1 << 11 << "29/02/1984";
    QTest::newRow("29/02 entry 2") << "29/02" << 1980 << 1 << 2 << "29/02/2016";
    // Entry 21 is the third age, 10, so the year is 1990, which has no 29 February. The results
    // are therefore compared as text: a QDate could not hold this one.
    QTest::newRow("29/02 entry 21") << "29/02" << 1980 << 1 << 21 << "29/02/1990";
}

void TestNatal::periodStartDates()
{
    QFETCH(QString, jourMois);
    QFETCH(int, anNaiss);
    QFETCH(int, nakshatra);
    QFETCH(int, entry);
    QFETCH(QString, expected);
    // First-round start ages of the nine columns.
    static const std::array<int, 9> kFirst[10] = {
        {},
        {1, 3, 4, 7, 13, 15, 21, 27, 30},
        {1, 2, 5, 11, 13, 19, 25, 28, 34},
        {1, 4, 10, 12, 18, 24, 27, 33, 35},
        {1, 7, 9, 15, 21, 24, 30, 32, 33},
        {1, 3, 9, 15, 18, 24, 26, 27, 30},
        {1, 7, 13, 16, 22, 24, 25, 28, 34},
        {1, 7, 10, 16, 18, 19, 22, 28, 30},
        {1, 4, 10, 12, 13, 16, 22, 24, 30},
        {1, 7, 9, 10, 13, 19, 21, 27, 33},
    };
    // The nakshatra picks the column of ages by its lord: 20 gives column 3, whose ages begin 1,
    // 4, 10. The blank first row of kFirst keeps the index equal to the column number.
    const auto col = column(kFirst[tables::roundColumnOfNakshatra(nakshatra)]);
    // The ages are supplied through a callback from row number to age, so the function can be
    // tested here with a plain array behind it.
    const auto dates = natal::periodStartDates(jourMois, anNaiss, [&](int row) { return col[std::size_t(row)]; });
    QCOMPARE(dates[std::size_t(entry)], expected);
    // Rows start at 1, so slot 0 must stay empty.
    QVERIFY(dates[0].isEmpty());
}

// The expected year lord is the sum of the deity number, day, month and two-digit year, reduced to
// 1 to 9 by taking out nines. The months then step through the lords in number order, with 9
// followed by 1, so month 10 has the same lord as month 1.
void TestNatal::lordsOfYearAndMonths_data()
{
    QTest::addColumn<int>("nombreDivinite");
    QTest::addColumn<int>("jour");
    QTest::addColumn<int>("mois");
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("anneeDefile");
    QTest::addColumn<QString>("yearLord");
    QTest::addColumn<QStringList>("monthLords");
    QTest::newRow("01/01/1900 age 1") << 2 << 1 << 1 << 1 << 1 << "Budha"
                                      << QStringList{"Budha",   "Shukra", "Ketu", "Shani", "Kuja",   "Surya",
                                                     "Chandra", "Guru",   "Rahu", "Budha", "Shukra", "Ketu"};
    // Here 2 + 1 + 1 + 2 = 6 makes Shukra the year lord. The months begin at Kuja, number 9, and
    // go on with Surya, number 1: a remainder of 0 has to count as 9, or month 1 would have no
    // lord.
    QTest::newRow("01/01/1900 age 2 (0 read as 9)")
        << 2 << 1 << 1 << 2 << 2 << "Shukra" << QStringList{"Kuja",   "Surya", "Chandra", "Guru", "Rahu",  "Budha",
                                                            "Shukra", "Ketu",  "Shani",   "Kuja", "Surya", "Chandra"};
    // The year value 81 is the end of 1981, the birth year plus age 1. The sum 6 + 29 + 2 + 81 =
    // 118 leaves 1 after taking out nines, which is Surya.
    QTest::newRow("29/02/1980 age 1") << 6 << 29 << 2 << 1 << 81 << "Surya"
                                      << QStringList{"Chandra", "Guru", "Rahu",  "Budha",   "Shukra", "Ketu",
                                                     "Shani",   "Kuja", "Surya", "Chandra", "Guru",   "Rahu"};
    // (1 + 1 + 1 + 6) = 9: a year lord of 9 itself, not 0.
    QTest::newRow("year lord 9") << 1 << 1 << 1 << 1 << 6 << "Kuja"
                                 << QStringList{"Kuja",   "Surya", "Chandra", "Guru", "Rahu",  "Budha",
                                                "Shukra", "Ketu",  "Shani",   "Kuja", "Surya", "Chandra"};
}

void TestNatal::lordsOfYearAndMonths()
{
    QFETCH(int, nombreDivinite);
    QFETCH(int, jour);
    QFETCH(int, mois);
    QFETCH(int, age);
    QFETCH(int, anneeDefile);
    QFETCH(QString, yearLord);
    QFETCH(QStringList, monthLords);
    // The year lord goes on into firstMonthLord below, so a wrong value here also shifts the
    // twelve month lords. It is compared first so that the failure points at its source.
    const int year = natal::lordOfYear(nombreDivinite, jour, mois, anneeDefile);
    QCOMPARE(tables::lordName(year, 0), yearLord);
    const auto lords = natal::monthLords(natal::firstMonthLord(age, mois, year));
    QStringList names, abbreviated;
    for (int m = 1; m <= 12; ++m) {
        // The second argument chooses the form of the name: 0 gives the full name and 9 the
        // abbreviation. The lord number itself stays the same.
        names << tables::lordName(lords[std::size_t(m)], 0);
        abbreviated << tables::lordName(lords[std::size_t(m)], 9);
    }
    QCOMPARE(names, monthLords);
    // With abbreviations on, the same lords at the same places.
    static const QHash<QString, QString> kAbbrev = {{"Surya", "Su"}, {"Chandra", "Ca"}, {"Guru", "Gu"},
                                                    {"Rahu", "Ra"},  {"Budha", "Bu"},   {"Shukra", "Sk"},
                                                    {"Ketu", "Ke"},  {"Shani", "Sa"},   {"Kuja", "Ku"}};
    // The short forms cannot be cut from the names: Shukra is "Sk", Chandra "Ca" and Shani "Sa".
    // That is why the expected values come from a table.
    for (int m = 0; m < 12; ++m)
        QCOMPARE(abbreviated.at(m), kAbbrev.value(monthLords.at(m)));
}

// The flag marks a birth on 29 February. It changes the later months of the year, while the first
// month stays on the start date.
void TestNatal::monthDates_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<bool>("born29");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("01/01/1901") << d("01/01/1901") << false
                                << QStringList{"01/01/1901", "01/02/1901", "01/03/1901", "01/04/1901",
                                               "01/05/1901", "01/06/1901", "01/07/1901", "01/08/1901",
                                               "01/09/1901", "01/10/1901", "01/11/1901", "01/12/1901"};
    // Each month from the start date, not from the month before: 31/03 after 28/02.
    QTest::newRow("31st clamped") << d("31/01/1981") << false
                                  << QStringList{"31/01/1981", "28/02/1981", "31/03/1981", "30/04/1981",
                                                 "31/05/1981", "30/06/1981", "31/07/1981", "31/08/1981",
                                                 "30/09/1981", "31/10/1981", "30/11/1981", "31/12/1981"};
    // In a common year the period starts on 28 February, yet the months after it fall on the 29th.
    // Only the February entry stays at 28, since 1981 has no 29th.
    QTest::newRow("29/02/1980 age 1") << d("28/02/1981") << true
                                      << QStringList{"28/02/1981", "29/03/1981", "29/04/1981", "29/05/1981",
                                                     "29/06/1981", "29/07/1981", "29/08/1981", "29/09/1981",
                                                     "29/10/1981", "29/11/1981", "29/12/1981", "29/01/1982"};
    QTest::newRow("29/02/1980 age 4") << d("29/02/1984") << true
                                      << QStringList{"29/02/1984", "29/03/1984", "29/04/1984", "29/05/1984",
                                                     "29/06/1984", "29/07/1984", "29/08/1984", "29/09/1984",
                                                     "29/10/1984", "29/11/1984", "29/12/1984", "29/01/1985"};
    // Same start date as the row for age 1, but without the flag: the day stays 28 all year. The
    // flag is needed because the start date alone cannot tell the two births apart.
    QTest::newRow("28/02 without the 29/02 rule")
        << d("28/02/1981") << false
        << QStringList{"28/02/1981", "28/03/1981", "28/04/1981", "28/05/1981", "28/06/1981", "28/07/1981",
                       "28/08/1981", "28/09/1981", "28/10/1981", "28/11/1981", "28/12/1981", "28/01/1982"};
}

void TestNatal::monthDates()
{
    QFETCH(QDate, start);
    QFETCH(bool, born29);
    QFETCH(QStringList, expected);
    const auto dates = natal::monthStartDates(start, born29);
    // The twelve dates are gathered, leaving out slot 0, and compared as one list, so a single
    // comparison covers both their values and their order.
    QStringList got;
    for (int k = 1; k <= 12; ++k)
        got << dates[std::size_t(k)];
    QCOMPARE(got, expected);
}

// Moves the day to 29 unless the month is a February without one. Input and output are text, so a
// value that is no real date can pass through as well.
void TestNatal::fevrier29_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("Feb common year kept") << "28/02/1981"
                                          << "28/02/1981";
    // 1900 divides by 4 but also by 100 and not by 400, so it is a common year and the 28 stays.
    // 2000 divides by 400, so its February does move to 29.
    QTest::newRow("Feb 1900 common") << "28/02/1900"
                                     << "28/02/1900";
    QTest::newRow("Feb leap year") << "28/02/1984"
                                   << "29/02/1984";
    QTest::newRow("Feb 2000 leap") << "28/02/2000"
                                   << "29/02/2000";
    QTest::newRow("other month") << "28/03/1981"
                                 << "29/03/1981";
    QTest::newRow("already 29") << "29/01/1982"
                                << "29/01/1982";
    // A day the calendar lacks comes back as it was, neither corrected nor emptied, and so does
    // text that is no date at all.
    QTest::newRow("invalid Feb date kept") << "29/02/1987"
                                           << "29/02/1987";
    QTest::newRow("not a date") << "Date"
                                << "Date";
}

void TestNatal::fevrier29()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(natal::fevrier29(in), out);
}

// The month is marked by its box. From the birth day of the month onwards the box is the current
// calendar month's; before that day it is the box one place back. In these rows toGrey is true
// just when no step back was needed.
void TestNatal::currentMonth_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("B");
    QTest::addColumn<int>("birthDay");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("box"); // 0: nothing marked
    QTest::addColumn<bool>("toGrey");
    QTest::addColumn<QString>("markedDate");
    const QDate y2025 = d("15/03/2025");
    QTest::newRow("day before start") << y2025 << 5 << 15 << d("14/03/2025") << 0 << false << "";
    QTest::newRow("start day") << y2025 << 5 << 15 << d("15/03/2025") << 5 << true << "15/03/2025";
    // 10 March comes before birth day 15, so the mark goes from box 5, the March box, back to box
    // 4, which holds 15/02/2026.
    QTest::newRow("n=360, before the birth day") << y2025 << 5 << 15 << d("10/03/2026") << 4 << false << "15/02/2026";
    // The range includes both day 0 and day 365. On day 365 the month is March again, so the mark
    // returns to the starting box, which still shows 15/03/2025. One day later nothing is marked.
    QTest::newRow("n=365") << y2025 << 5 << 15 << d("15/03/2026") << 5 << true << "15/03/2025";
    QTest::newRow("n=366") << y2025 << 5 << 15 << d("16/03/2026") << 0 << false << "";
    QTest::newRow("mid year") << y2025 << 5 << 15 << d("20/07/2025") << 9 << true << "15/07/2025";
    // Stepping back from box 1 has to give box 12, not box 0.
    QTest::newRow("before box 1 is box 12") << y2025 << 1 << 15 << d("10/03/2026") << 12 << false << "15/02/2026";
    QTest::newRow("wraps to box 1") << y2025 << 9 << 15 << d("16/07/2025") << 1 << true << "15/07/2025";
    const QDate y31 = d("31/01/2025");
    // April has no 31st, so its last day still counts as before birth day 31 and the mark stays on
    // the March box, although the April box holds 30/04/2025. The day is compared with the birth
    // day, not with the date in the box.
    QTest::newRow("birth day 31, 30 April") << y31 << 3 << 31 << d("30/04/2025") << 5 << false << "31/03/2025";
    QTest::newRow("birth day 31, 28 February") << y31 << 3 << 31 << d("28/02/2025") << 3 << false << "31/01/2025";
    QTest::newRow("birth day 31, 31 May") << y31 << 3 << 31 << d("31/05/2025") << 7 << true << "31/05/2025";
}

void TestNatal::currentMonth()
{
    QFETCH(QDate, start);
    QFETCH(int, B);
    QFETCH(int, birthDay);
    QFETCH(QDate, today);
    QFETCH(int, box);
    QFETCH(bool, toGrey);
    QFETCH(QString, markedDate);
    const auto boxes = boxDates(start, B);
    const auto cm = natal::currentMonth(boxes, B, birthDay, start, today);
    // Box 0 in the data means that no month should be found. The early return is needed because
    // there is then no result to read.
    if (box == 0) {
        QVERIFY(!cm);
        return;
    }
    QVERIFY(cm);
    QCOMPARE(cm->box, box);
    QCOMPARE(cm->startDateToGrey, toGrey);
    // Checks the mark from the other side: the date lying in the marked box must be the start of
    // the month meant, so a shift in boxDates would show here too.
    QCOMPARE(boxes[std::size_t(cm->box)], markedDate);
}

// The first birth number comes from the digits of the day, the second from the digits of the whole
// date, each summed down to one digit. For 15/03/1985, 1 + 5 = 6, and 1 + 5 + 0 + 3 + 1 + 9 + 8 +
// 5 = 32 gives 3 + 2 = 5.
void TestNatal::weekdayAndBirthNumbers_data()
{
    QTest::addColumn<QString>("jour");
    QTest::addColumn<QString>("mois");
    QTest::addColumn<QString>("an1");
    QTest::addColumn<QString>("an2");
    QTest::addColumn<QString>("weekday");
    QTest::addColumn<QString>("deity");
    QTest::addColumn<int>("nombreDivinite");
    QTest::addColumn<QString>("caption");
    QTest::newRow("01/01/1900") << "01"
                                << "01"
                                << "19"
                                << "00"
                                << "Lundi"
                                << "Chandra 2" << 2 << "Dinânka: 1  Purnânka: 3";
    QTest::newRow("15/03/1985") << "15"
                                << "03"
                                << "19"
                                << "85"
                                << "Vendredi"
                                << "Shukra 6" << 6 << "Dinânka: 6  Purnânka: 5";
    // The day's digits make 9, which has to stay 9 although its remainder by nine is 0. The whole
    // date gives 9 + 9 + 28 = 46, then 10, then 1.
    QTest::newRow("09/09/1999 (0 read as 9)") << "09"
                                              << "09"
                                              << "19"
                                              << "99"
                                              << "Jeudi"
                                              << "Guru 3" << 3 << "Dinânka: 9  Purnânka: 1";
    QTest::newRow("29/02/1980") << "29"
                                << "02"
                                << "19"
                                << "80"
                                << "Vendredi"
                                << "Shukra 6" << 6 << "Dinânka: 2  Purnânka: 4";
    QTest::newRow("18/09/2001") << "18"
                                << "09"
                                << "20"
                                << "01"
                                << "Mardi"
                                << "Kuja 9" << 9 << "Dinânka: 9  Purnânka: 3";
}

void TestNatal::weekdayAndBirthNumbers()
{
    QFETCH(QString, jour);
    QFETCH(QString, mois);
    QFETCH(QString, an1);
    QFETCH(QString, an2);
    QFETCH(QString, weekday);
    QFETCH(QString, deity);
    QFETCH(int, nombreDivinite);
    QFETCH(QString, caption);
    // Weekdays count from Sunday = 1, unlike QDate::dayOfWeek(), where Monday is 1. The two halves
    // of the year are joined without a separator, so "19" and "00" become 1900.
    const int w = natal::weekdayNumber(d(QStringLiteral("%1/%2/%3%4").arg(jour, mois, an1, an2)));
    QCOMPARE(tables::NomJourSemaine(w), weekday);
    QCOMPARE(tables::weekdayInfo(w).caption, deity);
    QCOMPARE(tables::weekdayInfo(w).NombreDivinite, nombreDivinite);
    QCOMPARE(natal::birthNumbersCaption(natal::birthNumbers(jour, mois, an1, an2)), caption);
}

void TestNatal::weekdayTable()
{
    // The deity number names the deity of the caption.
    for (int w = 1; w <= 7; ++w) {
        const tables::WeekdayInfo &info = tables::weekdayInfo(w);
        // The weekday number and the deity number are different things: Tuesday is weekday 3, but
        // its caption is "Kuja 9". Building the caption from the number catches a row where only
        // one of the two was changed.
        QCOMPARE(info.caption, tables::NomDivinite(info.NombreDivinite) + u' ' + QString::number(info.NombreDivinite));
    }
    // Back and fore colour of each weekday, Sunday first.
    const quint32 colours[8][2] = {{0, 0},
                                   {0x000080, 0xFFFFFF},
                                   {0xFFFFFF, 0x000000},
                                   {0x8080FF, 0x000000},
                                   {0x80FF80, 0x000000},
                                   {0x80FFFF, 0x000000},
                                   {0xFFFFFF, 0x000000},
                                   {0x000000, 0xFFFFFF}};
    // The expected colours are the pairs nakLordColours gives for the deity of the day, for
    // example 0x8080FF on black text for Tuesday and Kuja. A change to one table needs the same
    // change in the other.
    for (int w = 1; w <= 7; ++w) {
        QCOMPARE(tables::weekdayInfo(w).back, colours[w][0]);
        QCOMPARE(tables::weekdayInfo(w).fore, colours[w][1]);
    }
    // Compared character by character: the CR LF line ends, the typographic apostrophe and the
    // wording all belong to the expected text.
    QCOMPARE(tables::weekdayText(5),
             QStringLiteral("(^_^) Ambitieux, loyal, moral, optimiste, franc, jovial, expansif, sensuel, sens "
                            "de la justice et des règles.\r\n\r\n(>_<) Excès de toute nature, à "
                            "l’exagération, éparpillement, aventure risquées."));
    // The blank after the full stop is part of the stored text, so trimming the table would break
    // this.
    QVERIFY(tables::weekdayInfo(3).quality.endsWith(QStringLiteral("ardent. ")));
}

void TestNatal::leapYearsAndMonthLengths()
{
    for (int y : {1600, 2000, 1996, 1984})
        QVERIFY2(natal::Bissextile_G(y), qPrintable(QString::number(y)));
    // Century years that 400 does not divide are common years. The Gregorian rule is applied to
    // early years as well: 1000 leaves 200 when divided by 400, so it is not a leap year here,
    // though it is one in the Julian calendar.
    for (int y : {1700, 1800, 1900, 2100, 1985, 1000})
        QVERIFY2(!natal::Bissextile_G(y), qPrintable(QString::number(y)));
    QCOMPARE(natal::NbrJours(2, 1900), 28);
    QCOMPARE(natal::NbrJours(2, 2000), 29);
    QCOMPARE(natal::NbrJours(9, 1985), 30);
    QCOMPARE(natal::NbrJours(11, 1985), 30);
    QCOMPARE(natal::NbrJours(12, 1985), 31);
    // A month number past December gets 31 days and is not rejected, so callers have to check the
    // month themselves.
    QCOMPARE(natal::NbrJours(13, 1985), 31);
}

// The gap between the calendars grows by one day after 29 February of each century year that only
// the Julian calendar treats as leap. It is 10 days in 1582, 11 from 01/03/1700, 13 from
// 01/03/1900.
void TestNatal::conversionJG_data()
{
    using S = JulianConversion::Status;
    QTest::addColumn<QString>("julian");
    QTest::addColumn<S>("status");
    QTest::addColumn<QString>("gregorian");
    QTest::newRow("05/10/1582") << "05/10/1582" << S::Ok << "15/10/1582";
    QTest::newRow("01/01/1600") << "01/01/1600" << S::Ok << "11/01/1600";
    QTest::newRow("28/02/1700") << "28/02/1700" << S::Ok << "10/03/1700";
    // This day exists only in the Julian calendar, so the input has to be checked by Julian month
    // lengths. Ten days on, with a Gregorian February of 28 days, is 11 March.
    QTest::newRow("29/02/1700") << "29/02/1700" << S::Ok << "11/03/1700";
    // The gap changes here: 1 March plus 11 days is 12 March, while the day before was still moved
    // by 10.
    QTest::newRow("01/03/1700") << "01/03/1700" << S::Ok << "12/03/1700";
    QTest::newRow("01/01/1700") << "01/01/1700" << S::Ok << "11/01/1700";
    QTest::newRow("28/02/1900") << "28/02/1900" << S::Ok << "12/03/1900";
    QTest::newRow("29/02/1900") << "29/02/1900" << S::Ok << "13/03/1900";
    QTest::newRow("01/03/1900") << "01/03/1900" << S::Ok << "14/03/1900";
    // 1600 is a leap year in both calendars, so the gap stays at 10 and the Gregorian February has
    // 29 days: 29 + 10 - 29 = 10 March.
    QTest::newRow("29/02/1600 (Gregorian leap too)") << "29/02/1600" << S::Ok << "10/03/1600";
    QTest::newRow("31/12/1999") << "31/12/1999" << S::Ok << "13/01/2000";
    QTest::newRow("01/03/1000, first day of the table") << "01/03/1000" << S::Ok << "07/03/1000";
    // A real Julian date just before the table gives NoDate, whereas text that is no Julian date,
    // such as 31/04/1900, gives BadFormat.
    QTest::newRow("28/02/1000") << "28/02/1000" << S::NoDate << "";
    QTest::newRow("29/02/2100, last day of the table") << "29/02/2100" << S::Ok << "14/03/2100";
    QTest::newRow("01/03/2100, after the table") << "01/03/2100" << S::NoDate << "";
    QTest::newRow("02/03/2100") << "02/03/2100" << S::NoDate << "";
    QTest::newRow("ab/cd/efgh") << "ab/cd/efgh" << S::BadFormat << "";
    QTest::newRow("empty") << "" << S::BadFormat << "";
    QTest::newRow("31/04/1900") << "31/04/1900" << S::BadFormat << "";
}

void TestNatal::conversionJG()
{
    QFETCH(QString, julian);
    QFETCH(JulianConversion::Status, status);
    QFETCH(QString, gregorian);
    const QString before = julian;
    const JulianConversion r = natal::Conversion_JG(julian);
    QCOMPARE(r.status, status);
    // The date is valid exactly when the status is Ok, so callers may test either of them.
    QCOMPARE(r.date.isValid(), status == JulianConversion::Status::Ok);
    // The rows without a date leave the expected text empty, so it is compared only when there is
    // a date to format.
    if (r.date.isValid())
        QCOMPARE(dates::format(r.date), gregorian);
    // The input text must come out of the conversion unchanged.
    QCOMPARE(julian, before);
}

void TestNatal::conversionMatchesJulianCalendar()
{
    // Every Julian day of the table's span, against the toolkit's own Julian calendar.
    const QCalendar julian(QCalendar::System::Julian);
    // A QDate stores a day number without a calendar, so these Julian limits can be compared
    // directly with the Gregorian dates the conversion returns.
    const QDate first = julian.dateFromParts(1000, 3, 1);
    const QDate last = julian.dateFromParts(2100, 2, 29);
    int checked = 0;
    // Starts three days before the table and ends three days after it, so the NoDate answer is
    // tested at both ends as well.
    for (QDate x = first.addDays(-3); x <= last.addDays(3); x = x.addDays(1)) {
        const QCalendar::YearMonthDay p = julian.partsFromDate(x);
        // Pads with zeros to two, two and four digits, since the conversion reads the fixed
        // dd/mm/yyyy form.
        const QString text = QStringLiteral("%1/%2/%3")
                                 .arg(p.day, 2, 10, QLatin1Char('0'))
                                 .arg(p.month, 2, 10, QLatin1Char('0'))
                                 .arg(p.year, 4, 10, QLatin1Char('0'));
        const JulianConversion r = natal::Conversion_JG(text);
        const bool inside = x >= first && x <= last;
        // One condition covers both kinds of day: inside the table the status must be Ok and the
        // date the very same day; outside, the status must be NoDate. The message is built only on
        // failure, as the loop passes some 400,000 days.
        if (r.status != (inside ? JulianConversion::Status::Ok : JulianConversion::Status::NoDate)
            || (inside && r.date != x))
            QFAIL(qPrintable(text + QStringLiteral(" -> ") + dates::format(r.date)));
        ++checked;
    }
    // Proves that the loop covered the whole span. Both end days count, which adds 1 to the
    // distance, and the margins add 2 * 3, hence 7.
    QCOMPARE(checked, int(first.daysTo(last)) + 7);
}

void TestNatal::julianTooltip()
{
    QCOMPARE(natal::julianTooltip(d("11/01/1700")), QStringLiteral("Grégorien: lun. 11/01/1700"));
    QCOMPARE(natal::julianTooltip(d("13/01/2000")), QStringLiteral("Grégorien: jeu. 13/01/2000"));
    // An invalid date leaves just the heading with its trailing space, without a weekday or an
    // error text.
    QCOMPARE(natal::julianTooltip(QDate()), QStringLiteral("Grégorien: "));
    // Sunday stands at index 0, so adding i days to the Sunday below reaches the matching name.
    const QStringList week = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
    for (int i = 0; i < 7; ++i) // 05/01/2025 is a Sunday
        QCOMPARE(natal::shortWeekdayFr(d("05/01/2025").addDays(i)), week.at(i));
}

void TestNatal::palaceCategories()
{
    // One letter per palace, in order, so palace p is at index p - 1. The colours checked below go
    // with the letters: palaces 4 and 7 share V, palaces 6, 8 and 12 share M.
    const QString letters = QStringLiteral("BNIVBMVMBBBM");
    for (int p = 1; p <= 12; ++p)
        QCOMPARE(tables::palaceCategory(p).letter, QString(letters.at(p - 1)));
    QCOMPARE(tables::palaceCategory(2).name, QStringLiteral("Neutre(Maraka)"));
    QCOMPARE(tables::palaceCategory(2).colour, quint32(0x00FFFFFF));
    QCOMPARE(tables::palaceCategory(4).name, QStringLiteral("Vedha"));
    // Not a plain colour triple: its top bit is set, so the value must keep all 32 bits, and
    // masking it to 24 would change its meaning.
    QCOMPARE(tables::palaceCategory(7).colour, quint32(0x80000002)); // the active title bar
    QCOMPARE(tables::palaceCategory(1).colour, quint32(0x0080FF80));
    QCOMPARE(tables::palaceCategory(12).colour, quint32(0x008080FF));
    QCOMPARE(tables::palaceCategory(3).colour, quint32(0x0080FFFF));
    // Default chart: palace 1 in box 9; box 10 holds palace 2, box 12 palace 4, box 1 palace 5.
    QCOMPARE(natal::palaceOfBox(9, 9), 1);
    QCOMPARE(natal::palaceOfBox(10, 9), 2);
    QCOMPARE(natal::palaceOfBox(12, 9), 4);
    // The palace is the distance from the first palace's box, wrapped at 12, plus 1: 1 - 9 + 12 =
    // 4, so box 1 holds palace 5. Without adding 12 the distance would be negative.
    QCOMPARE(natal::palaceOfBox(1, 9), 5);
    QCOMPARE(natal::palaceOfBox(8, 9), 12);
    QCOMPARE(natal::boxOfAge(9, 1), 9);
    QCOMPARE(natal::boxOfAge(9, 4), 12);
    QCOMPARE(natal::boxOfAge(9, 5), 1);
    QCOMPARE(natal::boxOfAge(12, 13), 12);
    // Age 1 lies in the starting box and each year moves one box on. At age 350, 349 steps leave 1
    // after whole turns of 12, so box 1 becomes box 2. This is also the highest start age in the
    // period tables.
    QCOMPARE(natal::boxOfAge(1, 350), 2);
}

void TestNatal::palaceDefinitions()
{
    const QString crlf = QStringLiteral("\r\n");
    QCOMPARE(tables::DefinitionPalais(2),
             QStringLiteral("Description:") + crlf
                 + "Richesse / Acquis - la famille - Nourriture - Les biens matériels - L'instruction - "
                   "La parole - La mort."
                 + crlf + R + "Personnages:  Aucun" + crlf + R + "Parties du corps:" + crlf
                 + " visage, gorge, dentition, oeil droit.");
    QCOMPARE(tables::DefinitionPalais(4),
             QStringLiteral("Description:") + crlf
                 + "Le foyer - La patrie - Le mental - L'éducation - Les études - Le bonheur - Les "
                   "ressources intérieures."
                 + crlf + R + "Personnages: " + crlf + " La mère - Le peuple." + crlf + R + "Parties du corps:" + crlf
                 + " Poitrine, coeur, seins.");
    // The blank before the line end and the line of four spaces are part of the stored text, so
    // they are written out here.
    QCOMPARE(tables::DefinitionPalais(8),
             QStringLiteral("Description:") + crlf
                 + "Transformation - Bouleversement - Danger - Mort - Héritage - Changements soudains - "
                   "souffrance psychique  - Crise  -  les secrets."
                 + crlf + R + "Personnages:  Aucun " + crlf + "    " + crlf + R + "Parties du corps:" + crlf
                 + "Système de reproduction externe (pénis; vagin), bas-ventre.");
    // Every palace: the rule before the persons heading and before the body parts.
    for (int p = 1; p <= 12; ++p) {
        const QString t = tables::DefinitionPalais(p);
        QVERIFY(t.startsWith(QStringLiteral("Description:\r\n")));
        // Two rules exactly. QString::count() also counts overlapping matches, so a rule with one
        // macron too many would make the total 3 and fail.
        QCOMPARE(t.count(R), 2);
        // The heading is matched without its colon, because what follows differs between palaces:
        // some name persons on the next line, others say "Aucun" on the same one.
        QVERIFY(t.contains(crlf + R + QStringLiteral("Personnages")));
        QVERIFY(t.contains(crlf + R + QStringLiteral("Parties du corps:\r\n")));
    }
    QCOMPARE(R.size(), 21);
    QCOMPARE(tables::rule(), R);
}

// A title joins the palace number, its category letter and an element. The number and letter
// follow the palace, which depends on the first palace's box; the element follows the box itself.
void TestNatal::palacePanelTitles_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("numZodiac");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("palace");
    QTest::newRow("default box 9") << 9 << 9 << "PALAIS 1 - B - FEU" << 1;
    QTest::newRow("default box 10") << 10 << 9 << "PALAIS 2 - N - TERRE" << 2;
    QTest::newRow("default box 12") << 12 << 9 << "PALAIS 4 - V - EAU" << 4;
    QTest::newRow("default box 8") << 8 << 9 << "PALAIS 12 - M - EAU" << 12;
    QTest::newRow("sun in sign 2") << 2 << 2 << "PALAIS 1 - B - TERRE" << 1;
    // Palace 12 again, as in box 8 of the default chart, but here it lies in box 1, so the element
    // is FEU instead of EAU.
    QTest::newRow("sun in sign 2, box 1") << 1 << 2 << "PALAIS 12 - M - FEU" << 12;
}

void TestNatal::palacePanelTitles()
{
    QFETCH(int, box);
    QFETCH(int, numZodiac);
    QFETCH(QString, title);
    QFETCH(int, palace);
    const QString expected = title + "\r\n" + R + "\r\n" + tables::DefinitionPalais(palace);
    QCOMPARE(natal::palacePanelText(box, numZodiac), expected);
    // The second form takes the palace and its letter ready made and must give the same text as
    // the form that works them out from numZodiac.
    QCOMPARE(natal::palacePanelText(box, palace, tables::palaceCategory(palace).letter), expected);
}

// A number outside a table gives an empty text or 0, so callers may look up a missing value
// without checking it first. Where it applies, the index just past the end is tried, where an
// error of one would show.
void TestNatal::lookupsOutOfRange()
{
    QVERIFY(tables::NomNakshatra(0).isEmpty());
    QVERIFY(tables::NomNakshatra(28).isEmpty());
    QVERIFY(tables::SeigneurNakshatra(0).isEmpty());
    QVERIFY(tables::NomDivinite(19).isEmpty());
    QVERIFY(tables::NomDivinite(20).isEmpty());
    // Entry 18 is 9 + 9: the table goes on after the nine full names with their abbreviations, and
    // "Ku" for Kuja is the last.
    QCOMPARE(tables::NomDivinite(18), QStringLiteral("Ku"));
    QVERIFY(tables::NomJourSemaine(8).isEmpty());
    QVERIFY(tables::NomSigne(13).isEmpty());
    QVERIFY(tables::ElementSigne(0).isEmpty());
    QVERIFY(tables::DefinitionPalais(13).isEmpty());
    QVERIFY(tables::palaceCategory(0).letter.isEmpty());
    QCOMPARE(tables::weekdayInfo(0).NombreDivinite, 0);
    QVERIFY(tables::weekdayText(8).isEmpty());
    // An invalid date gives weekday 0, and weekdayInfo(0) is a blank entry with number 0, so the
    // two can be chained without a special case.
    QCOMPARE(natal::weekdayNumber(QDate()), 0);
    QCOMPARE(tables::TexteSigne(11).right(2), QStringLiteral(". "));
    // The element text carries its own separator in front, ready to be added to a panel title.
    QCOMPARE(tables::ElementSigne(9), QStringLiteral(" - FEU"));
}

// Supplies main() with a core application only, so the tests need no display. The moc output is
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestNatal)
#include "test_natal.moc"
