/*
 * Drives the calendar's state object with a scripted clock, timers and dialogs, and compares the
 * 42-cell month grid, the labels and the list selections with known values. Cal builds the state
 * for a given today, the tests call its click handlers directly, and small helpers condense the
 * grid into strings, so that one comparison covers a whole month. Date functions are also checked
 * on their own, Easter partly against a data file. Today is taken when the state is built, so the
 * clock has to be set before that.
 */
#include "support/scripted.h"

#include "app/frmcalendstate.h"
#include "calendar/monthgrid.h"
#include "chart/palette.h"

#include <QFile>
#include <QtTest>

using calendar::Grid;

namespace {

// The high byte is blue, so this is red CC, green E2, blue FC. The state gets it through the
// callback passed in Cal, and cells of the shown month are expected in it as long as nothing else
// colours them.
const QColor kCalend = palette::fromBgr(0xFCE2CC);
// The cell colours as the calendar's description gives them (&H00BBGGRR).
constexpr quint32 kGreyCell = 0xC0C0C0;
constexpr quint32 kChosenCell = 0x80FF80;
constexpr quint32 kWeekEndCell = 0xE1FFE1;
// Byte order matters here, unlike for the three values above, which read the same both ways: blue
// 80, green FF, red FF, a light yellow.
constexpr quint32 kHolidayCell = 0x80FFFF;

// A loaded calendar whose "today" is the given day.
struct Cal
{
    // The scripted services are declared before s, so they are built before the state and
    // destroyed after it. Keep this order, because the state goes on using them after its
    // construction.
    ScriptedClock clock;
    ScriptedTimers timers;
    ScriptedDialogs dialogs;
    std::unique_ptr<FrmCalendState> s;
    explicit Cal(QDate today, QTime time = QTime(10, 0))
    {
        // Must come before the state is built: loading already reads today from this clock and
        // chooses that day in the grid.
        clock.current = QDateTime(today, time);
        s = std::make_unique<FrmCalendState>(
            clock, timers, [] { return kCalend; }, &dialogs);
    }
    // c->name reaches the state, c.name the scripted services. After c.s.reset() the arrow gives a
    // null pointer and must not be used.
    FrmCalendState *operator->() { return s.get(); }
};

// Runs of cells with the same tag, "tag:first-last", e.g. "-1:25-31 0:1-31 1:1-4".
QString runs(const Grid &g)
{
    // For January 2018 cells 0-6, 7-37 and 38-41 carry the tags -1, 0 and 1, which gives "-1:25-31
    // 0:1-31 1:1-4". The captions inside a run are not looked at, just its first and last.
    QStringList out;
    for (int n = 0; n < calendar::kCells;) {
        int end = n;
        // The bound is tested first, so that g[end + 1] is not read past the last cell when the
        // final run reaches it.
        while (end + 1 < calendar::kCells && g[end + 1].tag == g[n].tag)
            ++end;
        out << g[n].tag + QLatin1Char(':') + g[n].caption + QLatin1Char('-') + g[end].caption;
        n = end + 1;
    }
    return out.join(QLatin1Char(' '));
}

// One letter per cell, a blank between the weeks: Grey, shown month (Calend), Week-end, Holiday,
// Selection.
QString colourMap(const Grid &g)
{
    QString out;
    for (int n = 0; n < calendar::kCells; ++n) {
        const quint32 c = palette::toBgr(g[n].back);
        // A colour outside the known five stays a question mark, which makes the comparison with
        // the expected map fail visibly instead of passing as some other letter.
        QChar letter = QLatin1Char('?');
        if (g[n].back == kCalend)
            letter = QLatin1Char('C');
        else if (c == kGreyCell)
            letter = QLatin1Char('G');
        else if (c == kWeekEndCell)
            letter = QLatin1Char('W');
        else if (c == kHolidayCell)
            letter = QLatin1Char('H');
        else if (c == kChosenCell)
            letter = QLatin1Char('S');
        out += letter;
        // Cells 6, 13, 20, 27 and 34 end a week and get a blank after them; cell 41 is left out,
        // so the string has no trailing blank.
        if (n % 7 == 6 && n < calendar::kCells - 1)
            out += QLatin1Char(' ');
    }
    return out;
}

// "cell=tooltip" for every cell that has one, in cell order.
QString toolTips(const Grid &g)
{
    // The chosen day has a tooltip too, its full date, so a grid without holidays still gives one
    // entry.
    QStringList out;
    for (int n = 0; n < calendar::kCells; ++n)
        if (!g[n].toolTip.isEmpty())
            out << QString::number(n) + QLatin1Char('=') + g[n].toolTip;
    return out.join(QLatin1Char('|'));
}

// Finds the chosen day by its colour alone, and returns -1 when no cell has it.
int chosenCell(const Grid &g)
{
    for (int n = 0; n < calendar::kCells; ++n)
        if (palette::toBgr(g[n].back) == kChosenCell)
            return n;
    return -1;
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which Qt Test then runs
// once per row. The grids are rebuilt from a new Cal in each run, so rows do not influence one
// another.
class TestCalendar : public QObject
{
    Q_OBJECT
private slots:
    void grids_data();
    void grids();
    void fullDate_data();
    void fullDate();
    void loading();
    void carriedDay_data();
    void carriedDay();
    void navigation_data();
    void navigation();
    void easterExamples_data();
    void easterExamples();
    void easterAgainstEpactTable();
    void easterMonthEveryYear();
    void holidayGrids_data();
    void holidayGrids();
    void colours_data();
    void colours();
    void clockTicksUntilUnloaded();
};

void TestCalendar::grids_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<int>("chosen");
    // Weeks begin on Monday, and a month whose 1st is a Monday still gets a full week of the month
    // before. The 1st is then in cell 7 and the 15th in cell 7 + 14 = 21.
    QTest::newRow("January 2018, starts on a Monday") << QDate(2018, 1, 15) << "-1:25-31 0:1-31 1:1-4" << 21;
    QTest::newRow("February 2021, 28 days") << QDate(2021, 2, 1) << "-1:25-31 0:1-28 1:1-7" << 7;
    // The 1st is a Sunday, so six cells come before it, and the 30th falls in cell 6 + 29 = 35.
    QTest::newRow("September 2024, starts on a Sunday") << QDate(2024, 9, 30) << "-1:26-31 0:1-30 1:1-6" << 35;
    QTest::newRow("February 2024, leap") << QDate(2024, 2, 29) << "-1:29-31 0:1-29 1:1-10" << 31;
    // QDate extends the Gregorian calendar backwards, so this month keeps its 31 days with no jump
    // after the 4th: 4 + 31 + 7 = 42 cells, and the 4th is in cell 4 + 3 = 7.
    QTest::newRow("October 1582") << QDate(1582, 10, 4) << "-1:27-30 0:1-31 1:1-7" << 7;
}

void TestCalendar::grids()
{
    QFETCH(QDate, today);
    QFETCH(QString, runs);
    QFETCH(int, chosen);
    Cal c(today);
    // The leading colons are needed because the fetched variable runs hides the function of the
    // same name.
    QCOMPARE(::runs(c->btnJour), runs);
    QCOMPARE(chosenCell(c->btnJour), chosen);
    QCOMPARE(c->btnJour[chosen].toolTip, calendar::frenchFullDate(today));
    // With both boxes unticked the chosen day's full date is the single tooltip in the grid.
    QCOMPARE(toolTips(c->btnJour).count(QLatin1Char('=')), 1);
    for (int n = 0; n < calendar::kCells; ++n) {
        // The choice colour replaces the cell's ordinary colour, so the chosen cell cannot follow
        // the rule checked below.
        if (n == chosen)
            continue;
        const bool shown = c->btnJour[n].tag == QLatin1String("0");
        QCOMPARE(c->btnJour[n].back, shown ? kCalend : palette::fromBgr(kGreyCell));
    }
}

void TestCalendar::fullDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("december") << QDate(2024, 12, 17) << "mardi 17 décembre 2024";
    // The day is padded to two digits, and in the last row the year to four, while the names stay
    // in lower case.
    QTest::newRow("february, one digit") << QDate(2024, 2, 1) << "jeudi 01 février 2024";
    QTest::newRow("august, sunday") << QDate(2021, 8, 15) << "dimanche 15 août 2021";
    QTest::newRow("year below 1000") << QDate(800, 12, 25) << "lundi 25 décembre 0800";
}

void TestCalendar::fullDate()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(calendar::frenchFullDate(date), text);
}

// Loading takes today, fills the lists and shows today's month with today chosen, no colouring.
void TestCalendar::loading()
{
    Cal c(QDate(2024, 12, 17), QTime(23, 59, 58));
    QCOMPARE(c->dateDuJour, QStringLiteral("17/12/2024"));
    QCOMPARE(c->Label_horloge, QStringLiteral("17/12/2024"));
    QCOMPARE(c->Label_Heure, QStringLiteral("23:59:58"));
    QCOMPARE(c->lblDate, QStringLiteral("mardi 17 décembre 2024"));
    // Both end years are listed, hence the + 1: 618 entries.
    QCOMPARE(c->cAnItems.size(), 2199 - 1582 + 1);
    QCOMPARE(c->cAnItems.first(), QStringLiteral("1582"));
    QCOMPARE(c->cAnItems.last(), QStringLiteral("2199"));
    // The month list counts from 0, so August is entry 7 and December, checked below, entry 11.
    QCOMPARE(c->cMoisItems.value(7), QStringLiteral("Août"));
    QCOMPARE(c->cAnItems.value(c->cAn), QStringLiteral("2024"));
    QCOMPARE(c->cMois, 11);
    QVERIFY(!c->chkWeek && !c->chkFerie);
    QVERIFY(!c->visible);
    QCOMPARE(c->vars.indexJourCalend, -1);
    QVERIFY(!c->calculEnCours);
    QVERIFY(c.dialogs.messages.empty());
}

void TestCalendar::carriedDay_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QList<int>>("months"); // entries of cMois chosen in turn
    QTest::addColumn<QStringList>("shown");
    // The 31st is cut to the last day of a shorter month but not forgotten: January 31 shows
    // February 29, and then March 31 again, not March 29.
    QTest::newRow("leap year") << QDate(2024, 1, 31) << QList<int>{1, 2}
                               << QStringList{"jeudi 29 février 2024", "dimanche 31 mars 2024"};
    QTest::newRow("common year") << QDate(2023, 1, 31) << QList<int>{1, 3, 4}
                                 << QStringList{"mardi 28 février 2023", "dimanche 30 avril 2023",
                                                "mercredi 31 mai 2023"};
}

void TestCalendar::carriedDay()
{
    QFETCH(QDate, today);
    QFETCH(QList<int>, months);
    QFETCH(QStringList, shown);
    Cal c(today);
    for (int i = 0; i < months.size(); ++i) {
        c->cMois_Click(months[i]);
        QCOMPARE(c->lblDate, shown[i]);
        // jourNum keeps the day first chosen even while the label shows a shorter month's last
        // day; carrying the cut day instead would lose the 31st at the next change.
        QCOMPARE(c->jourNum, today.day());
        QCOMPARE(c->cMois, months[i]);
    }
}

void TestCalendar::navigation_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("year"); // the year list's selection afterwards
    QTest::addColumn<int>("month");    // the month list's selection afterwards
    // December 2024 has six cells before the 1st, so cell 39 is 3 January. January 2025 has two,
    // which puts the 3rd in cell 2 + 2 = 4 of the new grid.
    QTest::newRow("month after, next year") << QDate(2024, 12, 17) << 39 << "vendredi 03 janvier 2025"
                                            << "-1:30-31 0:1-31 1:1-9" << 4 << "2025" << 0;
    QTest::newRow("month before, year before") << QDate(2018, 1, 15) << 0 << "lundi 25 décembre 2017"
                                               << "-1:27-30 0:1-31 1:1-7" << 28 << "2017" << 11;
    QTest::newRow("month before, same year") << QDate(2021, 3, 10) << 0 << "lundi 22 février 2021"
                                             << "-1:25-31 0:1-28 1:1-7" << 28 << "2021" << 1;
    QTest::newRow("shown month: only the choice") << QDate(2018, 1, 15) << 20 << "dimanche 14 janvier 2018"
                                                  << "-1:25-31 0:1-31 1:1-4" << 20 << "2018" << 0;
    // 1581 has no entry in the year list, so the selection remains on 1582 while the label and the
    // grid do move to December 1581. The next row is the same case at the upper end.
    QTest::newRow("before the listed years") << QDate(1582, 1, 15) << 0 << "lundi 28 décembre 1581"
                                             << "-1:30-30 0:1-31 1:1-10" << 28 << "1582" << 11;
    QTest::newRow("after the listed years") << QDate(2199, 12, 15) << 39 << "vendredi 03 janvier 2200"
                                            << "-1:30-31 0:1-31 1:1-9" << 4 << "2199" << 0;
    // Cell 3 carries the 28 of the month before, but there is no earlier year to go to: the month
    // stays and the 28th of January is chosen, cell 7 + 27 = 34. Year 1 is not in the list, so the
    // list text is empty.
    QTest::newRow("first reckoned year stays") << QDate(1, 1, 15) << 3 << "dimanche 28 janvier 0001"
                                               << "-1:25-31 0:1-31 1:1-4" << 34 << "" << 0;
    QTest::newRow("last reckoned year stays") << QDate(9999, 12, 15) << 35 << "vendredi 03 décembre 9999"
                                              << "-1:29-30 0:1-31 1:1-9" << 4 << "" << 11;
}

void TestCalendar::navigation()
{
    QFETCH(QDate, today);
    QFETCH(int, cell);
    QFETCH(QString, shown);
    QFETCH(QString, runs);
    QFETCH(int, chosen);
    QFETCH(QString, year);
    QFETCH(int, month);
    Cal c(today);
    // The focus counter may already have risen during loading, so the click is measured against
    // its value here and must add exactly one.
    const int before = c->txtDateFocus;
    c->btnJour_Click(cell);
    QCOMPARE(c->lblDate, shown);
    QCOMPARE(::runs(c->btnJour), runs);
    QCOMPARE(chosenCell(c->btnJour), chosen);
    // value() gives an empty string for an index outside the list, which is what the rows for the
    // years 1 and 9999 expect.
    QCOMPARE(c->cAnItems.value(c->cAn), year);
    QCOMPARE(c->cMois, month);
    QCOMPARE(c->txtDateFocus, before + 1);
    QCOMPARE(c->vars.indexJourCalend, -1);

    // Today comes back to the day of loading.
    c->BtnToday_Click();
    QCOMPARE(c->lblDate, calendar::frenchFullDate(today));
}

void TestCalendar::easterExamples_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("easter");
    QTest::newRow("1583") << 1583 << "10/04/1583";
    QTest::newRow("1818, earliest") << 1818 << "22/03/1818";
    QTest::newRow("1943, latest") << 1943 << "25/04/1943";
    QTest::newRow("2024") << 2024 << "31/03/2024";
    QTest::newRow("2199") << 2199 << "14/04/2199";
}

void TestCalendar::easterExamples()
{
    QFETCH(int, year);
    QFETCH(QString, easter);
    QCOMPARE(calendar::easterText(year), easter);
    Cal c(QDate(year, 6, 1));
    // The same date has to come from the state, which takes the year from the month on show; the
    // 1st of June just places it in that year.
    QCOMPARE(c->DatePaques(), easter);
}

// The table was reckoned once by the epact (tools/gen_easter.py).
void TestCalendar::easterAgainstEpactTable()
{
    QFile f(QStringLiteral(TEST_DATA_DIR "/easter_1583_2199.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    // Counts the years along with the lines: a missing, doubled or misplaced year fails at its
    // line, and the check after the loop catches a table that ends early or is empty.
    int expectedYear = 1583;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        const QStringList parts = line.split(QLatin1Char(' '));
        QCOMPARE(parts.size(), 2);
        const int year = parts[0].toInt();
        QCOMPARE(year, expectedYear++);
        // A line holds the year and then day/month, so the parts are joined the other way round to
        // match the day/month/year text.
        QCOMPARE(calendar::easterText(year), parts[1] + QLatin1Char('/') + parts[0]);
    }
    QCOMPARE(expectedYear, 2200);
}

// March or April for every year the calendar can reach, so its warning never shows.
void TestCalendar::easterMonthEveryYear()
{
    for (int year = calendar::kFirstYear; year <= calendar::kLastYear; ++year) {
        const calendar::DayMonth e = calendar::computus(year);
        QVERIFY2(e.month == 3 || e.month == 4, qPrintable(QString::number(year)));
        // QDate counts weekdays by the Gregorian rule for early years as well, so the Sunday check
        // holds over the whole range, also before 1583.
        QVERIFY(QDate(year, e.month, e.day).dayOfWeek() == Qt::Sunday);
    }
    QCOMPARE(
        calendar::easterWarning(5),
        QStringLiteral("Erreur dans le calcul de la date de pâques !\nLe mois (valeur de N) doit être 3 ou 4 ==> N=5"));
}

void TestCalendar::holidayGrids_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("marks");
    // 31 March is the last grey cell before the 1st (cell 6), Easter Monday is 1 April in cell 7,
    // and 1 May is cell 7 + 30 = 37. Holidays are thus marked in the neighbouring months' cells
    // too.
    QTest::newRow("April 2024: Easter in the grey cells")
        << QDate(2024, 4, 15) << "6=Dimanche de paques|7=Lundi de paques|37=Fête du travail";
    QTest::newRow("March 2010: Easter in the last cell") << QDate(2010, 3, 15) << "41=Dimanche de paques";
    QTest::newRow("May 2011: Easter Monday before the grid, Ascension in June")
        << QDate(2011, 5, 15) << "6=Fête du travail|13=Armistice 8 mai 1945|38=Jeudi de l'Ascension";
    // When a movable feast meets a fixed one the fixed name is kept: Easter on 23 March 2008 puts
    // Ascension on 1 May, yet cell 3 says "Fête du travail". The 1986 row does the same with 8
    // May.
    QTest::newRow("May 2008: Ascension on 1 May")
        << QDate(2008, 5, 15) << "3=Fête du travail|10=Armistice 8 mai 1945|14=Lundi de Pentecôte";
    QTest::newRow("May 1986: Ascension on 8 May")
        << QDate(1986, 5, 15) << "3=Fête du travail|10=Armistice 8 mai 1945|21=Lundi de Pentecôte";
    QTest::newRow("December 2024: 1 January among the grey cells") << QDate(2024, 12, 15) << "30=Noël|37=1er Janvier";
    QTest::newRow("January 2018: Christmas among the grey cells") << QDate(2018, 1, 15) << "0=Noël|7=1er Janvier";
    QTest::newRow("July 2024") << QDate(2024, 7, 15) << "20=Fête nationnale";
    QTest::newRow("August 2024") << QDate(2024, 8, 1) << "17=Assomption";
    QTest::newRow("November 2024") << QDate(2024, 11, 15) << "4=Toussaint|14=Armistice 11 Novembre 1918";
    QTest::newRow("October 2024: 1 November among the grey cells") << QDate(2024, 10, 15) << "32=Toussaint";
    QTest::newRow("June 2025: Ascension among the grey cells, Whit Monday")
        << QDate(2025, 6, 15) << "3=Jeudi de l'Ascension|14=Lundi de Pentecôte";
}

// With the holidays ticked: exactly the listed cells are marked (the chosen day apart).
void TestCalendar::holidayGrids()
{
    QFETCH(QDate, today);
    QFETCH(QString, marks);
    Cal c(today);
    c->chkFerie_Click(true);
    const int chosen = chosenCell(c->btnJour);
    QVERIFY(chosen >= 0);
    QStringList found;
    for (int n = 0; n < calendar::kCells; ++n) {
        if (n == chosen)
            continue;
        const calendar::DayCell &cell = c->btnJour[n];
        const bool holiday = palette::toBgr(cell.back) == kHolidayCell;
        // Holiday colour and tooltip must go together; a cell with one and not the other fails
        // here even if its text would be right.
        QCOMPARE(holiday, !cell.toolTip.isEmpty());
        if (holiday)
            found << QString::number(n) + QLatin1Char('=') + cell.toolTip;
    }
    QCOMPARE(found.join(QLatin1Char('|')), marks);
    QVERIFY(c.dialogs.messages.empty());

    // Unticked again: no mark left.
    c->chkFerie_Click(false);
    // The one tooltip left is the full date of the chosen day.
    QCOMPARE(toolTips(c->btnJour).count(QLatin1Char('=')), 1);
}

void TestCalendar::colours_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("week");
    QTest::addColumn<bool>("holidays");
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("tips");
    const QString april15 = QStringLiteral("21=lundi 15 avril 2024");
    QTest::newRow("week-ends only") << QDate(2024, 4, 15) << true << false
                                    << "GGGGGWW CCCCCWW CCCCCWW SCCCCWW CCCCCWW CCGGGWW" << april15;
    QTest::newRow("holidays only") << QDate(2024, 4, 15) << false << true
                                   << "GGGGGGH HCCCCCC CCCCCCC SCCCCCC CCCCCCC CCHGGGG"
                                   << "6=Dimanche de paques|7=Lundi de paques|" + april15 + "|37=Fête du travail";
    // Easter Sunday in cell 6 is H although it is also a week-end day: the holiday colour wins
    // over the week-end colour, and the week-end colour over the grey.
    QTest::newRow("both: a holiday on a Sunday")
        << QDate(2024, 4, 15) << true << true << "GGGGGWH HCCCCWW CCCCCWW SCCCCWW CCCCCWW CCHGGWW"
        << "6=Dimanche de paques|7=Lundi de paques|" + april15 + "|37=Fête du travail";
    // The choice wins over both other marks: 25 December, cell 6 + 24 = 30, is S and shows its
    // full date instead of "Noël".
    QTest::newRow("chosen on a holiday") << QDate(2024, 12, 25) << true << true
                                         << "GGGGGWW CCCCCWW CCCCCWW CCCCCWW CCSCCWW CCHGGWW"
                                         << "30=mercredi 25 décembre 2024|37=1er Janvier";
    QTest::newRow("chosen on a Saturday")
        << QDate(2024, 12, 7) << true << false << "GGGGGWW CCCCCSW CCCCCWW CCCCCWW CCCCCWW CCGGGWW"
        << "12=samedi 07 décembre 2024";
    QTest::newRow("chosen on Easter Sunday")
        << QDate(2024, 3, 31) << false << true << "GGGGCCC CCCCCCC CCCCCCC CCCCCCC CCCCCCS HGGGGGG"
        << "34=dimanche 31 mars 2024|35=Lundi de paques";
}

void TestCalendar::colours()
{
    QFETCH(QDate, today);
    QFETCH(bool, week);
    QFETCH(bool, holidays);
    QFETCH(QString, map);
    QFETCH(QString, tips);
    Cal c(today);
    if (week)
        c->chkWeek_Click(true);
    if (holidays)
        c->chkFerie_Click(true);
    QCOMPARE(colourMap(c->btnJour), map);
    QCOMPARE(toolTips(c->btnJour), tips);
}

// The clock follows the time every second while loaded; "today" stays the day of loading.
void TestCalendar::clockTicksUntilUnloaded()
{
    Cal c(QDate(2024, 12, 31), QTime(23, 59, 59));
    int ticks = 0;
    // Called on each tick of the state's timer, which lets the test count ticks apart from the
    // label text.
    c->onTick = [&] { ++ticks; };
    c.clock.current = c.clock.current.addSecs(1);
    c.timers.advance(1.0);
    QCOMPARE(c->Label_Heure, QStringLiteral("00:00:00"));
    // The clock is moved two seconds before the timers run, so both ticks read 00:00:02; the count
    // of three shows that two ticks did take place.
    c.clock.current = c.clock.current.addSecs(2);
    c.timers.advance(2.0);
    QCOMPARE(c->Label_Heure, QStringLiteral("00:00:02"));
    QCOMPARE(ticks, 3);
    // Midnight has passed, but the date label and the today button further down still hold to 31
    // December.
    QCOMPARE(c->Label_horloge, QStringLiteral("31/12/2024"));
    c->cMois_Click(0);
    c->BtnToday_Click();
    QCOMPARE(c->lblDate, QStringLiteral("mardi 31 décembre 2024"));

    c.s.reset(); // unloaded: a tick still pending finds nothing
    c.timers.advance(5.0);
    QCOMPARE(ticks, 3);
    // Destroying the state must also leave no timer that goes on renewing itself.
    QVERIFY(c.timers.pending.empty());
}

// No GUI application is created; the colours compared here are plain QColor values, which do not
// need one.
QTEST_GUILESS_MAIN(TestCalendar)
#include "test_calendar.moc"
