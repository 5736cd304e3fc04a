#pragma once
#include <QCalendar>
#include <QDate>
#include <QString>
#include <optional>

// Dates travel between steps as "dd/mm/yyyy" texts; these helpers read and write that one form.
namespace dates {

// "dd/mm/yyyy" (exactly two, two and four digits) naming a real Gregorian day, or nothing.
std::optional<QDate> parse(const QString &text);
// The same text shape read as a day of the given calendar.
std::optional<QDate> parse(const QString &text, const QCalendar &calendar);
QString format(const QDate &d);                            // "dd/MM/yyyy", never the locale's form
QString format(const QDate &d, const QCalendar &calendar); // the same, as a day of that calendar

// Calendar addition: addYears turns 29 February into 28 February; addMonths clamps to the month end.
QDate addYears(const QDate &d, int years);
QDate addMonths(const QDate &d, int months);

// Weekday counted from Sunday = 1 to Saturday = 7.
int weekdaySunday1(const QDate &d);

// The numeric value of a text the way the program reads its fields: leading digits only, 0 when none.
int val(const QString &text);
// A field's two-digit text: 7 reads "07".
QString twoDigits(int v);

} // namespace dates
