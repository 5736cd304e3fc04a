/*
 * Finds the sun sign and degree of a day from date ranges that hold for spans of years. sunSign
 * picks the span of the year, tries its twelve ranges in order and takes the first that contains
 * the day. A year without a span, an impossible day or a day in no range gives nullopt.
 */
#include "chart/signtables.h"

namespace signtables {

namespace {

// Calendar dates within one year, compared day first.
constexpr int key(int day, int month)
{
    // The month weighs more than the day: 31 March is 331 and sorts before 1 April, 401.
    return month * 100 + day;
}

bool within(int day, int month, int fromDay, int fromMonth, int toDay, int toMonth)
{
    const int k = key(day, month);
    return key(fromDay, fromMonth) <= k && k <= key(toDay, toMonth);
}

bool holds(int s, const SignRange &r, int day, int month)
{
    // Sign 9 runs over the year's end, so its first key is larger than its last; tested as one
    // range it would contain no day.
    if (s == 9) // December part, then January part
        return within(day, month, r.firstDay, r.firstMonth, 31, 12) || within(day, month, 1, 1, r.lastDay, r.lastMonth);
    return within(day, month, r.firstDay, r.firstMonth, r.lastDay, r.lastMonth);
}

} // namespace

const Span *spanFor(int year)
{
    for (int i = 0; i < kSpanCount; ++i)
        if (kSpans[i].firstYear <= year && year <= kSpans[i].lastYear)
            return &kSpans[i];
    return nullptr;
}

QString codeSigne(const SignRange &r)
{
    return QString::asprintf("%02d%02d%02d%02d", r.firstDay, r.firstMonth, r.lastDay, r.lastMonth);
}

std::optional<SunSign> sunSign(int day, int month, int year)
{
    const Span *span = spanFor(year);
    if (!span || !QDate::isValid(year, month, day))
        return std::nullopt;
    for (int s = 1; s <= 12; ++s) {
        if (!holds(s, span->sign[s], day, month))
            continue;
        SunSign found{s, 0, codeSigne(span->sign[s])};
        // The degree is read from the code, the months compared as two-digit texts.
        const QString mm = QString::asprintf("%02d", month);
        // The first day is degree 0 and the last day degree 29. With a code of 14041405, 20 April
        // gives 20 - 14 = 6 and 10 May gives 10 + 29 - 14 = 25.
        if (mm == found.codeSigne.mid(2, 2))
            found.degree = day - found.codeSigne.mid(0, 2).toInt();
        else if (mm == found.codeSigne.mid(6, 2))
            found.degree = day + 29 - found.codeSigne.mid(4, 2).toInt();
        return found;
    }
    return std::nullopt;
}

std::optional<SunSign> sunSign(const QDate &date)
{
    if (!date.isValid())
        return std::nullopt;
    return sunSign(date.day(), date.month(), date.year());
}

} // namespace signtables
