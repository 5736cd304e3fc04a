// The grand cycle on the main window's state: dispatcher, ring, current sub-period, partial view,
// tri-deva marks, box selection and the palace-of-destiny window.
#include "support/chartview.h"
#include "support/scripted.h"

#include "app/agesoflife.h"
#include "app/dateentry.h"
#include "app/grandcycle.h"
#include "app/palaisdudestinstate.h"
#include "app/secondarystate.h"
#include "app/themesettings.h"
#include "app/windowcommands.h"
#include "chart/dates.h"
#include "chart/palette.h"
#include "cycles/ring.h"
#include "cycles/round.h"

#include "chart/natal.h"

#include "chart/tables.h"

#include <QtTest>

namespace {

// These four are the colours the assertions expect; kReset, below, is none of them, so a colour
// check after place() passes only if the code under test painted the label.
const QColor kBlue = palette::qb(9);
const QColor kBlack = palette::qb(0);
const QColor kMarked = palette::fromBgr(0x0040C0);
const QColor kGrey = palette::fromBgr(0x808080);
const QColor kReset = palette::qb(6);

// What the steps before the dispatcher leave for it: the consultant, the viewed age, the start-date
// table of the round, the start of the viewed year, and the reset colours of the boxes.
void place(Form1State &s, const QString &DateNaiss, int nakshatra, int num_Zodiac, int age)
{
    // The result is dereferenced unchecked, so DateNaiss must be a valid dd/MM/yyyy text. The
    // slices below rely on the same layout: "15/05/1980" gives "15/05", "15" and "05".
    const QDate birth = *dates::parse(DateNaiss);
    s.DateNaiss = DateNaiss;
    s.jourMoisNaiss = DateNaiss.left(5);
    s.jourNaiss = DateNaiss.left(2);
    s.MoisNaiss = DateNaiss.mid(3, 2);
    s.AnNaiss = birth.year();
    s.numNakshatra = nakshatra;
    s.num_Zodiac = num_Zodiac;
    // Both ages start out equal. ageOutOfRange() later changes ageConsultant alone, after the rest
    // of the state has been built from a valid age.
    s.ageConsultant = s.valeurAge = age;
    // Reads jourMoisNaiss and AnNaiss, so it has to come after they are set. The nakshatra must be
    // a real one here; tests that need 0 or 28 overwrite numNakshatra afterwards.
    s.grandCycle->DateDebut_MahaDasha =
        cycles::makeStartDateTable(s.jourMoisNaiss, s.AnNaiss, tables::roundColumnOfNakshatra(nakshatra));
    // The viewed year begins on the birthday: 15/05/1980 at age 1 gives 15/05/1981. A birth on
    // 29/02/1992 gives 28/02/2002 at age 10, since 2002 has no 29 February.
    s.Label_anneedefile.caption = dates::format(dates::addYears(birth, age));
    s.NumeroZodiac = natal::boxOfAge(num_Zodiac, age);
    // Clears what an earlier ring painted, which matters where one state is placed again and
    // again, as in everyAgeOfEveryRound(). Captions are left alone.
    for (int k = 1; k <= 12; ++k) {
        s.Label_Dasha[k].fore = s.Label_DashaDate[k].fore = kReset;
        s.Label_Dasha[k].bold = false;
    }
}

// The twelve dates in ring order, from the start box.
QString ringDates(const Form1State &s, int from)
{
    // The index wraps within 1..12: from box 9, i = 3 reads box 12 and i = 4 reads box 1. The
    // start box must itself be 1..12, as 0 would read index 0 first.
    QStringList d;
    for (int i = 0; i < 12; ++i)
        d << s.Label_DashaDate[(from - 1 + i) % 12 + 1].caption;
    return d.join(u' ');
}

QStringList boldBoxes(const LabelArray &a)
{
    // Box numbers are collected as text in rising order, so a failed comparison shows which boxes
    // were bold and not just how many.
    QStringList b;
    for (int k = 1; k <= 12; ++k)
        if (a[k].bold)
            b << QString::number(k);
    return b;
}

// Boxes whose four ring labels are visible, as "mois:3 dasha:7".
QString visibleBoxes(const Form1State &s)
{
    // Boxes come out in rising order, and within one box the month entry precedes the sub-period
    // entry. partialView() builds its expected text by the same rule.
    QStringList out;
    for (int k = 1; k <= 12; ++k) {
        if (s.Label_mois[k].visible || s.Label_MoisDate[k].visible) {
            // A label and its date must be shown or hidden together. A mismatch returns a sentence
            // in place of the list, so the caller's comparison fails and names the box.
            if (s.Label_mois[k].visible != s.Label_MoisDate[k].visible)
                return QStringLiteral("month label and date differ in box %1").arg(k);
            out << QStringLiteral("mois:%1").arg(k);
        }
        if (s.Label_Dasha[k].visible || s.Label_DashaDate[k].visible) {
            if (s.Label_Dasha[k].visible != s.Label_DashaDate[k].visible)
                return QStringLiteral("sub-period label and date differ in box %1").arg(k);
            out << QStringLiteral("dasha:%1").arg(k);
        }
    }
    return out.join(u' ');
}

bool allVisible(const Form1State &s)
{
    // One hidden label among the 48 is enough to say no; this is the full view as opposed to the
    // partial one.
    for (int k = 1; k <= 12; ++k)
        if (!s.Label_mois[k].visible || !s.Label_MoisDate[k].visible || !s.Label_Dasha[k].visible
            || !s.Label_DashaDate[k].visible)
            return false;
    return true;
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot ending in _data first to
// fill the rows of its namesake. The class has no fields, and the tests build their own Harness,
// so no state passes from one test to the next.
class TestCycles : public QObject
{
    Q_OBJECT
private slots:
    void defaultConsultant();
    void ring_data();
    void ring();
    void ageOutOfRange();
    void dispatch();
    void noNakshatra();
    void everyAgeOfEveryRound();
    void currentSubPeriod_data();
    void currentSubPeriod();
    void partialView();
    void partialViewLeftByGenerate();
    void annuleInFullView();
    void boxSelection();
    void triDevaMarks_data();
    void triDevaMarks();
    void triDevaWithoutRing();
    void abbreviationAfterAnAgeChange();
    void palaisDuDestin();
    void palaisDuDestinClosers();
    void palaisDuDestinHiddenLoad();
    void palaisDuDestinBox12();
};

void TestCycles::defaultConsultant()
{
    // This test goes through h.start(), unlike the ring tests, which call place() on h.state and
    // then run Maha_Dasha() directly.
    Harness h;
    Form1State &s = h.start();
    for (int k = 1; k <= 12; ++k)
        QCOMPARE(s.Label_Dasha[k].caption, QStringLiteral("Shukra"));
    QCOMPARE(s.numPalais, 9);
    QCOMPARE(s.Label_Dasha[9].fore, kBlue);
    // Read from box 9 the dates wrap after box 12: 01/10/1901 is in box 12 and 01/01/1902 in box
    // 1.
    QCOMPARE(ringDates(s, 9), QStringLiteral("01/01/1901 01/04/1901 01/07/1901 01/10/1901 01/01/1902 01/04/1902 "
                                             "01/07/1902 01/10/1902 01/01/1903 01/04/1903 01/07/1903 01/10/1903"));
    QCOMPARE(s.Label_DashaDate[9].fore, kBlack);
    for (int k = 1; k <= 12; ++k)
        if (k != 9)
            QCOMPARE(s.Label_DashaDate[k].fore, kGrey); // as designed: start-up runs no reset
    QCOMPARE(boldBoxes(s.Label_Dasha), QStringList());
    QCOMPARE(s.grandCycle->palaisDasha, 9);
    QCOMPARE(s.dateAnneeDefile, QStringLiteral("01/01/1901"));
    QCOMPARE(s.grandCycle->numPlaneteDasha, 6);
    // The whole period in months: 36 over twelve boxes is the three-month step seen in the dates
    // above.
    QCOMPARE(s.decalageMois, 36);

    // The type is empty while two boxes are still counted and stored: the count does not depend on
    // the type, but the pictures do, so all four stay hidden.
    QCOMPARE(s.grandCycle->typeTriDeva, QString());
    QCOMPARE(s.grandCycle->nbrTriDeva, 2);
    QCOMPARE(s.grandCycle->palaisTriDeva, (std::array<int, 2>{7, 10}));
    for (int i : {1, 2, 4, 5})
        QVERIFY(!s.ImageTriDeva[i].visible);
    QCOMPARE(s.grandCycle->posX_Palais[12], 450.0);
    QCOMPARE(s.grandCycle->posY_Palais[6], 5220.0);
}

void TestCycles::ring_data()
{
    QTest::addColumn<QString>("DateNaiss");
    QTest::addColumn<int>("nakshatra");
    QTest::addColumn<int>("num_Zodiac");
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("abbreviated");
    QTest::addColumn<QString>("planet");
    QTest::addColumn<int>("lord");
    QTest::addColumn<int>("numPalais");
    QTest::addColumn<QString>("base");
    // Kept apart from base because the two can differ: the Kuja row born on 29/02/1992 expects
    // base 28/02/1996 but a first box of 29/02/1996.
    QTest::addColumn<QString>("dates"); // ring order from numPalais

    // Box (2 + 1 - 1) mod 12 = 2. The dates are two months apart, so the twelve boxes span the two
    // years of this period, ages 1 and 2.
    QTest::newRow("Surya round, age 1")
        << "15/05/1980" << 3 << 2 << 1 << false << "Surya" << 1 << 2 << "15/05/1981"
        << "15/05/1981 15/07/1981 15/09/1981 15/11/1981 15/01/1982 15/03/1982 15/05/1982 15/07/1982 15/09/1982 "
           "15/11/1982 15/01/1983 15/03/1983";
    // A one-year period gives one-month steps. Age 3 opens it, so the ring starts in the viewed
    // year's own box, (2 + 3 - 1) = 4.
    QTest::newRow("Surya round, age 3: Chandra")
        << "15/05/1980" << 12 << 2 << 3 << false << "Chandra" << 2 << 4 << "15/05/1983"
        << "15/05/1983 15/06/1983 15/07/1983 15/08/1983 15/09/1983 15/10/1983 15/11/1983 15/12/1983 15/01/1984 "
           "15/02/1984 15/03/1984 15/04/1984";
    // Age 10 is inside a period that opened at 7, so the ring starts from that age: box (2 + 7 -
    // 1) = 8 and 1980 + 7 = 1987, not the viewed year 1990.
    QTest::newRow("Surya round, age 10: Kuja from 7")
        << "15/05/1980" << 21 << 2 << 10 << false << "Kuja" << 9 << 8 << "15/05/1987"
        << "15/05/1987 15/11/1987 15/05/1988 15/11/1988 15/05/1989 15/11/1989 15/05/1990 15/11/1990 15/05/1991 "
           "15/11/1991 15/05/1992 15/11/1992";
    // Same chart as the row before with the short name. Lord, box and dates must not change with
    // the abbreviation.
    QTest::newRow("abbreviated")
        << "15/05/1980" << 3 << 2 << 10 << true << "Ku" << 9 << 8 << "15/05/1987"
        << "15/05/1987 15/11/1987 15/05/1988 15/11/1988 15/05/1989 15/11/1989 15/05/1990 15/11/1990 15/05/1991 "
           "15/11/1991 15/05/1992 15/11/1992";
    // A round lasts 35 years, so age 36 is the first year of the next one and Surya returns. The
    // box goes on counting: (2 + 36 - 1) mod 12 = 1.
    QTest::newRow("Surya round, age 36: round 2")
        << "15/05/1980" << 3 << 2 << 36 << false << "Surya" << 1 << 1 << "15/05/2016"
        << "15/05/2016 15/07/2016 15/09/2016 15/11/2016 15/01/2017 15/03/2017 15/05/2017 15/07/2017 15/09/2017 "
           "15/11/2017 15/01/2018 15/03/2018";
    // The day is cut to 28 in February only and returns to 29 in April. Adding two months to the
    // previous box each time would carry the 28 along.
    QTest::newRow("29/02/1960, age 2")
        << "29/02/1960" << 3 << 11 << 2 << false << "Surya" << 1 << 11 << "28/02/1961"
        << "28/02/1961 29/04/1961 29/06/1961 29/08/1961 29/10/1961 29/12/1961 28/02/1962 29/04/1962 29/06/1962 "
           "29/08/1962 29/10/1962 29/12/1962";
    // In leap years the ring gets its 29 February back, here in 1996 and again in 2000, while the
    // other years show the 28th.
    QTest::newRow("29/02/1992 Shukra, age 5: Kuja from 4")
        << "29/02/1992" << 2 << 11 << 5 << false << "Kuja" << 9 << 2 << "28/02/1996"
        << "29/02/1996 29/08/1996 28/02/1997 29/08/1997 28/02/1998 29/08/1998 28/02/1999 29/08/1999 29/02/2000 "
           "29/08/2000 28/02/2001 29/08/2001";
    QTest::newRow("29/02/1992 Shukra, age 10: the viewed year")
        << "29/02/1992" << 11 << 11 << 10 << false << "Budha" << 5 << 8 << "28/02/2002"
        << "28/02/2002 29/04/2002 29/06/2002 29/08/2002 29/10/2002 29/12/2002 28/02/2003 29/04/2003 29/06/2003 "
           "29/08/2003 29/10/2003 29/12/2003";
    // Second year of the Budha period that the row above opens, so it expects the same box, base
    // and dates although the viewed year is one later.
    QTest::newRow("29/02/1992 Shukra, age 11: the table's 29/02/2002")
        << "29/02/1992" << 20 << 11 << 11 << false << "Budha" << 5 << 8 << "28/02/2002"
        << "28/02/2002 29/04/2002 29/06/2002 29/08/2002 29/10/2002 29/12/2002 28/02/2003 29/04/2003 29/06/2003 "
           "29/08/2003 29/10/2003 29/12/2003";
    // 350 is the last age of the tenth round and the highest accepted one; ageOutOfRange() covers
    // 351. The box is (9 + 350 - 1) mod 12 = 10.
    QTest::newRow("Shukra round, age 350: Chandra of round 10")
        << "01/01/1900" << 20 << 9 << 350 << false << "Chandra" << 2 << 10 << "01/01/2250"
        << "01/01/2250 01/02/2250 01/03/2250 01/04/2250 01/05/2250 01/06/2250 01/07/2250 01/08/2250 01/09/2250 "
           "01/10/2250 01/11/2250 01/12/2250";
}

void TestCycles::ring()
{
    QFETCH(QString, DateNaiss);
    QFETCH(int, nakshatra);
    QFETCH(int, num_Zodiac);
    QFETCH(int, age);
    QFETCH(bool, abbreviated);
    QFETCH(QString, planet);
    QFETCH(int, lord);
    QFETCH(int, numPalais);
    QFETCH(QString, base);
    QFETCH(QString, dates);

    Harness h;
    Form1State &s = *h.state;
    place(s, DateNaiss, nakshatra, num_Zodiac, age);
    // An offset of 9 selects the short names, "Ku" for "Kuja"; 0 selects the full ones.
    s.decalageAbrege = abbreviated ? 9 : 0;
    // Copied before the call, so the year checked below is the one place() set, whatever the call
    // does to the label.
    const QString viewedStart = s.Label_anneedefile.caption;
    s.grandCycle->Maha_Dasha();

    QCOMPARE(s.anAnneeDefile, viewedStart.right(4));
    QCOMPARE(s.numPalais, numPalais);
    QCOMPARE(s.grandCycle->numPlaneteDasha, lord);
    QCOMPARE(s.dateAnneeDefile, base);
    // The length is in years: six for Kuja gives 72 months, or six months a box. periodOf() is
    // dereferenced, so the rows must keep to ages 1 to 350.
    QCOMPARE(s.decalageMois, 12 * cycles::periodOf(tables::roundColumnOfNakshatra(nakshatra), age)->length);
    for (int k = 1; k <= 12; ++k)
        QCOMPARE(s.Label_Dasha[k].caption, planet);
    QCOMPARE(ringDates(s, numPalais), dates);
    // the start box is blue unless it is the current sub-period of today (never, for these years)
    QCOMPARE(s.Label_Dasha[numPalais].fore, kBlue);
    // The black date marks the viewed year's box, which is the start box only in the first year of
    // a period. With zodiac 2 and age 10 it is box 11, while the ring starts in box 8.
    QCOMPARE(s.Label_DashaDate[s.NumeroZodiac].fore, kBlack);
}

void TestCycles::ageOutOfRange()
{
    // The values just outside the accepted range of 1 to 350.
    for (int age : {0, 351}) {
        Harness h;
        Form1State &s = *h.state;
        // A valid age is placed first, so the table and labels are complete and only ageConsultant
        // is wrong when the dispatcher runs.
        place(s, QStringLiteral("15/05/1980"), 3, 2, 1);
        s.ageConsultant = age;
        // Filler text that no ring would write: if it survives, no ring was laid. The planet
        // number 7 below serves the same purpose.
        for (int k = 1; k <= 12; ++k)
            s.Label_Dasha[k].caption = s.Label_DashaDate[k].caption = QStringLiteral("x");
        s.grandCycle->numPlaneteDasha = 7;
        s.grandCycle->Maha_Dasha();
        QCOMPARE(s.Label_Dasha[5].caption, QStringLiteral("x"));
        QCOMPARE(s.Label_DashaDate[5].caption, QStringLiteral("x"));
        QCOMPARE(s.grandCycle->numPlaneteDasha, 7);
        // The box is worked out even when the age is refused: it follows from the age alone,
        // without a period.
        QCOMPARE(s.numPalais, natal::boxOfAge(2, age));
    }
}

void TestCycles::dispatch()
{
    // nakshatra -> the one ring routine
    const QHash<int, QString> routine = {
        {3, "MahaDasha_Surya"},    {12, "MahaDasha_Surya"},   {21, "MahaDasha_Surya"}, {4, "MahaDasha_Chandra"},
        {13, "MahaDasha_Chandra"}, {22, "MahaDasha_Chandra"}, {2, "MahaDasha_Shukra"}, {11, "MahaDasha_Shukra"},
        {20, "MahaDasha_Shukra"},  {5, "MahaDasha_Kuja"},     {14, "MahaDasha_Kuja"},  {23, "MahaDasha_Kuja"},
        {9, "MahaDasha_Budha"},    {18, "MahaDasha_Budha"},   {27, "MahaDasha_Budha"}, {8, "MahaDasha_Shani"},
        {17, "MahaDasha_Shani"},   {26, "MahaDasha_Shani"},   {6, "MahaDasha_Rahu"},   {15, "MahaDasha_Rahu"},
        {24, "MahaDasha_Rahu"},    {1, "MahaDasha_Ketu"},     {10, "MahaDasha_Ketu"},  {19, "MahaDasha_Ketu"},
        {7, "MahaDasha_Guru"},     {16, "MahaDasha_Guru"},    {25, "MahaDasha_Guru"},
    };
    // The nakshatras repeat their planets every nine, so 3, 12 and 21 share a routine; the loop
    // checks all 27, not one per planet.
    for (int n = 1; n <= 27; ++n) {
        Harness h;
        Form1State &s = *h.state;
        place(s, QStringLiteral("15/05/1980"), n, 2, 1);
        s.grandCycle->Maha_Dasha();
        // Dropping the prefix leaves the planet name. One box is enough below because a ring
        // writes the same name in all twelve.
        const QString expected = routine.value(n);
        // the routine lays the round of its own planet: age 1 is the starting planet's period
        QCOMPARE(s.Label_Dasha[1].caption, expected.mid(QStringLiteral("MahaDasha_").size()));
    }
}

void TestCycles::noNakshatra()
{
    for (int n : {0, 28}) {
        Harness h;
        Form1State &s = *h.state;
        // Placed with nakshatra 3, because the start-date table needs a real one, and only then
        // overwritten with a number outside 1 to 27.
        place(s, QStringLiteral("01/01/1990"), 3, 5, 8);
        s.numNakshatra = n;
        for (int k = 1; k <= 12; ++k)
            s.Label_Dasha[k].caption = QStringLiteral("old");
        s.grandCycle->Maha_Dasha();
        for (int k = 1; k <= 12; ++k) // no ring was laid
            QCOMPARE(s.Label_Dasha[k].caption, QStringLiteral("old"));
        // (5 + 8 - 1) mod 12 = 0: box 12, never 0
        QCOMPARE(s.numPalais, 12);
        QCOMPARE(s.grandCycle->palaisDasha, 12);
        QCOMPARE(s.anAnneeDefile, QStringLiteral("1998"));
        // Without a ring the base stays at the viewed year's start, 1990 + 8. Nakshatra 3 would
        // have gone back to the Kuja period opened at age 7: 01/01/1997, box 11.
        QCOMPARE(s.dateAnneeDefile, QStringLiteral("01/01/1998"));
        QCOMPARE(s.grandCycle->couleurDasha, kBlue);
    }
}

void TestCycles::everyAgeOfEveryRound()
{
    Harness h;
    // One state serves all 9450 combinations, so place() has to renew everything that the previous
    // pass changed and the next one reads.
    Form1State &s = *h.state;
    for (int n = 1; n <= 27; ++n) {
        const int column = tables::roundColumnOfNakshatra(n);
        for (int age = 1; age <= 350; ++age) {
            // n % 12 + 1 keeps the zodiac number within 1..12 while changing it with the
            // nakshatra: 12 gives 1 and 27 gives 4.
            place(s, QStringLiteral("31/08/1975"), n, n % 12 + 1, age);
            s.grandCycle->Maha_Dasha();
            const cycles::Period p = *cycles::periodOf(column, age);
            // There are no data rows here, so this text is what tells which combination failed.
            const QString where = QStringLiteral("nakshatra %1, age %2").arg(n).arg(age);
            for (int k = 1; k <= 12; ++k)
                QVERIFY2(s.Label_Dasha[k].caption == cycles::placeName(p.place), qPrintable(where));
            QVERIFY2(s.numPalais == natal::boxOfAge(n % 12 + 1, p.startAge), qPrintable(where));
            // the start box holds the period's start: the viewed year's start, or the table's date
            const QString start =
                age == p.startAge ? s.Label_anneedefile.caption : s.grandCycle->DateDebut_MahaDasha[p.row];
            QVERIFY2(s.Label_DashaDate[s.numPalais].caption == start,
                     qPrintable(where + QStringLiteral(": ") + s.Label_DashaDate[s.numPalais].caption));
        }
    }
}

void TestCycles::currentSubPeriod_data()
{
    // Born 01/01/1900, Shukra round, palace 1 in box 9. Age 5 lies in the Kuja period that began at
    // 4 (01/01/1904, box 12), six months a box: box 1 01/07/1904, box 2 01/01/1905 (the viewed
    // year's start), box 3 01/07/1905, box 4 01/01/1906 ...
    QTest::addColumn<int>("age");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("marked"); // 0: nothing
    // Set even when nothing is marked: it then holds the start box, 12.
    QTest::addColumn<int>("palaisDasha");
    QTest::newRow("inside the year") << 5 << QDate(1905, 9, 15) << 3 << 3;
    QTest::newRow("on a sub-period's first day") << 5 << QDate(1905, 7, 1) << 3 << 3;
    // One day earlier than the row above falls back to box 2, which runs from 01/01/1905 to
    // 30/06/1905.
    QTest::newRow("the day before it") << 5 << QDate(1905, 6, 30) << 2 << 2;
    QTest::newRow("first day of the viewed year") << 5 << QDate(1905, 1, 1) << 2 << 2;
    // When today is outside the viewed year, the box holding that year's first day is taken
    // instead: 01/01/1905 is in box 2.
    QTest::newRow("a year away") << 5 << QDate(2025, 6, 15) << 2 << 2;
    // The same fallback lands on the start box here, and that one is neither bold nor recoloured.
    // Only a today inside the year marks it, as the next row shows.
    QTest::newRow("first year of the period, today elsewhere") << 4 << QDate(2025, 6, 15) << 0 << 12;
    QTest::newRow("first year of the period, today inside") << 4 << QDate(1904, 3, 1) << 12 << 12;
    // The ring runs 12, 1, 2 ... 11, so box 11 is the last sub-period. It begins 66 months after
    // 01/01/1904, on 01/07/1909, and contains 01/12/1909.
    QTest::newRow("late in the period: the box before the start") << 9 << QDate(1909, 12, 1) << 11 << 11;
}

void TestCycles::currentSubPeriod()
{
    QFETCH(int, age);
    QFETCH(QDate, today);
    QFETCH(int, marked);
    QFETCH(int, palaisDasha);
    Harness h;
    // The last minute of the day: only the date may count, so 30/06/1905 at 23:59 still belongs to
    // box 2 and not to the sub-period that begins the next day.
    h.clock.current = QDateTime(today, QTime(23, 59));
    Form1State &s = *h.state;
    place(s, QStringLiteral("01/01/1900"), 20, 9, age);
    s.grandCycle->Maha_Dasha();
    // All rows have ages 4 to 9, inside one Kuja period, so the start box is the same for each: 9
    // + 4 - 1 = 12.
    QCOMPARE(s.numPalais, 12);
    QCOMPARE(s.grandCycle->palaisDasha, palaisDasha);
    QCOMPARE(boldBoxes(s.Label_Dasha), marked ? QStringList{QString::number(marked)} : QStringList());
    if (marked) {
        QCOMPARE(s.Label_Dasha[marked].fore, kMarked);
        QCOMPARE(s.Label_DashaDate[marked].fore, kBlack);
    }
    // The start box keeps its blue unless it is itself the marked one, in which case the mark
    // wins.
    if (marked != 12)
        QCOMPARE(s.Label_Dasha[12].fore, kBlue);
}

void TestCycles::partialView()
{
    Harness h;
    Form1State &s = h.start();
    QVERIFY(allVisible(s));
    // The month box is read from the state, not fixed in the test, so the expected text below has
    // to allow for it lying before, on or after box 9.
    const int mois = s.palaisMois;
    QVERIFY(mois >= 1 && mois <= 12);
    QCOMPARE(s.grandCycle->palaisDasha, 9);

    s.grandCycle->Btn_cycle_partiel_Click();
    // -1 is the partial view and 0 the full one; the same button switches between them.
    QCOMPARE(s.grandCycle->modeCyclePartiel, -1);
    QCOMPARE(visibleBoxes(s), mois < 9    ? QStringLiteral("mois:%1 dasha:9").arg(mois)
                              : mois == 9 ? QStringLiteral("mois:9 dasha:9")
                                          : QStringLiteral("dasha:9 mois:%1").arg(mois));
    // Only the four ring label arrays are thinned out. The solar numbers and the viewed year's
    // label must stay visible.
    for (int k = 1; k <= 12; ++k)
        QCOMPARE(s.Label_Solaire[k].visible, true);
    const int yearBox = s.NumeroZodiac;
    QVERIFY(s.Label_annee[yearBox].visible);

    s.grandCycle->Btn_cycle_partiel_Click();
    QCOMPARE(s.grandCycle->modeCyclePartiel, 0);
    QVERIFY(allVisible(s));

    // a clicked box is the one kept
    s.grandCycle->Label_Dasha_Click(7);
    s.grandCycle->Label_mois_Click(3);
    s.grandCycle->Btn_cycle_partiel_Click();
    QCOMPARE(visibleBoxes(s), QStringLiteral("mois:3 dasha:7"));
}

void TestCycles::partialViewLeftByGenerate()
{
    Harness h;
    Form1State &s = h.start();
    s.grandCycle->Btn_cycle_partiel_Click();
    QVERIFY(!allVisible(s));
    s.Command2_Click();
    QCOMPARE(s.grandCycle->modeCyclePartiel, 0);
    QVERIFY(allVisible(s));
    // the full view comes back before the chart is drawn again
    Harness inOrder;
    Form1State &r = inOrder.start();
    r.grandCycle->Btn_cycle_partiel_Click();
    generateSteps(r);
    QCOMPARE(chartView(s), chartView(r));
}

void TestCycles::annuleInFullView()
{
    Harness h;
    Form1State &s = h.start();
    // Hidden by hand while the mode is 0. If leaving the partial view showed every label without
    // checking the mode, box 4 would reappear and the test would fail.
    s.Label_Dasha[4].visible = false; // not the full view's business
    s.grandCycle->CyclePartiel_annule();
    QVERIFY(!s.Label_Dasha[4].visible);
    QCOMPARE(s.grandCycle->modeCyclePartiel, 0);
}

void TestCycles::boxSelection()
{
    Harness h;
    Form1State &s = h.start();
    // Captions as they were before any click, compared again at the end: choosing a box may change
    // colours and bold type but no text.
    const cycles::BoxTexts before = [&] {
        cycles::BoxTexts t;
        for (int k = 1; k <= 12; ++k)
            t[k] = s.Label_Dasha[k].caption + s.Label_DashaDate[k].caption + s.Label_mois[k].caption;
        return t;
    }();

    s.grandCycle->Label_Dasha_Click(7);
    QCOMPARE(s.grandCycle->palaisDasha, 7);
    QCOMPARE(boldBoxes(s.Label_Dasha), QStringList{"7"});
    for (int k = 1; k <= 12; ++k) {
        // The start box 9 turns grey as well: a chosen box replaces the blue of the ring's start.
        QCOMPARE(s.Label_Dasha[k].fore, k == 7 ? kMarked : kGrey);
        QCOMPARE(s.Label_DashaDate[k].fore, k == 7 ? kBlack : kGrey);
    }
    s.grandCycle->Label_Dasha_Click(7); // the same box again keeps it
    QCOMPARE(boldBoxes(s.Label_Dasha), QStringList{"7"});

    s.grandCycle->Label_mois_Click(3);
    QCOMPARE(s.palaisMois, 3);
    QCOMPARE(boldBoxes(s.Label_mois), QStringList{"3"});
    for (int k = 1; k <= 12; ++k) {
        QCOMPARE(s.Label_mois[k].fore, k == 3 ? kMarked : kGrey);
        QCOMPARE(s.Label_MoisDate[k].fore, k == 3 ? kBlack : kGrey);
    }
    // the other ring is untouched
    QCOMPARE(s.grandCycle->palaisDasha, 7);
    QCOMPARE(s.Label_Dasha[7].fore, kMarked);

    for (int k = 1; k <= 12; ++k)
        QCOMPARE(s.Label_Dasha[k].caption + s.Label_DashaDate[k].caption + s.Label_mois[k].caption, before[k]);
    for (int k = 1; k <= 12; ++k)
        QVERIFY(s.Label_Dasha[k].visible && s.Label_mois[k].visible);
}

void TestCycles::triDevaMarks_data()
{
    QTest::addColumn<QString>("yearLord");
    QTest::addColumn<QString>("ringLord");
    QTest::addColumn<QString>("monthLords"); // boxes 1..12
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("shown"); // "picture@x,y ..."
    QTest::addColumn<int>("count");

    // laid from box 3: Shani, Kuja, Surya, Chandra, Guru, Rahu, Budha, Shukra, Ketu, Shani, Kuja, Surya
    const QString fromShani = "Kuja Surya Shani Kuja Surya Chandra Guru Rahu Budha Shukra Ketu Shani";
    const QString fromGuru = "Rahu Budha Guru Rahu Budha Shukra Ketu Shani Kuja Surya Chandra Guru";
    QTest::newRow("Shani three times: red") << "Shani"
                                            << "Shani" << fromShani << "T"
                                            << "4@5360,400 5@450,400" << 2;
    // The lower-case "guru" must still match "Guru" in the other captions. Guru gives type C and
    // pictures 1 and 2, where Shani gives T and pictures 4 and 5.
    QTest::newRow("Guru three times: green") << "Guru"
                                             << "guru" << fromGuru << "C"
                                             << "1@5360,400 2@450,400" << 2;
    QTest::newRow("abbreviated Guru") << "Gu"
                                      << "Gu"
                                      << "Ra Bu Gu Ra Bu Sk Ke Sa Ku Su Ca Gu"
                                      << "C"
                                      << "1@5360,400 2@450,400" << 2;
    // Ring and month lords still agree in two boxes, so the count stays 2, but without the same
    // year lord there is no type and nothing is shown.
    QTest::newRow("year lord differs") << "Rahu"
                                       << "Shani" << fromShani << ""
                                       << "" << 2;
    // Budha stands only in box 9, so just the first picture of the pair is used, at that box's
    // position.
    QTest::newRow("once: one marker") << "Budha"
                                      << "Budha" << fromShani << "T"
                                      << "4@450,5220" << 1;
}

void TestCycles::triDevaMarks()
{
    QFETCH(QString, yearLord);
    QFETCH(QString, ringLord);
    QFETCH(QString, monthLords);
    QFETCH(QString, type);
    QFETCH(QString, shown);
    QFETCH(int, count);
    Harness h;
    Form1State &s = h.start();
    // markers of an earlier run are hidden first
    for (int i : {1, 2, 4, 5})
        s.ImageTriDeva[i].visible = true;
    // Box 11 is not a match in any of the rows, so a remaining 11 shows that the entry was not
    // written.
    s.grandCycle->palaisTriDeva = {11, 11};
    // The year lord is read from the viewed year's box, so the number has to agree with the label
    // filled on the next line.
    s.NumeroZodiac = 6;
    s.Label_annee[6].caption = yearLord;
    const QStringList months = monthLords.split(u' ');
    for (int k = 1; k <= 12; ++k) {
        s.Label_Dasha[k].caption = ringLord;
        s.Label_mois[k].caption = months[k - 1];
    }
    s.grandCycle->triDeva();
    QCOMPARE(s.grandCycle->typeTriDeva, type);
    QCOMPARE(s.grandCycle->nbrTriDeva, count);
    if (count == 1)
        QCOMPARE(s.grandCycle->palaisTriDeva[1], 11); // the second entry keeps its older value
    QStringList seen;
    for (int i : {1, 2, 4, 5})
        if (s.ImageTriDeva[i].visible)
            seen << QStringLiteral("%1@%2,%3").arg(i).arg(s.ImageTriDeva[i].left).arg(s.ImageTriDeva[i].top);
    QCOMPARE(seen.join(u' '), shown);
}

void TestCycles::triDevaWithoutRing()
{
    // no ring and no lords on the chart yet: empty captions mark nothing
    Harness h;
    Form1State &s = *h.state;
    // All captions are empty here and so equal to one another; a plain comparison would count
    // twelve matches.
    s.NumeroZodiac = 1;
    s.grandCycle->triDeva();
    QCOMPARE(s.grandCycle->typeTriDeva, QString());
    QCOMPARE(s.grandCycle->nbrTriDeva, 0);
    for (int i : {1, 2, 4, 5})
        QVERIFY(!s.ImageTriDeva[i].visible);
    // The box positions are filled in even when nothing is marked.
    QCOMPARE(s.grandCycle->posX_Palais[3], 5360.0);
}

// The abbreviation option after the age bar moved without a recomputation shows the marks of the
// new age only: the same boxes, dates and tri-deva marks as when the chart had been recomputed
// for that age before the option.
void TestCycles::abbreviationAfterAnAgeChange()
{
    // Flattens the 60 labels and four pictures into text, so two charts can be compared in one
    // step and a difference can be read.
    auto marks = [](const Form1State &s) {
        QStringList out;
        for (const LabelArray *a :
             {&s.Label_annee, &s.Label_mois, &s.Label_MoisDate, &s.Label_Dasha, &s.Label_DashaDate})
            for (int k = 1; k <= 12; ++k)
                out << labelView((*a)[std::size_t(k)]);
        for (int i : {1, 2, 4, 5})
            out << labelView(s.ImageTriDeva[std::size_t(i)]);
        return out;
    };
    int triDevaSeen = 0;
    // From age 2 to 36 the loop passes through the rest of the first 35-year round and into the
    // next.
    for (int age = 2; age <= 36; ++age) {
        Harness moved, computed;
        for (Harness *h : {&moved, &computed}) {
            Form1State &s = h->start();
            s.entry->setComboText(2, QStringLiteral("19"));
            s.entry->setComboText(3, QStringLiteral("85"));
            s.Command2_Click();
            s.agesOfLife->setHScrollValue(age);
        }
        // The only difference between the two charts: this one is recomputed after the age bar
        // moved, the other goes straight to the abbreviation.
        computed.state->Command2_Click();
        moved.state->themes->Mnu_abrege_Click();
        computed.state->themes->Mnu_abrege_Click();
        QCOMPARE(marks(*moved.state), marks(*computed.state));
        // A mark left over from the age before the move would show up as a second bold box.
        QVERIFY(boldBoxes(moved.state->Label_Dasha).size() <= 1);
        QVERIFY(boldBoxes(moved.state->Label_mois).size() <= 1);
        triDevaSeen += moved.state->grandCycle->nbrTriDeva;
    }
    // Keeps the comparison from passing on charts where no month lord ever matched the ring.
    QVERIFY(triDevaSeen > 0);
}

void TestCycles::palaisDuDestin()
{
    Harness h;
    Form1State &s = h.start();
    QVERIFY(s.Mnu_palaisdestin.enabled);
    s.windows->Mnu_palaisdestin_Click();
    QVERIFY(bool(s.windows->Palais_du_destin));
    QVERIFY(isShown(s.windows->Palais_du_destin));
    QVERIFY(s.Mnu_palaisdestin.checked);
    // The last caption joins the start box's date and the age on that day: 1900 to 1901 is one
    // year, written "1 an" in the singular.
    QCOMPARE(s.windows->Palais_du_destin->Label_Palais_du_destin,
             (std::array<QString, 5>{"1", "Shukra", "Budha", "Budha", "01/01/1901\r\n1 an"}));

    // the captions are those of the load: the abbreviations do not close it nor refresh it
    s.themes->Mnu_abrege_Click();
    QCOMPARE(s.Label_Dasha[1].caption, QStringLiteral("Sk"));
    QVERIFY(isShown(s.windows->Palais_du_destin));
    QCOMPARE(s.windows->Palais_du_destin->Label_Palais_du_destin[1], QStringLiteral("Shukra"));

    // The menu entry is a switch: a click while the window is shown unloads it, so the next click
    // builds it afresh from the current labels.
    s.windows->Mnu_palaisdestin_Click();
    QVERIFY(!bool(s.windows->Palais_du_destin));
    QVERIFY(!s.Mnu_palaisdestin.checked);

    s.windows->Mnu_palaisdestin_Click(); // loaded again: the names as they are now
    QCOMPARE(s.windows->Palais_du_destin->Label_Palais_du_destin[1], QStringLiteral("Sk"));
    QCOMPARE(s.windows->Palais_du_destin->Label_Palais_du_destin[2], QStringLiteral("Bu"));
}

void TestCycles::palaisDuDestinClosers()
{
    Harness h;
    Form1State &s = h.start();
    s.windows->Mnu_palaisdestin_Click();
    // A change of the age colour closes the window and also disables its menu entry.
    s.change_couleurAge(QStringLiteral("rouge"));
    QVERIFY(!bool(s.windows->Palais_du_destin));
    QVERIFY(!s.Mnu_palaisdestin.checked);
    QVERIFY(!s.Mnu_palaisdestin.enabled);

    s.Command2_Click();
    s.windows->Mnu_palaisdestin_Click();
    QVERIFY(isShown(s.windows->Palais_du_destin));
    // Generating the chart again closes an open window too, as its captions belong to the earlier
    // chart.
    s.Command2_Click();
    QVERIFY(!bool(s.windows->Palais_du_destin));
    QVERIFY(!s.Mnu_palaisdestin.checked);

    s.windows->unloadPalaisDuDestin(); // not loaded: nothing
    QVERIFY(!bool(s.windows->Palais_du_destin));
}

void TestCycles::palaisDuDestinHiddenLoad()
{
    // the printed sheet loads the window hidden; the menu then shows what it got then
    Harness h;
    Form1State &s = h.start();
    s.windows->palaisDudestin();
    QVERIFY(bool(s.windows->Palais_du_destin));
    QVERIFY(!isShown(s.windows->Palais_du_destin));
    QVERIFY(!s.Mnu_palaisdestin.checked);
    // A copy, not a reference, so the comparison at the end is against the captions as first
    // loaded.
    const auto captions = s.windows->Palais_du_destin->Label_Palais_du_destin;
    // Box 9 is the start box the window takes its text from. Changing it shows that the menu
    // reveals the loaded window without reading the labels again.
    s.Label_Dasha[9].caption = QStringLiteral("changed");
    s.windows->Mnu_palaisdestin_Click();
    QVERIFY(isShown(s.windows->Palais_du_destin));
    QVERIFY(s.Mnu_palaisdestin.checked);
    QCOMPARE(s.windows->Palais_du_destin->Label_Palais_du_destin, captions);
}

void TestCycles::palaisDuDestinBox12()
{
    Harness h;
    Form1State &s = h.start();
    s.numPalais = 0; // as before the first computation: read as box 12
    s.Label_Solaire[12].caption = QStringLiteral("4");
    s.Label_Dasha[12].caption = QStringLiteral("Rahu");
    s.Label_mois[12].caption = QStringLiteral("Guru");
    s.Label_DashaDate[12].caption = QStringLiteral("05/04/2019");
    // The birth date is set to match the date in box 12: 05/04/1985 to 05/04/2019 gives the "34
    // ans." expected below.
    s.jourNaiss = QStringLiteral("05");
    s.MoisNaiss = QStringLiteral("04");
    s.AnNaiss = 1985;
    s.NombreDivinite = 6;
    s.windows->palaisDudestin();
    QCOMPARE(s.windows->Palais_du_destin->Label_Palais_du_destin,
             (std::array<QString, 5>{"4", "Rahu", "Ketu", "Guru", "05/04/2019\r\n34 ans."}));
}

QTEST_GUILESS_MAIN(TestCycles)
#include "test_cycles.moc"
