#pragma once
#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>

// Natal arithmetic: nakshatra, grand-cycle start dates, lords of the year and months,
// weekday and birth numbers, Gregorian calendar rules and the Julian conversion,
// the palace definition panel. Pure functions; the window state calls them.
namespace natal {

// Rounds of 35 years and periods in the grand cycle: 90 start dates, rows 1..90.
constexpr int nbrTours = 10;
constexpr int kPeriodRows = nbrTours * 9;

// Box reached from box `box` by `steps` boxes forward (12 followed by 1); any steps >= 0.
int boxAfter(int box, int steps);
// Box of the viewed age: (num_Zodiac + age - 1) mod 12, 0 read as 12.
int boxOfAge(int numZodiac, int age);
// Palace number (1..12) that box `box` holds when palace 1 is in box `numZodiac`.
int palaceOfBox(int box, int numZodiac);

// Label_zodiac caption: "19 °  Arc".
QString zodiacCaption(int degree, int sign);

// ---- Nakshatra ------------------------------------------------------------------------
// Nakshatra 1..27 of a sun sign 1..12 and degree 0..29; nothing for anything else.
std::optional<int> nakshatraOf(int sign, int degree);
// "20 Purva Shadha"
QString nakshatraCaption(int n);

// The grand-cycle start dates, entries 1..90 (entry 0 empty): jourMoisNaiss ("dd/mm"), "/",
// then AnNaiss + the start age of the row, as a plain decimal number. The texts are not
// checked as dates ("29/02/1987" is kept).
// startAge(row) gives the start age of row 1..90 of the column in use.
std::array<QString, kPeriodRows + 1> periodStartDates(const QString &jourMoisNaiss, int AnNaiss,
                                                      const std::function<int(int row)> &startAge);

// ---- Lords of the year and of the months ----------------------------------------------
// Lord number 1..9 of the viewed year: (NombreDivinite + day + month + yearDigits) mod 9,
// 0 read as 9; yearDigits = the two last digits of the year in which the year of age starts.
int lordOfYear(int NombreDivinite, int day, int month, int yearDigits);
// Lord of the first month of the viewed year: (12 (age - 1) + (month - 1) + numSeigneurAn) mod 9,
// 0 read as 9.
int firstMonthLord(int age, int month, int numSeigneurAn);
// Lords of months 1..12 (index 0 unused): first, first + 1, ... with 10 becoming 1.
std::array<int, 13> monthLords(int firstLord);

// Start dates of months 1..12 (index 0 unused) as "dd/mm/yyyy": start + (k - 1) months, the day
// clamped to the month's end; for a birth on 29 February every date then goes through fevrier29.
std::array<QString, 13> monthStartDates(const QDate &start, bool born29February);

// For a birth on 29 February: the date text unchanged when its month is February of a common
// year, else "29" followed by its last eight characters. A text not of the form "dd/mm/yyyy"
// is returned unchanged.
QString fevrier29(const QString &ladate);

// The current month, when today lies in the viewed year (0 to 365 days after its start).
struct CurrentMonth
{
    int box = 0;                  // the box to mark (bold, &H000040C0, its date black)
    bool startDateToGrey = false; // box B's date goes back to grey; apply before blackening `box`
};
// boxDates: the month-date captions of boxes 1..12 (index 0 unused), in box order; B: the box of
// the viewed age; birthDay: the entered birth day; yearStart: the start of the viewed year.
std::optional<CurrentMonth> currentMonth(const std::array<QString, 13> &boxDates, int B, int birthDay,
                                         const QDate &yearStart, const QDate &today);

// ---- Weekday and birth numbers --------------------------------------------------------
// Weekday 1 Sunday .. 7 Saturday; 0 for an invalid date.
int weekdayNumber(const QDate &d);

struct BirthNumbers
{
    int dinanka = 0;
    int purnanka = 0;
};
// From the date fields as entered: dinanka = day mod 9, purnanka = (day + month + century +
// two-digit year) mod 9, 0 read as 9. Each text is read by its leading digits.
BirthNumbers birthNumbers(const QString &jourNaiss, const QString &MoisNaiss, const QString &AnNaiss1,
                          const QString &AnNaiss2);
// "Dinânka: 1  Purnânka: 3"
QString birthNumbersCaption(const BirthNumbers &n);

// ---- Gregorian calendar and the Julian conversion -------------------------------------
bool Bissextile_G(int nyear);
int NbrJours(int nMonth, int nyear); // 2: 28/29; 4, 6, 9, 11: 30; any other value: 31

struct JulianConversion
{
    enum class Status { Ok, NoDate, BadFormat };
    Status status = Status::NoDate;
    QDate date; // the Gregorian date when status is Ok, else invalid
};
// Gregorian equivalent of a Julian date text "dd/mm/yyyy" (1 March 1000 to 29 February 2100).
// The text is not changed. Unreadable text or no day of the Julian calendar: BadFormat; a day
// outside that span: NoDate.
JulianConversion Conversion_JG(const QString &la_date);

// Short French weekday name: "dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam.".
QString shortWeekdayFr(const QDate &d);
// Tooltip of the Julian marker: "Grégorien: lun. 11/01/1700"; "Grégorien: " alone when there
// is no Gregorian date.
QString julianTooltip(const QDate &gregorian);

// ---- Palace definition panel ----------------------------------------------------------
// "PALAIS " p " - " letter ElementSigne(box), CR LF, the rule, CR LF, DefinitionPalais(p);
// box i is sign i, p the palace number in its caption, letter its category letter.
QString palacePanelText(int box, int palace, const QString &categoryLetter);
// Same, for a chart whose palace 1 is in box numZodiac.
QString palacePanelText(int box, int numZodiac);

} // namespace natal
