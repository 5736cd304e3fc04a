#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

// Reference tables of the natal chart. Every table is indexed from 1 as the program numbers
// its signs, palaces, nakshatras, lords and weekdays; an index out of range gives an empty
// text (or an empty entry), never a crash. Colours are 0x00BBGGRR numbers (see palette.h).
namespace tables {

inline constexpr QLatin1String CRLF("\r\n");

// The rule under a panel title: 21 macrons (U+00AF).
const QString &rule();

// Nakshatras 1..27: name and lord ("Ketu", "Shukra", ... "Budha", three times).
const QString &NomNakshatra(int n);
const QString &SeigneurNakshatra(int n);

// Lord names by lord number 1..9 (1 Surya, 2 Chandra, 3 Guru, 4 Rahu, 5 Budha, 6 Shukra,
// 7 Ketu, 8 Shani, 9 Kuja), their abbreviations at 10..18, entry 19 empty.
const QString &NomDivinite(int n);
// The lord as shown: NomDivinite(lord + decalageAbrege), decalageAbrege being 0 or 9.
const QString &lordName(int lord, int decalageAbrege);

// Weekday names, 1 "Dimanche" .. 7 "Samedi".
const QString &NomJourSemaine(int w);

// Signs 1 "Bélier" .. 12 "Poissons": name, description, element suffix (" - FEU" ...).
const QString &NomSigne(int s);
const QString &TexteSigne(int s);
const QString &ElementSigne(int s);

// Palace definition texts 1..12, lines joined by CR LF.
const QString &DefinitionPalais(int p);

// Category of a palace number 1..12.
struct PalaceCategory
{
    QString letter; // "B", "M", "V", "I" or "N"
    QString name;   // tooltip, e.g. "Bénéfique"
    quint32 colour; // 0x00BBGGRR, or the system colour 0x80000002 for "V"
};
const PalaceCategory &palaceCategory(int palace); // out of range: empty letter and name, colour 0

// Birth weekday 1..7 (Sunday 1): deity caption, colours, deity lord number and the two texts.
struct WeekdayInfo
{
    QString caption; // "Surya 1" ...
    quint32 back;    // 0x00BBGGRR
    quint32 fore;
    int NombreDivinite; // lord number of the deity
    QString quality;    // "(^_^) ..."
    QString weakness;   // "(>_<) ..."
};
const WeekdayInfo &weekdayInfo(int w); // out of range: empty entry, NombreDivinite 0
// The weekday text shown under the deity: quality, an empty line, weakness.
QString weekdayText(int w);

// Colours of the nakshatra-lord label by lord name, compared exactly (case included).
struct LordColours
{
    quint32 back;
    quint32 fore;
};
std::optional<LordColours> nakLordColours(const QString &lord);

// Place in the round (1 Surya, 2 Chandra, 3 Shukra, 4 Kuja, 5 Budha, 6 Shani, 7 Rahu, 8 Ketu,
// 9 Guru) of the lord of nakshatra n: the column of the start-age table. 0 when n is not 1..27.
int roundColumnOfNakshatra(int n);

} // namespace tables
