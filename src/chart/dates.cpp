/*
 * Reads ten-character day texts into QDate values and writes them back, with the small calendar
 * sums around them. Both parse overloads take the shape check from parts and differ in the
 * calendar that decides whether the day exists. Failure comes back as an empty optional, so parse
 * never hands out an invalid QDate.
 */
#include "chart/dates.h"

#include <array>

namespace dates {

namespace {
// Day, month and year of a "dd/mm/yyyy" text, whether or not they name a day.
std::optional<std::array<int, 3>> parts(const QString &text)
{
    // The length is tested first because the indexing that follows needs ten characters.
    if (text.size() != 10 || text[2] != u'/' || text[5] != u'/')
        return std::nullopt;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!text[i].isDigit())
            return std::nullopt;
    return std::array<int, 3>{text.left(2).toInt(), text.mid(3, 2).toInt(), text.mid(6, 4).toInt()};
}
} // namespace

std::optional<QDate> parse(const QString &text)
{
    const auto p = parts(text);
    if (!p)
        return std::nullopt;
    const QDate d((*p)[2], (*p)[1], (*p)[0]);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QDate> parse(const QString &text, const QCalendar &calendar)
{
    const auto p = parts(text);
    if (!p)
        return std::nullopt;
    const QDate d = calendar.dateFromParts((*p)[2], (*p)[1], (*p)[0]);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString format(const QDate &d)
{
    return format(d, QCalendar());
}

QString format(const QDate &d, const QCalendar &calendar)
{
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(calendar), 2, 10, QLatin1Char('0'))
        .arg(d.month(calendar), 2, 10, QLatin1Char('0'))
        .arg(d.year(calendar), 4, 10, QLatin1Char('0'));
}

QDate addYears(const QDate &d, int years)
{
    return d.addYears(years);
}

QDate addMonths(const QDate &d, int months)
{
    return d.addMonths(months);
}

int weekdaySunday1(const QDate &d)
{
    // Sunday gives 7 % 7 + 1 = 1, Saturday 6 % 7 + 1 = 7. An invalid date has day 0 and would also
    // give 1, so validity has to be tested before.
    return d.dayOfWeek() % 7 + 1; // Qt: Monday 1 .. Sunday 7
}

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

int val(const QString &text)
{
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    int v = 0;
    bool any = false;
    while (i < text.size() && text[i].isDigit()) {
        v = v * 10 + text[i].digitValue();
        any = true;
        ++i;
        // From 100000000 one more digit gives at most 1000000009, which fits a 32-bit int; above
        // that, reading stops and further digits are ignored.
        if (v > 100000000)
            break;
    }
    return any ? v : 0;
}

} // namespace dates
