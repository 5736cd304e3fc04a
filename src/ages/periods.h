#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The ages of life: the period caption, the periods list, the year of age, the age today and
// the pages of the age chooser. Pure functions.
namespace ages {

// ---------------------------------------------------------------- period caption
struct PeriodCaption
{
    QString caption;          // e.g. "SHUKRA (2 / 3 ans)", "CHANDRA (1 / 1 an)"
    int augmenteLalKitab = 0; // the year k of the age within its period
};

// The period of the age in the round of the birth nakshatra's lord. Nothing for a nakshatra
// outside 1..27 or an age below 1 (the caption then keeps its value). Ages past 350 go on
// with the round.
std::optional<PeriodCaption> periodCaption(int numNakshatra, int age);

// ---------------------------------------------------------------- periods list
struct PeriodsList
{
    QStringList lines;                // 62 lines: nine blocks of rule, header, rule, year lines
    int selected = -1;                // line of the viewed year, -1 when none
    std::array<QString, 36> periodes; // lines 0..35
};

// The first round, year by year, from the lord named by Label_Nak (any case). viewedYearStart
// is the start date of the viewed year; its year line is selected. An unknown lord or a birth
// date that does not read as a date gives an empty list.
PeriodsList periodsList(const QString &Label_Nak, const QString &DateNaiss, const QString &jourNaiss,
                        const QString &MoisNaiss, int NombreDivinite, const QString &viewedYearStart);

// The year-line date, characters 12..21 of a line.
QString periodLineDate(const QString &line);

// ---------------------------------------------------------------- year of age
struct YearOfAge
{
    QDate start; // birth + age years (29 February gives 28 February in a common year)
    QDate end;   // (birth + (age + 1) years) - 1 day: the day before the next anniversary
};
YearOfAge yearOfAge(const QDate &birth, int age);
// The last day of the year of age when the birth text is a Julian date: the next year's start,
// made from the text as for any birth, read as a Julian date, less one day. A day of the Julian
// calendar, written in it: so a Julian 29 February that no Gregorian reading of the texts holds
// (1700, 1800, 1900, 2100) ends its year of age instead of falling between two.
QDate julianYearEnd(const QDate &birth, int age);

// Whole years whose year of age contains today; 1 for a birth less than a year ago, today or
// in the future. Not capped at 350.
int ageToday(const QDate &birth, const QDate &today);

// ---------------------------------------------------------------- age chooser
using ChooserCells = std::array<QString, 101>; // cells 1..100, 0 unused

inline const QString chooserHeading = QStringLiteral("Choisissez un âge");

// Cell k shows offset + k with at least two digits; cells past 350 are empty.
ChooserCells chooserPage(int offset);
// The offset of the page shown, read from cell 100: "100", "200", "300", else 0.
int chooserPageOffset(const ChooserCells &cells);
// The page after the one shown: 1-100, 101-200, 201-300, 301-350, then 1-100 again.
ChooserCells nextChooserPage(const ChooserCells &cells);
// The page before the one shown: 1-100 goes back to 301-350.
ChooserCells previousChooserPage(const ChooserCells &cells);
// The heading while the mouse is over a cell: "01 an", "07 ans", "Choisissez un âge max 350".
QString chooserHoverText(const QString &cellCaption);

} // namespace ages
