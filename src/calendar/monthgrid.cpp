/*
 * Turns the calendar's day, month and year texts into 42 coloured cells and marks French holidays
 * on them. layMonth has to come first: it reads the old grid for a pending grey cell, then
 * overwrites every cell. CouleurFerie and markChosen paint over that result, so the later of the
 * two decides the colour of a cell both touch. The cell tags link these steps, since findCell
 * needs them to tell equal day numbers of neighbouring months apart.
 */
#include "calendar/monthgrid.h"

#include "chart/dates.h"
#include "chart/palette.h"

#include <QStringList>

namespace calendar {

namespace {

// The tags double as month offsets: layMonth adds the tag's number to the shown month, so they
// can't become free labels.
const QString kTagBefore = QStringLiteral("-1");
const QString kTagShown = QStringLiteral("0");
const QString kTagAfter = QStringLiteral("1");

// Sets all four fields, so no holiday colour or tooltip of the month laid out before survives.
void setCell(DayCell &cell, int day, const QString &tag, const QColor &back)
{
    cell.caption = QString::number(day);
    cell.tag = tag;
    cell.back = back;
    cell.toolTip.clear();
}

struct FixedHoliday
{
    int day, month;
    const char *toolTip;
};

// In the order they are marked; a later mark replaces an earlier one.
constexpr FixedHoliday kFixedHolidays[] = {
    {1, 1, "1er Janvier"},
    {1, 5, "Fête du travail"},
    {8, 5, "Armistice 8 mai 1945"},
    {14, 7, "Fête nationnale"},
    {15, 8, "Assomption"},
    {1, 11, "Toussaint"},
    {11, 11, "Armistice 11 Novembre 1918"},
    {25, 12, "Noël"},
};

void mark(Grid &cells, int n, const QString &toolTip)
{
    cells[n].back = palette::fromBgr(kHolidayBgr);
    cells[n].toolTip = toolTip;
}

void markDate(Grid &cells, int shownMonth, QDate d, const QString &toolTip)
{
    const int n = findCell(cells, shownMonth, d.day(), d.month());
    if (n >= 0)
        mark(cells, n, toolTip);
}

} // namespace

QString fourDigits(int n)
{
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

const QStringList &monthNames()
{
    static const QStringList names = {
        QStringLiteral("Janvier"),   QStringLiteral("Février"), QStringLiteral("Mars"),     QStringLiteral("Avril"),
        QStringLiteral("Mai"),       QStringLiteral("Juin"),    QStringLiteral("Juillet"),  QStringLiteral("Août"),
        QStringLiteral("Septembre"), QStringLiteral("Octobre"), QStringLiteral("Novembre"), QStringLiteral("Décembre")};
    return names;
}

QString frenchFullDate(QDate d)
{
    static const QStringList weekdays = {
        QStringLiteral("lundi"),    QStringLiteral("mardi"),  QStringLiteral("mercredi"), QStringLiteral("jeudi"),
        QStringLiteral("vendredi"), QStringLiteral("samedi"), QStringLiteral("dimanche")};
    if (!d.isValid())
        return {};
    return weekdays[d.dayOfWeek() - 1] + QLatin1Char(' ') + dates::twoDigits(d.day()) + QLatin1Char(' ')
           + monthNames()[d.month() - 1].toLower() + QLatin1Char(' ') + fourDigits(d.year());
}

Built layMonth(CalendarVars &vars, Grid &cells, QColor couleurCalend)
{
    Built b;
    auto readBack = [&] {
        b.jourNum = vars.jourCalend.toInt();
        b.moisNum = vars.moisCalend.toInt();
        b.anNum = vars.anCalend.toInt();
    };
    readBack();

    // A pending grey cell moves the month by its tag; at the ends of the reckoned years the month
    // stays and the cell's day number is taken in it.
    const int pending = vars.indexJourCalend;
    // Tag and caption belong to the old grid, so this must precede the setCell loops. From
    // December, tag "1" gives month 13, which becomes January of the next year; in December 9999
    // the year test fails and a grey "3" selects 3 December 9999.
    if (pending >= 0 && pending < kCells && cells[pending].tag != kTagShown) {
        int month = b.moisNum + cells[pending].tag.toInt();
        int year = b.anNum;
        if (month > 12) {
            month = 1;
            ++year;
        } else if (month < 1) {
            month = 12;
            --year;
        }
        if (year >= kFirstYear && year <= kLastYear) {
            vars.moisCalend = dates::twoDigits(month);
            vars.anCalend = fourDigits(year);
        }
        vars.jourCalend = dates::twoDigits(cells[pending].caption.toInt());
        readBack();
        vars.indexJourCalend = -1;
    }

    int day = vars.jourCalend.toInt();
    // Steps back to a day the month has: 31 in February 2023 ends at 28.
    while (day > 1 && !QDate::isValid(b.anNum, b.moisNum, day))
        --day;
    vars.jourCalend = dates::twoDigits(day);
    b.chosen = QDate(b.anNum, b.moisNum, day);

    const QDate before = b.chosen.addDays(-day); // last day of the month before
    const int lastBefore = before.day();
    // For May 2024, before is Tuesday 30 April: w is 2, cells 0 and 1 show 29 and 30, and 1 May
    // falls in cell 2. At most 7 + 31 = 38 cells are filled before the next month's days begin.
    const int w = before.dayOfWeek(); // Monday 1 .. Sunday 7: always one cell at least
    const QColor grey = palette::fromBgr(kGreyBgr);
    for (int n = 0; n < w; ++n)
        setCell(cells[n], lastBefore - w + 1 + n, kTagBefore, grey);
    const int length = b.chosen.daysInMonth();
    // After a grey-cell move the position is worked out afresh; a pending cell of the shown month
    // is kept, so jourCalend must already name its day.
    if (vars.indexJourCalend == -1)
        vars.indexJourCalend = w + day - 1;
    for (int d = 1; d <= length; ++d)
        setCell(cells[w + d - 1], d, kTagShown, couleurCalend);
    for (int n = w + length, d = 1; n < kCells; ++n, ++d)
        setCell(cells[n], d, kTagAfter, grey);
    b.chosenCell = vars.indexJourCalend;
    return b;
}

void markChosen(CalendarVars &vars, Grid &cells, const Built &built)
{
    if (built.chosenCell >= 0 && built.chosenCell < kCells) {
        cells[built.chosenCell].back = palette::fromBgr(kChosenBgr);
        cells[built.chosenCell].toolTip = frenchFullDate(built.chosen);
    }
    vars.indexJourCalend = -1;
}

int findCell(const Grid &cells, int shownMonth, int d, int m)
{
    // The remainders wrap the year: for January, the month after is 1 % 12 + 1 = 2 and the month
    // before is 11 % 12 + 1 = 12.
    const QString *tag = nullptr;
    if (m == shownMonth)
        tag = &kTagShown;
    else if (m == shownMonth % 12 + 1)
        tag = &kTagAfter;
    else if (m == (shownMonth + 10) % 12 + 1)
        tag = &kTagBefore;
    if (!tag)
        return -1;
    const QString caption = QString::number(d);
    for (int n = 0; n < kCells; ++n)
        if (cells[n].tag == *tag && cells[n].caption == caption)
            return n;
    return -1;
}

void CouleurFerie(Grid &cells, bool week, bool holidays, int moisNum, QDate easter)
{
    if (week) {
        const QColor weekEnd = palette::fromBgr(kWeekEndBgr);
        for (int n = 5; n < kCells; n += 7) {
            cells[n].back = weekEnd;
            cells[n + 1].back = weekEnd;
        }
    }
    if (!holidays || !easter.isValid())
        return;
    const int sunday = findCell(cells, moisNum, easter.day(), easter.month());
    if (sunday >= 0) {
        mark(cells, sunday, QStringLiteral("Dimanche de paques"));
        if (sunday < kCells - 1)
            mark(cells, sunday + 1, QStringLiteral("Lundi de paques"));
    }
    markDate(cells, moisNum, easter.addDays(39), QStringLiteral("Jeudi de l'Ascension"));
    markDate(cells, moisNum, easter.addDays(50), QStringLiteral("Lundi de Pentecôte"));
    // Fixed dates come last and win a shared cell: in 2008, Easter on 23 March puts Ascension on 1
    // May, which ends up with "Fête du travail".
    for (const FixedHoliday &h : kFixedHolidays) {
        const int n = findCell(cells, moisNum, h.day, h.month);
        if (n >= 0)
            mark(cells, n, QString::fromUtf8(h.toolTip));
    }
}

DayMonth computus(int year)
{
    // For 2024: a = 10, h = 4, l = 5, m = 0, so sum = 123, giving day 123 % 31 + 1 = 31 and month
    // 123 / 31 = 3.
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    // The 32 keeps the dividend from going negative (h is at most 29, k at most 3), as % would
    // then give a negative remainder.
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int sum = h + l - 7 * m + 114;
    return {sum % 31 + 1, sum / 31};
}

QString easterText(int year)
{
    const DayMonth e = computus(year);
    return dates::twoDigits(e.day) + QLatin1Char('/') + dates::twoDigits(e.month) + QLatin1Char('/') + fourDigits(year);
}

QString easterWarning(int month)
{
    return QStringLiteral("Erreur dans le calcul de la date de pâques !\nLe mois (valeur de N) doit être 3 ou 4 ==> N=")
           + QString::number(month);
}

} // namespace calendar
