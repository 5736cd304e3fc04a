#include "chart/natal.h"

#include "chart/dates.h"
#include "chart/tables.h"

#include <QCalendar>

namespace natal {

namespace {

// 0 of a remainder stands for the top value.
int mod9(int v)
{
    const int r = ((v % 9) + 9) % 9;
    return r == 0 ? 9 : r;
}

// "dd/mm/yyyy" by its shape only: two, two and four digits around the slashes.
bool hasDateShape(const QString &t)
{
    if (t.size() != 10 || t[2] != u'/' || t[5] != u'/')
        return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!t[i].isDigit())
            return false;
    return true;
}

} // namespace

int boxAfter(int box, int steps)
{
    return (((box - 1 + steps) % 12) + 12) % 12 + 1;
}

int boxOfAge(int numZodiac, int age)
{
    const int r = (((numZodiac + age - 1) % 12) + 12) % 12;
    return r == 0 ? 12 : r;
}

int palaceOfBox(int box, int numZodiac)
{
    return (((box - numZodiac) % 12) + 12) % 12 + 1;
}

QString zodiacCaption(int degree, int sign)
{
    return QString::number(degree) + QStringLiteral(" °  ") + tables::NomSigne(sign);
}

// ---- Nakshatra ------------------------------------------------------------------------

std::optional<int> nakshatraOf(int sign, int degree)
{
    if (sign < 1 || sign > 12 || degree < 0 || degree > 29)
        return std::nullopt;
    // Every four signs the same three ranges, the numbers rising by 9. Last degree of the
    // first and of the second range, and the first nakshatra, for each place in the group.
    struct Row
    {
        int end1, end2, first;
    };
    static constexpr Row kRows[4] = {{12, 26, 1}, {9, 22, 3}, {6, 19, 5}, {2, 16, 7}};
    const Row &row = kRows[(sign - 1) % 4];
    const int base = 9 * ((sign - 1) / 4) + row.first;
    if (degree <= row.end1)
        return base;
    if (degree <= row.end2)
        return base + 1;
    return base + 2;
}

QString nakshatraCaption(int n)
{
    return QString::number(n) + u' ' + tables::NomNakshatra(n);
}

std::array<QString, kPeriodRows + 1> periodStartDates(const QString &jourMoisNaiss, int AnNaiss,
                                                      const std::function<int(int row)> &startAge)
{
    std::array<QString, kPeriodRows + 1> out;
    const QString prefix = jourMoisNaiss + u'/';
    for (int j = 1; j <= kPeriodRows; ++j)
        out[std::size_t(j)] = prefix + QString::number(AnNaiss + startAge(j));
    return out;
}

// ---- Lords of the year and of the months ----------------------------------------------

int lordOfYear(int NombreDivinite, int day, int month, int yearDigits)
{
    return mod9(NombreDivinite + day + month + yearDigits);
}

int firstMonthLord(int age, int month, int numSeigneurAn)
{
    return mod9(12 * (age - 1) + (month - 1) + numSeigneurAn);
}

std::array<int, 13> monthLords(int firstLord)
{
    std::array<int, 13> out{};
    int m = firstLord;
    for (int month = 1; month <= 12; ++month) {
        out[std::size_t(month)] = m;
        m = m + 1;
        if (m == 10)
            m = 1;
    }
    return out;
}

std::array<QString, 13> monthStartDates(const QDate &start, bool born29February)
{
    std::array<QString, 13> out;
    for (int k = 1; k <= 12; ++k) {
        const QString text = dates::format(dates::addMonths(start, k - 1));
        out[std::size_t(k)] = born29February ? fevrier29(text) : text;
    }
    return out;
}

QString fevrier29(const QString &ladate)
{
    if (!hasDateShape(ladate))
        return ladate;
    const int month = ladate.mid(3, 2).toInt();
    const int year = ladate.right(4).toInt();
    if (month == 2 && !Bissextile_G(year))
        return ladate;
    return QStringLiteral("29") + ladate.right(8);
}

std::optional<CurrentMonth> currentMonth(const std::array<QString, 13> &boxDates, int B, int birthDay,
                                         const QDate &yearStart, const QDate &today)
{
    Q_UNUSED(B); // the flag tells the caller what to do with box B's date
    if (!yearStart.isValid() || !today.isValid())
        return std::nullopt;
    const qint64 n = yearStart.daysTo(today);
    if (n < 0 || n > 365)
        return std::nullopt;
    int i = 0;
    for (int box = 1; box <= 12 && i == 0; ++box) {
        const QString &t = boxDates[std::size_t(box)];
        if (hasDateShape(t) && t.mid(3, 2).toInt() == today.month())
            i = box;
    }
    if (i == 0)
        return std::nullopt;
    if (today.day() >= birthDay)
        return CurrentMonth{i, true};
    return CurrentMonth{boxAfter(i, 11), false};
}

// ---- Weekday and birth numbers --------------------------------------------------------

int weekdayNumber(const QDate &d)
{
    return d.isValid() ? dates::weekdaySunday1(d) : 0;
}

BirthNumbers birthNumbers(const QString &jourNaiss, const QString &MoisNaiss, const QString &AnNaiss1,
                          const QString &AnNaiss2)
{
    const int day = dates::val(jourNaiss);
    BirthNumbers n;
    n.dinanka = mod9(day);
    n.purnanka = mod9(day + dates::val(MoisNaiss) + dates::val(AnNaiss1) + dates::val(AnNaiss2));
    return n;
}

QString birthNumbersCaption(const BirthNumbers &n)
{
    return QStringLiteral("Dinânka: ") + QString::number(n.dinanka) + QStringLiteral("  Purnânka: ")
           + QString::number(n.purnanka);
}

// ---- Gregorian calendar and the Julian conversion -------------------------------------

namespace {
// Qt counts no year 0. The Gregorian rule repeats every 400 years, so a year up to 0 is read as
// its counterpart in 1..400 and keeps the arithmetic rule's answer (0 and -400 are leap years).
int gregorianYear(int nyear)
{
    return nyear > 0 ? nyear : nyear % 400 + 400;
}
} // namespace

bool Bissextile_G(int nyear)
{
    return QDate::isLeapYear(gregorianYear(nyear));
}

int NbrJours(int nMonth, int nyear)
{
    if (nMonth < 1 || nMonth > 12)
        return 31;
    return QCalendar(QCalendar::System::Gregorian).daysInMonth(nMonth, gregorianYear(nyear));
}

JulianConversion Conversion_JG(const QString &la_date)
{
    static const QCalendar julian(QCalendar::System::Julian);
    static const QDate first = julian.dateFromParts(1000, 3, 1);
    static const QDate last = julian.dateFromParts(2100, 2, 29);

    // A QDate is a day, whatever the calendar it was named in: the Julian reading is the result.
    const std::optional<QDate> day = dates::parse(la_date, julian);
    if (!day)
        return {JulianConversion::Status::BadFormat, QDate()};
    if (*day < first || *day > last)
        return {JulianConversion::Status::NoDate, QDate()};
    return {JulianConversion::Status::Ok, *day};
}

QString shortWeekdayFr(const QDate &d)
{
    static const char16_t *const kNames[8] = {u"", u"dim.", u"lun.", u"mar.", u"mer.", u"jeu.", u"ven.", u"sam."};
    return QString::fromUtf16(kNames[weekdayNumber(d)]);
}

QString julianTooltip(const QDate &gregorian)
{
    QString t = QStringLiteral("Grégorien: ");
    if (gregorian.isValid())
        t += shortWeekdayFr(gregorian) + u' ' + dates::format(gregorian);
    return t;
}

// ---- Palace definition panel ----------------------------------------------------------

QString palacePanelText(int box, int palace, const QString &categoryLetter)
{
    return QStringLiteral("PALAIS ") + QString::number(palace) + QStringLiteral(" - ") + categoryLetter
           + tables::ElementSigne(box) + tables::CRLF + tables::rule() + tables::CRLF
           + tables::DefinitionPalais(palace);
}

QString palacePanelText(int box, int numZodiac)
{
    const int palace = palaceOfBox(box, numZodiac);
    return palacePanelText(box, palace, tables::palaceCategory(palace).letter);
}

} // namespace natal
