// The leap-year rule, the month lengths and the Julian conversion, each against the day arithmetic
// the program used before it read them from the toolkit's calendars.
#include "chart/dates.h"
#include "chart/natal.h"

#include <QCalendar>
#include <QtTest>

#include <climits>

using natal::JulianConversion;
using Status = JulianConversion::Status;
// Lets Status travel through the QVariant-based data table of textsThatNameNoDay.
Q_DECLARE_METATYPE(Status)

namespace reference {

// A remainder of zero is zero for negative years as well, so the rule holds below year 0: -400 is
// leap, -100 is not.
bool leap(int y)
{
    return (y % 100 != 0 && y % 4 == 0) || y % 400 == 0;
}

int monthDays(int m, int y)
{
    switch (m) {
    case 2:
        return leap(y) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    // Also taken for numbers outside 1 to 12, so 0 or 13 gives 31; leapYearsAsBefore compares such
    // months too.
    default:
        return 31;
    }
}

// The Julian day number of the Gregorian reading plus a table of offsets, as it was computed.
JulianConversion julianToGregorian(const QString &text)
{
    QString s = text;
    const int y = dates::val(s.right(4));
    int extraDay = 0;
    // A Julian leap day that the Gregorian calendar lacks cannot be parsed, so the day before is
    // read and the missing day added at the end: 29/02/1700 becomes 28/02/1700 with extraDay 1. A
    // common Julian year such as 1001 takes this branch too.
    if (s.left(5) == QLatin1String("29/02") && !leap(y)) {
        s = QStringLiteral("28/02/%1").arg(y, 4, 10, QLatin1Char('0'));
        extraDay = 1;
    }
    const std::optional<QDate> read = dates::parse(s);
    if (!read)
        return {Status::BadFormat, QDate()};
    // d is just a key into kRanges; the resulting date is computed from read. The shift by year
    // makes the end of February in a century year meet a range's upper bound: 28/02/1900 gives
    // 2415079 + 10 + 2 = 2415091 and offset 12, while 1 March gives 2415092 and offset 13.
    qint64 d = read->toJulianDay() + 10;
    switch (y) {
    case 1000:
        d -= 5;
        break;
    case 1100:
        d -= 4;
        break;
    case 1200:
        d -= 4;
        break;
    case 1300:
        d -= 3;
        break;
    case 1400:
        d -= 2;
        break;
    case 1500:
        d -= 1;
        break;
    case 1600:
        d -= 1;
        break;
    case 1800:
        d += 1;
        break;
    case 1900:
        d += 2;
        break;
    case 2000:
        d += 2;
        break;
    default:
        break;
    }
    // Key of 1 March 1000: its Gregorian reading is day 2086362, then + 10 - 5.
    static constexpr qint64 kFirst = 2086367;
    static constexpr std::pair<qint64, int> kRanges[] = {
        {2122891, 6},  {2159416, 7},  {2195941, 7},  {2232466, 8},  {2268991, 9},  {2305516, 10},
        {2342041, 10}, {2378566, 11}, {2415091, 12}, {2451616, 13}, {2488138, 13},
    };
    if (d < kFirst)
        return {Status::NoDate, QDate()};
    // The bounds ascend, so the first match is the right range. 28/02/1700 gives key 2342041 and
    // offset 10; the extra day of 29/02/1700 brings the result to 11 March 1700.
    for (const auto &[upTo, offset] : kRanges)
        if (d <= upTo)
            return {Status::Ok, read->addDays(offset + extraDay)};
    return {Status::NoDate, QDate()};
}

} // namespace reference

namespace {

// Zero-padded to dd/mm/yyyy, the form the conversion demands: 1/1/1900 is refused as a bad format.
QString julianText(const QCalendar &julian, const QDate &day)
{
    const QCalendar::YearMonthDay p = julian.partsFromDate(day);
    return QStringLiteral("%1/%2/%3")
        .arg(p.day, 2, 10, QLatin1Char('0'))
        .arg(p.month, 2, 10, QLatin1Char('0'))
        .arg(p.year, 4, 10, QLatin1Char('0'));
}

QString describe(const JulianConversion &r)
{
    switch (r.status) {
    case Status::Ok:
        return dates::format(r.date);
    case Status::NoDate:
        return QStringLiteral("no date");
    case Status::BadFormat:
        return QStringLiteral("bad format");
    }
    return {};
}

} // namespace

class TestCalendarRules : public QObject
{
    Q_OBJECT
private slots:
    void leapYearsAsBefore()
    {
        // The ends of int would show an overflow in the year arithmetic. -2147483600 is a multiple
        // of 400, and INT_MIN a multiple of 4 but not of 100, so both are leap.
        QList<int> years = {INT_MIN, INT_MIN + 1, -2147483600, INT_MAX - 1, INT_MAX};
        for (int y = -2400; y <= 4400; ++y)
            years << y;
        for (int y : years) {
            if (natal::Bissextile_G(y) != reference::leap(y))
                QFAIL(qPrintable(QStringLiteral("year %1").arg(y)));
            for (int m = -1; m <= 14; ++m)
                if (natal::NbrJours(m, y) != reference::monthDays(m, y))
                    QFAIL(qPrintable(QStringLiteral("month %1 of %2").arg(m).arg(y)));
        }
    }

    // Every Julian day from three days before the span to three days after it.
    void everyDayOfTheSpan()
    {
        const QCalendar julian(QCalendar::System::Julian);
        const QDate first = julian.dateFromParts(1000, 3, 1);
        const QDate last = julian.dateFromParts(2100, 2, 29);
        QCOMPARE(dates::format(first), QStringLiteral("07/03/1000"));
        QCOMPARE(dates::format(last), QStringLiteral("14/03/2100"));

        qint64 inside = 0;
        // x counts real days, and julianText names each in the Julian calendar. The three days on
        // either side must give NoDate, which pins the exact ends of the span.
        for (QDate x = first.addDays(-3); x <= last.addDays(3); x = x.addDays(1)) {
            const QString text = julianText(julian, x);
            const JulianConversion now = natal::Conversion_JG(text);
            const JulianConversion before = reference::julianToGregorian(text);
            const bool within = x >= first && x <= last;
            const JulianConversion expected =
                within ? JulianConversion{Status::Ok, x} : JulianConversion{Status::NoDate, {}};
            if (now.status != expected.status || now.date != expected.date || before.status != expected.status
                || before.date != expected.date)
                QFAIL(qPrintable(text + QStringLiteral(": ") + describe(now) + QStringLiteral(", before ")
                                 + describe(before) + QStringLiteral(", Julian calendar ") + describe(expected)));
            inside += within;
        }
        QCOMPARE(inside, first.daysTo(last) + 1);
        // 1100 Julian years, from 1 March 1000 to 29 February 2100, at 365.25 days each.
        QCOMPARE(inside, qint64(401775));
    }

    // Texts that name no Julian day. Only 29 February of a common Julian year reads differently
    // from before, which took it for 1 March: now it is refused like any other impossible day.
    void textsThatNameNoDay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Status>("before");
        // The reference swaps in 28/02/1001 and adds its extra day, so it reports Ok.
        QTest::newRow("29/02/1001") << "29/02/1001" << Status::Ok;
        QTest::newRow("29/02/1699") << "29/02/1699" << Status::Ok;
        QTest::newRow("29/02/1999") << "29/02/1999" << Status::Ok;
        // Also swapped for 28 February, but its key falls below kFirst.
        QTest::newRow("29/02/0999") << "29/02/0999" << Status::NoDate;
        // The swap looks for 29/02 alone, so this text reaches the parser as it is and fails
        // there.
        QTest::newRow("30/02/1700") << "30/02/1700" << Status::BadFormat;
        QTest::newRow("31/04/1900") << "31/04/1900" << Status::BadFormat;
        QTest::newRow("00/01/1900") << "00/01/1900" << Status::BadFormat;
        QTest::newRow("01/13/1900") << "01/13/1900" << Status::BadFormat;
        QTest::newRow("01/01/0000") << "01/01/0000" << Status::BadFormat;
        QTest::newRow("1/1/1900") << "1/1/1900" << Status::BadFormat;
        QTest::newRow("01-01-1900") << "01-01-1900" << Status::BadFormat;
        QTest::newRow("01/01/19a0") << "01/01/19a0" << Status::BadFormat;
        QTest::newRow("01/01/1900 ") << "01/01/1900 " << Status::BadFormat;
        QTest::newRow("empty") << "" << Status::BadFormat;
    }

    void textsThatNameNoDay()
    {
        QFETCH(QString, text);
        QFETCH(Status, before);
        const JulianConversion r = natal::Conversion_JG(text);
        // The same status for each row, even 29/02/0999: an impossible day counts before a year
        // outside the span.
        QCOMPARE(r.status, Status::BadFormat);
        QVERIFY(!r.date.isValid());
        QCOMPARE(reference::julianToGregorian(text).status, before);
    }

    void gregorianReadingUnchanged()
    {
        const QString julian1700 = QStringLiteral("29/02/1700"), leap2000 = QStringLiteral("29/02/2000");
        QVERIFY(!dates::parse(julian1700));
        // A default QCalendar is the Gregorian one, in which 1700 is a common year.
        QVERIFY(!dates::parse(julian1700, QCalendar()));
        // value_or turns a refusal into an invalid date, so the comparison fails instead of
        // reading an empty optional.
        QCOMPARE(dates::parse(julian1700, QCalendar(QCalendar::System::Julian)).value_or(QDate()), QDate(1700, 3, 11));
        QCOMPARE(dates::parse(leap2000).value_or(QDate()), QDate(2000, 2, 29));
        QCOMPARE(dates::parse(leap2000, QCalendar()).value_or(QDate()), QDate(2000, 2, 29));
    }
};

QTEST_GUILESS_MAIN(TestCalendarRules)
#include "test_calendar_rules.moc"
