#include "cycles/round.h"

#include "chart/natal.h"
#include "chart/tables.h"

namespace cycles {

namespace {

// One period of the round; the index in kPlaces is the place. The nine lengths must add up to
// yearsPerRound, or the rounds would overlap or leave gaps.
struct Place
{
    int length;
    int lord;
    const char *name;
    const char *upper;
    const char *header;
};

// Index 0 unused.
constexpr Place kPlaces[10] = {
    {0, 0, "", "", ""},
    {2, 1, "Surya", "SURYA", "SURYA"},
    {1, 2, "Chandra", "CHANDRA", "CHAND"},
    {3, 6, "Shukra", "SHUKRA", "SHUKR"},
    {6, 9, "Kuja", "KUJA", "KUJA "},
    {2, 5, "Budha", "BUDHA", "BUDHA"},
    {6, 8, "Shani", "SHANI", "SHANI"},
    {6, 4, "Rahu", "RAHU", "RAHU "},
    {3, 7, "Ketu", "KETU", "KETU "},
    {6, 3, "Guru", "GURU", "GURU "},
};

constexpr bool validPlace(int p)
{
    return p >= 1 && p <= 9;
}

constexpr int placeAtImpl(int column, int k)
{
    // Wraps past place 9: column 9, k 2 gives 9 % 9 + 1 = 1. The arguments are not checked here.
    return (column + k - 2) % 9 + 1;
}

// Start year of the k-th period: 1 plus the lengths of the k-1 periods before it.
constexpr int periodStartYearImpl(int column, int k)
{
    int year = 1;
    for (int i = 1; i < k; ++i)
        year += kPlaces[placeAtImpl(column, i)].length;
    return year;
}

static_assert(periodStartYearImpl(1, 9) == 30 && periodStartYearImpl(3, 9) == 35 && periodStartYearImpl(9, 2) == 7);

} // namespace

int placeLength(int place)
{
    return validPlace(place) ? kPlaces[place].length : 0;
}
int placeLord(int place)
{
    return validPlace(place) ? kPlaces[place].lord : 0;
}
QString placeName(int place)
{
    return validPlace(place) ? QString::fromLatin1(kPlaces[place].name) : QString();
}
QString placeNameUpper(int place)
{
    return validPlace(place) ? QString::fromLatin1(kPlaces[place].upper) : QString();
}
QString placeHeader(int place)
{
    return validPlace(place) ? QString::fromLatin1(kPlaces[place].header) : QString();
}

int placeOfLord(int lord)
{
    // Starts at 1 because the unused entry 0 has lord 0 and would match it.
    for (int p = 1; p <= 9; ++p)
        if (kPlaces[p].lord == lord)
            return p;
    return 0;
}

int placeOfName(const QString &name)
{
    for (int p = 1; p <= 9; ++p)
        if (name.compare(QLatin1String(kPlaces[p].name), Qt::CaseInsensitive) == 0)
            return p;
    return 0;
}

QString lordName(int lord)
{
    return validPlace(lord) ? tables::lordName(lord, 0) : QString();
}
QString lordAbbrev(int lord)
{
    return validPlace(lord) ? tables::lordName(lord, 9) : QString();
}

int placeAt(int column, int k)
{
    if (!validPlace(column) || k < 1 || k > 9)
        return 0;
    return placeAtImpl(column, k);
}

int periodStartYear(int column, int k)
{
    if (!validPlace(column) || k < 1 || k > 9)
        return 0;
    return periodStartYearImpl(column, k);
}

int AgeDebut_MahaDasha(int column, int row)
{
    if (!validPlace(column) || row < 1 || row > rowCount)
        return 0;
    const int k = (row - 1) / nbrTours + 1;
    const int t = (row - 1) % nbrTours + 1;
    return periodStartYearImpl(column, k) + yearsPerRound * (t - 1);
}

StartAgeTable makeStartAgeTable()
{
    StartAgeTable table{};
    for (int c = 1; c <= 9; ++c)
        for (int row = 1; row <= rowCount; ++row)
            table[c][row] = AgeDebut_MahaDasha(c, row);
    return table;
}

StartDateTable makeStartDateTable(const QString &jourMoisNaiss, int AnNaiss, int column)
{
    if (!validPlace(column))
        return StartDateTable{};
    return natal::periodStartDates(jourMoisNaiss, AnNaiss,
                                   [column](int row) { return AgeDebut_MahaDasha(column, row); });
}

int periodInRound(int column, int yearOfRound)
{
    if (!validPlace(column) || yearOfRound < 1 || yearOfRound > yearsPerRound)
        return 0;
    int k = 1;
    while (k < 9 && periodStartYearImpl(column, k + 1) <= yearOfRound)
        ++k;
    return k;
}

std::optional<Period> periodOf(int column, int age)
{
    if (!validPlace(column) || age < 1 || age > maxAge)
        return std::nullopt;
    // Column 1, age 40: round 2, year 5 of it, k 3, row 22, start age 4 + 35 = 39, so yearInPeriod
    // is 2.
    Period p;
    p.round = (age - 1) / yearsPerRound + 1;
    p.k = periodInRound(column, (age - 1) % yearsPerRound + 1);
    p.row = nbrTours * (p.k - 1) + p.round;
    p.startAge = AgeDebut_MahaDasha(column, p.row);
    p.place = placeAtImpl(column, p.k);
    p.length = kPlaces[p.place].length;
    p.yearInPeriod = age - p.startAge + 1;
    return p;
}

} // namespace cycles
