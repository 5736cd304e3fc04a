#pragma once
#include "cycles/round.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// The grand-cycle ring over the twelve boxes of the chart, and the marks that read it back:
// current sub-period, tri-deva, palace of destiny. Pure functions; boxes are indexed 1..12.
namespace cycles {

using BoxTexts = std::array<QString, 13>; // index 1..12, 0 unused

// The caption of a lord as the chart shows it (full name or abbreviation), by lord number 1..9.
using LordCaption = std::function<QString(int lord)>;

// ---------------------------------------------------------------- ring
struct RingResult
{
    bool ran = false; // false: age or column out of range, nothing is to be written
    Period period;
    int numPalais = 0;        // P, box of the first sub-period (1..12)
    int numPlaneteDasha = 0;  // lord number of the period's planet
    int decalageMois = 0;     // 12 x N at the end
    QString dateAnneeDefile;  // the base the dates were counted from (28/02 form)
    BoxTexts Label_Dasha;     // the planet in all twelve boxes
    BoxTexts Label_DashaDate; // sub-period start dates "dd/mm/yyyy"
};

// Lays the period of the age (1..350) of the round of the column (1..9) over the boxes.
// dateAnneeDefile is the start of the viewed year as the dispatcher left it; it is the base
// when the viewed year begins the period, else the period's entry of DateDebut_MahaDasha is.
// A base that does not read as a date leaves the date texts empty.
RingResult ringRule(int age, int num_Zodiac, int column, const StartDateTable &DateDebut_MahaDasha,
                    const QString &dateAnneeDefile, const QString &DateNaiss, const LordCaption &lordCaption);

// ---------------------------------------------------------------- current sub-period
// The box to mark: the sub-period that contains today when today lies 1 to 366 days after the
// start of the viewed year; otherwise the box whose date is that start, unless it is the box
// drawn in the start colour. numPalais 0 is read as 12. Nothing when no box is to be marked.
std::optional<int> currentSubPeriodBox(int numPalais, const BoxTexts &Label_DashaDate, const QString &viewedYearStart,
                                       const QDate &today, const std::array<bool, 13> &inStartColour);

// ---------------------------------------------------------------- tri-deva
// Marker anchors by box (twips from the chart's top-left corner); index 0 unused.
constexpr std::array<int, 13> palaceAnchorXTwips = {0,    2080, 3720, 5360, 5360, 5360, 5360,
                                                    3720, 2080, 450,  450,  450,  450};
constexpr std::array<int, 13> palaceAnchorYTwips = {0,    400,  400,  400,  2020, 3620, 5220,
                                                    5220, 5220, 5220, 3620, 2020, 400};

struct TriDevaMarker
{
    int picture = 0; // ImageTriDeva index: 1, 2 (kind "C") or 4, 5 (kind "T")
    int box = 0;
    int x = 0, y = 0;
};

struct TriDevaResult
{
    QString typeTriDeva;                // "C", "T" or empty
    int nbrTriDeva = 0;                 // month boxes whose lord is the grand-cycle lord (0..2)
    std::array<int, 2> palaisTriDeva{}; // entries beyond nbrTriDeva keep their previous value
    std::vector<TriDevaMarker> markers; // the pictures to show; all others hidden
};

// yearLord: the year lord's caption in the box of the viewed year; grandCycleLord: the planet
// of the ring (box 1); monthLords: the twelve month lords. Compared without regard to case.
// An empty grand-cycle lord (no ring laid yet) matches nothing.
TriDevaResult triDevaRule(const QString &yearLord, const QString &grandCycleLord, const BoxTexts &monthLords,
                          const std::array<int, 2> &previousBoxes);

// ---------------------------------------------------------------- palace of destiny
// Captions 0..4 of the window: palace number, grand-cycle lord, lord of the year in which the
// grand cycle begins, month lord of the box, and the start date with the age on it.
std::array<QString, 5> palaisDuDestinCaptions(const QString &dashaDate, const QString &dashaCaption,
                                              const QString &monthCaption, const QString &palaceCaption,
                                              int NombreDivinite, const QString &jourNaiss, const QString &MoisNaiss,
                                              int AnNaiss, const LordCaption &lordCaption);

} // namespace cycles
