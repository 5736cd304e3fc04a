#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The consultant record file: nine items, Windows-1252, one record per file.
namespace records {

struct ConsultantRecord
{
    QString prenomConsultant, nomConsultant;
    QString jourNaiss, MoisNaiss, AnNaiss1, AnNaiss2; // "01".."31", "01".."12", "16".."21", "00".."99"
    int calJulien = 0;
    QString nomPhoto, texteNote;

    bool operator==(const ConsultantRecord &) const = default;
};

struct EncodedRecord
{
    ConsultantRecord record; // the record as the file holds it (recordAsSaved)
    QByteArray bytes;        // empty when error is set
    QStringList unencodable; // the characters Windows-1252 cannot hold, each once, in order of appearance
    QString error;           // French message, empty on success
    bool ok() const { return error.isEmpty(); }
};

// The record as it is written (recordAsSaved), its bytes: every item but the Julian flag in double
// quotes, the flag a bare 0 or 1, CR LF at the end. Nothing is produced when a character cannot
// be held by the code page, or when the photograph's name holds a control character.
EncodedRecord encodeRecord(const ConsultantRecord &record);

// What the file holds of a record: the names after the name rule (namesForSave, on the record's
// own birth date); in the note a double quote becomes an apostrophe and a control character a
// blank, but the note keeps its tabs and line breaks, every line break written CR LF.
ConsultantRecord recordAsSaved(ConsultantRecord record);

// Control characters (U+0000 to U+001F, U+007F), which the reader refuses, replaced by blanks;
// with keepNoteBreaks, CR, LF and tab stay.
QString controlsAsBlanks(QString text, bool keepNoteBreaks = false);

struct DecodedRecord
{
    std::optional<ConsultantRecord> record;
    QString error; // French message naming the file, set when there is no record
};

// A file that is valid UTF-8 and holds a character of more than one byte (a byte-order mark
// counts) is read as UTF-8, as a text editor may save it; any other as Windows-1252.
// Parses the whole content before answering: either a complete, valid record (the last one when
// the file holds several) or the reason it cannot be loaded. fileName is only used in the message.
// The Julian flag of the result is the flag as it loads (julianFlagOnLoad); line breaks of the
// note come back CR LF.
DecodedRecord decodeRecord(const QByteArray &bytes, const QString &fileName);

// Reads the file at path and decodes it; the message names the file without its folder.
DecodedRecord readRecordFile(const QString &path);

// Splits a file's text into items. A quoted item runs to the next double quote, line breaks
// included; a bare item runs to the next comma or line end. Blank lines and blanks before an
// item are skipped. Returns the fault, or an empty text when the content splits cleanly.
QString splitItems(const QString &text, QStringList &items);

// Control bytes other than tab, CR and LF never occur in a text file of the program.
bool looksBinary(const QByteArray &bytes);

// The characters of text that Windows-1252 cannot hold, each once, in order of appearance.
QStringList unencodableCharacters(const QString &text);

// "05_04_1985" for 5 April 1985.
QString dateToken(const QString &jourNaiss, const QString &MoisNaiss, const QString &AnNaiss1, const QString &AnNaiss2);

// The name that stands for an empty first name when the last name is empty too.
inline const QString kDefaultFirstName = QStringLiteral("Consultant");

struct SaveNames
{
    QString firstName, lastName;
};

// The names as saved: double quotes become apostrophes and control characters blanks, then an
// empty box gets its substitute (both empty: "Consultant" and the date token; one empty: the
// date token).
SaveNames namesForSave(const QString &firstName, const QString &lastName, const QString &dateToken);

// "<lastName> <firstName>.zvk" with every character a file name cannot hold, and a leading ".", replaced
// by "_", so the file always lands directly in the data folder and is never hidden; the names
// are shortened to fit the longest file name, so that any record loaded can be saved.
QString recordFileName(const QString &lastName, const QString &firstName);

// A double quote cannot be stored in a record item: it becomes an apostrophe.
QString withoutDoubleQuotes(QString text);

// The note as the notes box shows it after a load: without its trailing blanks.
QString withoutTrailingBlanks(const QString &text);

// Ruling on old records: a Julian flag on a birth year of 2000 or later loads as off.
int julianFlagOnLoad(int calJulien, int year);

} // namespace records
