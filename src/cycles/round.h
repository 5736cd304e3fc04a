#pragma once
#include "chart/natal.h"

#include <QString>
#include <array>
#include <optional>

// The round of the grand cycle: nine planetary periods, 35 years, repeated ten times over the
// ages 1..350. This is the one table that the ring, the period caption, the periods list and the
// printed sheet read.
//
// Two numberings meet here:
//  - the place in the round (1 Surya, 2 Chandra, 3 Shukra, 4 Kuja, 5 Budha, 6 Shani, 7 Rahu,
//    8 Ketu, 9 Guru), which is also the column of the start-age table;
//  - the lord number of the name table (1 Surya, 2 Chandra, 3 Guru, 4 Rahu, 5 Budha, 6 Shukra,
//    7 Ketu, 8 Shani, 9 Kuja).
namespace cycles {

using natal::nbrTours; // rounds of 35 years
constexpr int yearsPerRound = 35;
constexpr int maxAge = nbrTours * yearsPerRound; // 350
constexpr int rowCount = natal::kPeriodRows;     // 90 rows of the start-age table

// ---------------------------------------------------------------- places in the round (1..9)
// Every accessor gives 0 or an empty text for a place outside 1..9.
int placeLength(int place);        // years: 2, 1, 3, 6, 2, 6, 6, 3, 6
int placeLord(int place);          // lord number: 1, 2, 6, 9, 5, 8, 4, 7, 3
QString placeName(int place);      // "Surya", "Chandra", ...
QString placeNameUpper(int place); // "SURYA", "CHANDRA", ...
QString placeHeader(int place);    // five characters: "SURYA", "CHAND", "SHUKR", "KUJA " ...
int placeOfLord(int lord);         // inverse of placeLord; 0 outside 1..9
// Place of a planet named in full, any case ("Shukra", "SHUKRA"); 0 when unknown.
int placeOfName(const QString &name);

// ---------------------------------------------------------------- lord names (lord numbers 1..9)
QString lordName(int lord);   // "Surya", "Chandra", "Guru", ...
QString lordAbbrev(int lord); // "Su", "Ca", "Gu", "Ra", "Bu", "Sk", "Ke", "Sa", "Ku"

// ---------------------------------------------------------------- columns
// (The column of a birth nakshatra is tables::roundColumnOfNakshatra.)

// Place of the k-th period (1..9) of the round that starts at column c.
int placeAt(int column, int k);

// Start year (1..35) of the k-th period of the round of column c (the tables AgeDebut1..9).
int periodStartYear(int column, int k);

// Start age of row 10(k-1)+t of column c: periodStartYear(c, k) + 35(t-1). 0 outside 1..9 x 1..90.
int AgeDebut_MahaDasha(int column, int row);

// The whole table, [column 1..9][row 1..90]; index 0 of either dimension unused (0).
using StartAgeTable = std::array<std::array<int, rowCount + 1>, 10>;
StartAgeTable makeStartAgeTable();

// Start dates of the consultant's periods: entry j = jourMoisNaiss "/" (AnNaiss + row j of
// column c), entries 1..90; entry 0 empty. No check that the day exists in that year.
using StartDateTable = std::array<QString, rowCount + 1>;
StartDateTable makeStartDateTable(const QString &jourMoisNaiss, int AnNaiss, int column);

// The period k (1..9) of column c that covers the year 1..35 of a round; 0 outside the ranges.
int periodInRound(int column, int yearOfRound);

// ---------------------------------------------------------------- the period of an age
struct Period
{
    int k = 0;            // 1..9, counted from the starting planet
    int round = 0;        // 1..10
    int row = 0;          // 10(k-1) + round, the row of the start-age and start-date tables
    int startAge = 0;     // S
    int place = 0;        // place of the period's planet
    int length = 0;       // N years
    int yearInPeriod = 0; // age - S + 1
};

// The period of column c (1..9) that contains the age 1..350; nothing outside those ranges.
std::optional<Period> periodOf(int column, int age);

} // namespace cycles
