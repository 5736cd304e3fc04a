#pragma once
#include <QColor>
#include <QDate>
#include <QString>
#include <array>

// The perpetual calendar's month grid: six weeks of seven days, Monday first, with the days of the
// neighbouring months in grey, the week-ends and the French public holidays.
namespace calendar {

constexpr int kCells = 42;
constexpr int kFirstYear = 1; // navigation through the grey cells stops inside these years
constexpr int kLastYear = 9999;

// Cell colours, 0x00BBGGRR.
constexpr quint32 kGreyBgr = 0xC0C0C0;
constexpr quint32 kChosenBgr = 0x80FF80;
constexpr quint32 kWeekEndBgr = 0xE1FFE1;
constexpr quint32 kHolidayBgr = 0x80FFFF;

struct DayCell
{
    QString caption; // the day number, no leading zero
    QString tag;     // "-1" month before, "0" shown month, "1" month after
    QColor back;
    QString toolTip;
};
using Grid = std::array<DayCell, kCells>;

// The program-wide state of the calendar that the build reads and writes.
struct CalendarVars
{
    QString jourCalend;       // "01".."31", the day asked for
    QString moisCalend;       // "01".."12"
    QString anCalend;         // four digits
    int indexJourCalend = -1; // pending cell, -1 for none
};

// What a build leaves besides the cells.
struct Built
{
    int jourNum = 0, moisNum = 0, anNum = 0; // as read at the start (after a grey-cell move)
    QDate chosen;                            // the chosen day, fitted to the month
    int chosenCell = -1;
};

// Lays out the month of vars on the cells: a pending grey cell first moves the month, the day is
// fitted to the month (the day asked for stays in jourNum), the pending cell becomes the chosen
// one. `cells` holds the grid on screen, whose pending cell's tag and caption are read, and
// receives the new one with the base colours and empty tooltips.
Built layMonth(CalendarVars &vars, Grid &cells, QColor couleurCalend);
// The chosen cell takes the selection colour and the full date; no cell is pending afterwards.
void markChosen(CalendarVars &vars, Grid &cells, const Built &built);

// Week-end and holiday colours and tooltips on a built grid of the month `moisNum`.
void CouleurFerie(Grid &cells, bool week, bool holidays, int moisNum, QDate easter);

// The first cell showing day d of month m in the grid of month shownMonth; -1 when none.
int findCell(const Grid &cells, int shownMonth, int d, int m);

// Easter Sunday of a Gregorian year (anonymous algorithm); month 3 or 4 for every year 1..9999.
struct DayMonth
{
    int day = 0, month = 0;
};
DayMonth computus(int year);
QString easterText(int year); // "DD/MM/YYYY"
QString easterWarning(int month);

// "mardi 17 décembre 2024".
QString frenchFullDate(QDate d);
// The twelve month names of the month list, from "Janvier".
const QStringList &monthNames();

QString fourDigits(int n);

} // namespace calendar
