/*
 * Checks the 35-year round of planetary periods from several sides: the caption for one age, the
 * list of a whole round, the dates of a year of age, the age on a given day, and the pages of the
 * age chooser. Captions are compared with fixed rows and then with the ring that the cycles module
 * lays out for the same birth, so the two calculations have to agree. The list tests read its
 * fixed-width text lines by index and column, which makes line order and padding part of what is
 * tested. All dates are passed in, none is read from the clock, and each test builds its own
 * input, so the order of the tests does not matter.
 */
#include "ages/periods.h"
#include "chart/dates.h"
#include "cycles/ring.h"

#include <QRegularExpression>
#include "chart/natal.h"

#include "chart/tables.h"

#include <QtTest>

using namespace ages;

class TestPeriods : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the slot of the same name plus _data, and runs the test once for
    // each row added there. Renaming one of the two without the other breaks the pair.
    void caption_data();
    void caption();
    void captionNothing();
    void captionAgreesWithRing();
    void defaultConsultantList();
    void ketuList();
    void listShapeEveryLord();
    void centuryBirthYear();
    void leapBirthSelection();
    void noSelectionPastTheRound();
    void unknownLord();
    void yearOfAge_data();
    void yearOfAge();
    void ageToday_data();
    void ageToday();
    void chooserPages();
    void chooserHover_data();
    void chooserHover();
};

void TestPeriods::caption_data()
{
    QTest::addColumn<int>("nakshatra");
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("caption");
    // The age's position inside its period, which the caption also prints before the slash.
    QTest::addColumn<int>("k");

    // The round from Surya runs Surya 2, Chandra 1, Shukra 3, Kuja 6, Budha 2, Shani 6, Rahu 6,
    // Ketu 3, Guru 6, which makes 35 years. A birth under another lord enters the same order at
    // that lord.
    QTest::newRow("Surya 1") << 3 << 1 << "SURYA (1 / 2 ans)" << 1;
    QTest::newRow("Surya 2") << 3 << 2 << "SURYA (2 / 2 ans)" << 2;
    QTest::newRow("Surya 3") << 3 << 3 << "CHANDRA (1 / 1 an)" << 1;
    // Shukra's captions have two blanks before the slash when the round starts at Surya, but one
    // when it starts at Chandra or Shukra. The comparison is exact, so the blanks count.
    QTest::newRow("Surya 4") << 3 << 4 << "SHUKRA (1  / 3 ans)" << 1;
    QTest::newRow("Surya 5") << 3 << 5 << "SHUKRA (2  / 3 ans)" << 2;
    QTest::newRow("Surya 6") << 3 << 6 << "SHUKRA (3  / 3 ans)" << 3;
    QTest::newRow("Surya 7") << 3 << 7 << "KUJA (1 / 6 ans)" << 1;
    QTest::newRow("Surya 35") << 3 << 35 << "GURU (6 / 6 ans)" << 6;
    // Age 36 is the first year of a second round and gives the same caption as age 1.
    QTest::newRow("Surya 36") << 3 << 36 << "SURYA (1 / 2 ans)" << 1;
    // Nakshatra 21 shares its lord with nakshatra 3. Age 40 is 35 + 5, so it falls on the second
    // Shukra year, as age 5 does.
    QTest::newRow("Surya, nakshatra 21, age 40") << 21 << 40 << "SHUKRA (2  / 3 ans)" << 2;
    QTest::newRow("Chandra 1") << 4 << 1 << "CHANDRA (1 / 1 an)" << 1;
    QTest::newRow("Chandra 2") << 4 << 2 << "SHUKRA (1 / 3 ans)" << 1;
    QTest::newRow("Chandra 10") << 4 << 10 << "KUJA (6 / 6 ans)" << 6;
    QTest::newRow("Chandra 35") << 4 << 35 << "SURYA (2 / 2 ans)" << 2;
    QTest::newRow("Ketu 1") << 1 << 1 << "KETU (1 / 3 ans)" << 1;
    QTest::newRow("Ketu 12") << 1 << 12 << "CHANDRA (1 / 1 an)" << 1;
    QTest::newRow("Shukra 2") << 20 << 2 << "SHUKRA (2 / 3 ans)" << 2;
    // 125 = 3 * 35 + 20. From Shukra the periods end at years 3, 9, 11, 17 and 23, so year 20 is
    // the third of Rahu's years 18 to 23.
    QTest::newRow("Shukra 125") << 20 << 125 << "RAHU (3 / 6 ans)" << 3;
    QTest::newRow("Shukra 350") << 2 << 350 << "CHANDRA (1 / 1 an)" << 1;
    // 324 = 9 * 35 + 9. Budha's 2 years and Shani's 6 come first, so year 9 opens Rahu's six
    // years, and a - 323 counts them from 1 to 6.
    for (int a = 324; a <= 329; ++a)
        QTest::addRow("Budha %d", a) << 27 << a << QStringLiteral("RAHU (%1 / 6 ans)").arg(a - 323) << a - 323;
    QTest::newRow("Budha 350") << 9 << 350 << "KUJA (6 / 6 ans)" << 6;
    // 328 = 9 * 35 + 13. Guru 6, Surya 2, Chandra 1 and Shukra 3 fill twelve years, so Kuja starts
    // at the thirteenth.
    for (int a = 328; a <= 333; ++a)
        QTest::addRow("Guru %d", a) << 16 << a << QStringLiteral("KUJA (%1 / 6 ans)").arg(a - 327) << a - 327;
    // 350 is exactly ten rounds, so it must give the last year of the round and not year 0 of an
    // eleventh.
    QTest::newRow("Guru 350") << 7 << 350 << "KETU (3 / 3 ans)" << 3;
}

void TestPeriods::caption()
{
    QFETCH(int, nakshatra);
    QFETCH(int, age);
    const std::optional<PeriodCaption> c = periodCaption(nakshatra, age);
    // Without this check a missing result would be dereferenced below. A failing QVERIFY leaves
    // the function.
    QVERIFY(c);
    QTEST(c->caption, "caption");
    QTEST(c->augmenteLalKitab, "k");
}

void TestPeriods::captionNothing()
{
    // Ages start at 1 and nakshatras run from 1 to 27. Values just outside give no caption instead
    // of being wrapped into the round.
    QVERIFY(!periodCaption(3, 0));
    QVERIFY(!periodCaption(3, -1));
    QVERIFY(!periodCaption(0, 5));
    QVERIFY(!periodCaption(28, 5));
}

// For every nakshatra and age, the caption names the period the ring lays out: same planet,
// same start age (the ring's first box and date), same length.
void TestPeriods::captionAgreesWithRing()
{
    const QString birthText = QStringLiteral("01/01/1900");
    const QDate birth(1900, 1, 1);
    // Captures the planet, the year within the period and the period's length. " +/" accepts one
    // or two blanks before the slash, and "ans?" accepts both "an" and "ans".
    const QRegularExpression re(QStringLiteral("^([A-Z]+) \\((\\d+) +/ (\\d+) ans?\\)$"));
    const int num_Zodiac = 9;
    for (int n = 1; n <= 27; ++n) {
        const int column = tables::roundColumnOfNakshatra(n);
        // The table depends on the birth date and the column but not on the age, so one table
        // serves all 350 ages of a nakshatra.
        const cycles::StartDateTable table = cycles::makeStartDateTable(QStringLiteral("01/01"), 1900, column);
        for (int age = 1; age <= 350; ++age) {
            const std::optional<PeriodCaption> c = periodCaption(n, age);
            QVERIFY(c);
            const QRegularExpressionMatch m = re.match(c->caption);
            QVERIFY2(m.hasMatch(), qPrintable(c->caption));
            const int k = m.captured(2).toInt();
            const int length = m.captured(3).toInt();
            // The number printed in the caption and the one returned beside it must be the same.
            QCOMPARE(c->augmenteLalKitab, k);

            const cycles::RingResult r =
                cycles::ringRule(age, num_Zodiac, column, table, dates::format(birth.addYears(age)), birthText,
                                 [](int lord) { return cycles::lordName(lord); });
            QVERIFY(r.ran);
            QCOMPARE(r.Label_Dasha[1].toUpper(), m.captured(1));
            // The ring gives the length in months: 72 for a period of 6 years.
            QCOMPARE(r.decalageMois, 12 * length);
            // Goes back from the age to the first year of its period. For a Surya birth at age 5,
            // k is 2, so the period starts at age 4.
            const int start = age - k + 1;
            QCOMPARE(r.numPalais, natal::boxOfAge(num_Zodiac, start));
            QCOMPARE(r.Label_DashaDate[r.numPalais], dates::format(birth.addYears(start)));
        }
    }
}

void TestPeriods::defaultConsultantList()
{
    const PeriodsList l = periodsList(QStringLiteral("Shukra"), QStringLiteral("01/01/1900"), QStringLiteral("01"),
                                      QStringLiteral("01"), 2, QStringLiteral("01/01/1901"));
    // Nine periods with three lines each (underscores, heading, overlines) make 27, and the 35
    // year lines bring the list to 62.
    QCOMPARE(l.lines.size(), 62);
    // Each block opens with 22 underscores and closes its heading with 20 overline characters, so
    // the first year line stands at index 3.
    QCOMPARE(l.lines[0], QString(22, u'_'));
    QCOMPARE(l.lines[1], QStringLiteral("SHUKR    01/01/1901   (01)"));
    QCOMPARE(l.lines[2], QString(20, QChar(0x00AF)));
    QCOMPARE(l.lines[3], QStringLiteral("001   Bu   01/01/1901   (01)"));
    // The last column is the palace: for year 35, (35 - 1) mod 12 + 1 = 11.
    QCOMPARE(l.lines[61], QStringLiteral("035   Gu   01/01/1935   (11)"));
    // The viewed date is the start of year 1, whose line is at index 3.
    QCOMPARE(l.selected, 3);
    // periodes repeats the first 36 lines of the list, indices 0 to 35.
    for (int i = 0; i < 36; ++i)
        QCOMPARE(l.periodes[i], l.lines[i]);
    // The last block is Chandra's single year.
    QCOMPARE(l.lines[59], QStringLiteral("CHAND    01/01/1935   (11)"));

    // The viewed year 10 selects its line, in the third block.
    const PeriodsList l10 = periodsList(QStringLiteral("SHUKRA"), QStringLiteral("01/01/1900"), QStringLiteral("01"),
                                        QStringLiteral("01"), 2, QStringLiteral("01/01/1910"));
    // Shukra covers years 1 to 3 and Kuja 4 to 9, so year 10 opens Budha's block. The lord's name
    // is given in capitals here and in mixed case above, and both are accepted.
    QVERIFY(l10.selected > 0);
    QVERIFY(l10.lines[l10.selected].startsWith(QLatin1String("010   ")));
}

void TestPeriods::ketuList()
{
    const PeriodsList l = periodsList(QStringLiteral("Ketu"), QStringLiteral("15/03/1980"), QStringLiteral("15"),
                                      QStringLiteral("03"), 8, QStringLiteral("15/03/1984"));
    QCOMPARE(l.lines.size(), 62);
    // Pairs of line index and expected text. The lords of the years fit day + month + the fifth
    // argument + two-digit year, mod 9: year 1 gives 15 + 3 + 8 + 81 = 107, remainder 8, Sa. Year
    // 2 leaves remainder 0, which stands for Ku. Years 19 and 20 both give Sa because the
    // two-digit year falls from 99 to 0.
    const QList<QPair<int, QString>> expected = {
        {1, "KETU     15/03/1981   (01)"},
        {3, "001   Sa   15/03/1981   (01)"},
        {4, "002   Ku   15/03/1982   (02)"},
        {5, "003   Su   15/03/1983   (03)"},
        {6, QString(22, u'_')},
        {7, "GURU     15/03/1984   (04)"},
        {8, QString(20, QChar(0x00AF))},
        {9, "004   Ca   15/03/1984   (04)"},
        {35, "018   Ke   15/03/1998   (06)"},
        {36, "019   Sa   15/03/1999   (07)"},
        {37, "020   Sa   15/03/2000   (08)"},
        {61, "035   Bu   15/03/2015   (11)"},
    };
    for (const auto &[i, text] : expected)
        QCOMPARE(l.lines[i], text);
    QCOMPARE(l.selected, 9);
    // Index 35 is the last entry compared between the two, and here it lies inside Kuja's block,
    // not at the end of one.
    QCOMPARE(l.periodes[35], l.lines[35]);
}

void TestPeriods::listShapeEveryLord()
{
    for (int p = 1; p <= 9; ++p) {
        const PeriodsList l = periodsList(cycles::placeName(p), QStringLiteral("10/07/1975"), QStringLiteral("10"),
                                          QStringLiteral("07"), 5, QStringLiteral("10/07/1976"));
        QCOMPARE(l.lines.size(), 62);
        QCOMPARE(l.periodes[0], QString(22, u'_'));
        QVERIFY(l.periodes[1].startsWith(cycles::placeHeader(p)));
        QCOMPARE(l.selected, 3);
        int yearLines = 0;
        for (const QString &line : l.lines) {
            // The length alone tells the lines apart: year lines have 28 characters, headings 26,
            // underscores 22 and overlines 20. A change of padding would break this test.
            if (line.size() == 28) {
                ++yearLines;
                // age, lord and palace agree: palace ((age - 1) mod 12) + 1
                const int age = line.left(3).toInt();
                // The palace in brackets takes the last four characters, from column 24, and is
                // padded to two digits.
                QCOMPARE(line.mid(24, 4), QStringLiteral("(%1)").arg((age - 1) % 12 + 1, 2, 10, QLatin1Char('0')));
                QCOMPARE(periodLineDate(line), QStringLiteral("10/07/%1").arg(1975 + age));
            } else {
                QVERIFY(line.size() == 22 || line.size() == 26 || line.size() == 20);
            }
        }
        QCOMPARE(yearLines, 35);
    }
}

void TestPeriods::centuryBirthYear()
{
    // A birth year ending in 99: the first year line uses the two-digit year 0.
    const PeriodsList l = periodsList(QStringLiteral("Surya"), QStringLiteral("01/01/1999"), QStringLiteral("01"),
                                      QStringLiteral("01"), 1, QStringLiteral("01/01/2000"));
    // (1 + 1 + 1 + 0) mod 9 = 3 Guru, then 4 Rahu.
    QCOMPARE(l.lines[3], QStringLiteral("001   Gu   01/01/2000   (01)"));
    // The sum grows by one with the year: 1 + 1 + 1 + 1 = 4, Ra.
    QCOMPARE(l.lines[4], QStringLiteral("002   Ra   01/01/2001   (02)"));
}

void TestPeriods::leapBirthSelection()
{
    const PeriodsList l = periodsList(QStringLiteral("Surya"), QStringLiteral("29/02/1996"), QStringLiteral("29"),
                                      QStringLiteral("02"), 3, QStringLiteral("28/02/1997"));
    // 1997 has no 29 February, so the line carries the 28th. The selection must find that date and
    // not look for a 29th.
    QCOMPARE(periodLineDate(l.lines[3]), QStringLiteral("28/02/1997"));
    QCOMPARE(l.selected, 3);
    // The leap year 2000 keeps its 29th.
    const PeriodsList l4 = periodsList(QStringLiteral("Surya"), QStringLiteral("29/02/1996"), QStringLiteral("29"),
                                       QStringLiteral("02"), 3, QStringLiteral("29/02/2000"));
    // The selection is -1 when nothing matches, so this check keeps the index below valid.
    QVERIFY(l4.selected > 0);
    QCOMPARE(periodLineDate(l4.lines[l4.selected]), QStringLiteral("29/02/2000"));
    QVERIFY(l4.lines[l4.selected].startsWith(QLatin1String("004")));
}

void TestPeriods::noSelectionPastTheRound()
{
    const PeriodsList l = periodsList(QStringLiteral("Shukra"), QStringLiteral("01/01/1900"), QStringLiteral("01"),
                                      QStringLiteral("01"), 2, QStringLiteral("01/01/1936"));
    QCOMPARE(l.lines.size(), 62);
    // 01/01/1936 would start year 36, one past the last line. No line is selected, and the list
    // itself is still complete. An empty viewed date gives the same -1.
    QCOMPARE(l.selected, -1);
    QCOMPARE(periodsList(QStringLiteral("Shukra"), QStringLiteral("01/01/1900"), QStringLiteral("01"),
                         QStringLiteral("01"), 2, QString())
                 .selected,
             -1);
}

void TestPeriods::unknownLord()
{
    const PeriodsList l = periodsList(QString(), QStringLiteral("01/01/1900"), QStringLiteral("01"),
                                      QStringLiteral("01"), 2, QStringLiteral("01/01/1901"));
    // An empty lord or an impossible birth date such as 31/02 yields an empty list, an empty
    // periodes and no selection.
    QVERIFY(l.lines.isEmpty());
    QCOMPARE(l.selected, -1);
    QVERIFY(l.periodes[0].isEmpty());
    QVERIFY(periodsList(QStringLiteral("Shukra"), QStringLiteral("31/02/1900"), QStringLiteral("31"),
                        QStringLiteral("02"), 2, QString())
                .lines.isEmpty());
}

void TestPeriods::yearOfAge_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<int>("age");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::newRow("default") << QDate(1900, 1, 1) << 1 << QDate(1901, 1, 1) << QDate(1901, 12, 31);
    // The year of age n runs from the nth anniversary to the day before the next. For a birth on
    // 29/02/1996, year 1 starts on 28/02/1997, and the next anniversary is 28/02/1998, so it ends
    // on the 27th.
    QTest::newRow("29/02, age 1") << QDate(1996, 2, 29) << 1 << QDate(1997, 2, 28) << QDate(1998, 2, 27);
    QTest::newRow("29/02, age 4") << QDate(1996, 2, 29) << 4 << QDate(2000, 2, 29) << QDate(2001, 2, 27);
    QTest::newRow("29/02, age 3: ends on the 28th before a leap year")
        << QDate(1996, 2, 29) << 3 << QDate(1999, 2, 28) << QDate(2000, 2, 28);
}

void TestPeriods::yearOfAge()
{
    QFETCH(QDate, birth);
    QFETCH(int, age);
    const YearOfAge y = ages::yearOfAge(birth, age);
    QTEST(y.start, "start");
    QTEST(y.end, "end");
    // Years of age follow each other without a gap.
    QCOMPARE(ages::yearOfAge(birth, age + 1).start, y.end.addDays(1));
}

void TestPeriods::ageToday_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("age");
    QTest::newRow("default consultant") << QDate(1900, 1, 1) << QDate(2025, 6, 15) << 125;
    QTest::newRow("on the anniversary") << QDate(1980, 5, 15) << QDate(2025, 5, 15) << 45;
    QTest::newRow("the day before") << QDate(1980, 5, 15) << QDate(2025, 5, 14) << 44;
    // Before the first anniversary, and even for a birth in the future, the age is 1 and not 0 or
    // negative.
    QTest::newRow("born today") << QDate(2025, 6, 15) << QDate(2025, 6, 15) << 1;
    QTest::newRow("born in the future") << QDate(2030, 1, 1) << QDate(2025, 6, 15) << 1;
    QTest::newRow("less than a year ago") << QDate(2024, 6, 16) << QDate(2025, 6, 15) << 1;
    // Qt moves 29 February to the 28th in a common year, so the fifth anniversary is 28/02/2001
    // and the day before still counts as 4.
    QTest::newRow("29/02, common year 28/02") << QDate(1996, 2, 29) << QDate(2001, 2, 28) << 5;
    QTest::newRow("29/02, common year 27/02") << QDate(1996, 2, 29) << QDate(2001, 2, 27) << 4;
    // The age is not cut at 350, the highest age the chooser offers.
    QTest::newRow("over the range") << QDate(1600, 1, 1) << QDate(2025, 6, 15) << 425;
}

void TestPeriods::ageToday()
{
    QFETCH(QDate, birth);
    QFETCH(QDate, today);
    QFETCH(int, age);
    const int a = ages::ageToday(birth, today);
    QCOMPARE(a, age);
    // Year of age 1 starts at the first anniversary. Earlier days also give age 1 but lie outside
    // its dates, so the containment is checked only from that anniversary on.
    if (birth.addYears(1) <= today) {
        const YearOfAge y = ages::yearOfAge(birth, a);
        QVERIFY(y.start <= today && today <= y.end);
    }
}

void TestPeriods::chooserPages()
{
    ChooserCells page = chooserPage(0);
    QCOMPARE(page[1], QStringLiteral("01"));
    QCOMPARE(page[9], QStringLiteral("09"));
    QCOMPARE(page[10], QStringLiteral("10"));
    QCOMPARE(page[100], QStringLiteral("100"));
    // The offset returned is that of the page to show next, not of the page passed in: the page of
    // 1 to 100 gives 100.
    QCOMPARE(chooserPageOffset(page), 100);

    // First age of each page reached by stepping on. The fourth step comes back to 1.
    const int firsts[] = {101, 201, 301, 1};
    for (int step = 0; step < 4; ++step) {
        page = nextChooserPage(page);
        QCOMPARE(page[1], QStringLiteral("%1").arg(firsts[step], 2, 10, QLatin1Char('0')));
    }
    QVERIFY(page == chooserPage(0)); // four pages round

    const ChooserCells last = chooserPage(300);
    // The last page is only half filled: 350 is in cell 50, and cells 51 to 100 stay empty.
    QCOMPARE(last[50], QStringLiteral("350"));
    for (int k = 51; k <= 100; ++k)
        QVERIFY(last[k].isEmpty());
    // The last page leads back to offset 0.
    QCOMPARE(chooserPageOffset(last), 0);
    QCOMPARE(chooserPageOffset(chooserPage(100)), 200);
    QCOMPARE(chooserPageOffset(chooserPage(200)), 300);
    QCOMPARE(chooserHeading, QStringLiteral("Choisissez un âge"));
}

void TestPeriods::chooserHover_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    // Only age 1 takes the singular "an". The caption keeps its leading zero in the hover text.
    QTest::newRow("01") << "01"
                        << "01 an";
    QTest::newRow("07") << "07"
                        << "07 ans";
    QTest::newRow("100") << "100"
                         << "100 ans";
    QTest::newRow("101") << "101"
                         << "101 ans";
    QTest::newRow("350") << "350"
                         << "350 ans";
    // An empty cell, as on the last page, shows the general hint with the upper limit.
    QTest::newRow("empty") << ""
                           << "Choisissez un âge max 350";
}

void TestPeriods::chooserHover()
{
    QFETCH(QString, caption);
    QTEST(chooserHoverText(caption), "text");
}

// Starts the tests with a QCoreApplication only, so nothing here may use fonts, pixmaps or
// widgets.
QTEST_GUILESS_MAIN(TestPeriods)
#include "test_periods.moc"
