#pragma once
#include "print/page.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <vector>

// The consultation sheet: one page that sums up a consultant for the viewed age, drawn from one
// plain value on any page. Positions are page inches; font sizes are points times Ratio.
namespace print {

using Boxes = std::array<QString, 13>; // captions of the chart boxes 1..12, index 0 unused

struct SheetSections
{
    bool imprimeGrandCycle = false;
    bool imprimeSeigneurMois = false;
    bool imprimeNote = false;
    bool imprimePeriode = false;
    bool imprimePhoto = false;
    bool imprimePalaisDestin = false;
};

// What the main window shows, taken when the sheet is drawn.
struct SheetInput
{
    QDate datePrinted;

    // identity block
    QString firstName, lastName; // as typed
    int ageConsultant = 1;
    bool julianEntry = false;           // the birth date was entered in the Julian calendar
    QString weekdayOfBirth;             // weekday of birth, as shown
    QString DateNaiss;                  // "dd/mm/yyyy"
    QString dinankaPurnanka;            // caption of the two birth numbers
    QString zodiac, nakshatraName, nak; // natal sun; nakshatra number and name; its lord
    QString lalKitab;                   // caption of the period of the viewed age
    QString yearOfAgeStart;             // start of the viewed year of age, "dd/mm/yyyy"
    QString viewedYearLord;             // full name of the lord of the viewed year
    QString note;                       // the notes, lines separated by CR LF

    // chart boxes
    int numPalais = 0;    // box where the current grand cycle begins
    int palaisDasha = 0;  // starred sub-period box
    int palaisMois = 0;   // starred month box
    int NumeroZodiac = 0; // box of the viewed year
    Boxes Label_Solaire, Label_Dasha, Label_DashaDate, Label_annee, Label_mois, Label_MoisDate;

    // tri-deva marks (printer only)
    QString typeTriDeva;
    int nbrTriDeva = 0;
    std::array<int, 2> palaisTriDeva{};

    int numTheme = 0;
    std::array<QString, 36> periodesImprime; // lines 1..35 are printed
    std::array<QString, 4> destinyCaptions;  // captions 0 (palace number) to 3 of the palace of destiny

    SheetSections sections;

    // pictures
    PagePicture photo, julianPicture, chart, aum, destinyPicture;
    std::array<PagePicture, 3> triDeva; // 1 kind "C", 2 kind "T"; 0 unused
};

// The whole sheet. versImprimante adds the tri-deva marks, which only the printed page carries.
// Every drawing starts in black and not bold, so two drawings on one page look the same.
void PrintRoutine(Page &objPrint, const SheetInput &in, double Ratio = 1.0, bool versImprimante = false);

// The four tables over the printed chart; the last steps of PrintRoutine.
void chartBoxTables(Page &objPrint, const SheetInput &in, double Ratio);

// Word wrap of the notes: at most nbr_ligne lines of at most nombre characters, broken at blanks
// only. With a width (inches a line takes as drawn), a line also ends before it would be wider than
// room; a word wider than that fills its line as far as it fits and ends the wrap, as a word of
// nombre characters does. The result has nbrLignesNote entries; some may be empty.
std::vector<QString> ligne_charactere(const QString &texte, int nbr_ligne, int nombre,
                                      const std::function<double(const QString &)> &width = {}, double room = 0);

// expr with every car1 replaced by car2, compared exactly.
QString Replace_Char(const QString &expr, const QString &car1, const QString &car2);

// Years of the grand cycle named as the chart shows it (full name or abbreviation, exact case);
// 0 for any other text.
int grandCycleYears(const QString &lord);

// The French name of the day's weekday, and the x (inches) at which "Imprimé le: " starts so that
// the line ends near the right edge whatever the name's length.
struct PrintedOn
{
    QString weekday;
    double x = 0;
};
PrintedOn printedOn(const QDate &day);

// Top-left corners of the printed tri-deva markers, by box 1..12 (index 0 unused).
extern const std::array<QPointF, 13> markAnchors;

} // namespace print
