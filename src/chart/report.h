#pragma once
#include <QString>

// The personality report: its text, as the report file holds it, and its file name.
namespace report {

// Everything the report reads, as the main window shows it.
struct ReportInput
{
    QString firstName;        // text of Text_prenom
    QString lastName;         // text of Text_nom
    QString weekdayOfBirth;   // caption of Label_jourdeSemaine, e.g. "Samedi"
    QString birthDate;        // DateNaiss, "dd/mm/yyyy"
    QString nakshatraName;    // caption of Label_nomNakshatra: number, blank, name ("1 Ashwini")
    QString nakshatraLord;    // caption of Label_Nak, e.g. "Ketu"
    QString texteNakshatra;   // texts::texteNakshatra
    QString texteInitiales;   // texts::initialsOf(...).texteInitiales (unused when both names are empty)
    QString texteJourSemaine; // the weekday text as shown in Text_jourdeSemaine
    QString zodiac;           // caption of Label_zodiac: degree, " °  ", sign name ("7 °  Bélier")
    QString zodiacText;       // text of Text_zodiac, the description of the sun sign
    QString texteDinanka;     // texts::texteDinanka (ends with its rule and a line break)
    QString textePurnanka;    // texts::textePurnanka (no final line break)
};

// The report text, CR LF line ends, without the quotes of the file.
QString reportText(const ReportInput &in);

// The whole file content: a double quote, the report text, a double quote, CR LF.
// Written as UTF-8.
QString reportFileText(const ReportInput &in);

// "<firstName> <lastName>.txt" made a bare file name: path separators, the characters : * ? " < > |,
// control characters, any ".." and a leading or trailing "." of the name part are replaced by
// "_", and the name is shortened to fit 255 bytes of UTF-8.
QString reportFileName(const QString &firstName, const QString &lastName);

} // namespace report
