#pragma once
#include <QString>

// The personality report: its text, as the report file holds it, and its file name.
namespace report {

// Everything the report reads, as the main window shows it.
struct ReportInput
{
    QString prenom;            // text of Text_prenom
    QString nom;               // text of Text_nom
    QString jourSemaine;       // caption of Label_jourdeSemaine, e.g. "Samedi"
    QString dateNaiss;         // DateNaiss, "dd/mm/yyyy"
    QString nomNakshatra;      // caption of Label_nomNakshatra: number, blank, name ("1 Ashwini")
    QString seigneurNakshatra; // caption of Label_Nak, e.g. "Ketu"
    QString texteNakshatra;    // texts::texteNakshatra
    QString texteInitiales;    // texts::initiales(...).texteInitiales (unused when both names are empty)
    QString texteJourSemaine;  // the weekday text as shown in Text_jourdeSemaine
    QString zodiac;            // caption of Label_zodiac: degree, " °  ", sign name ("7 °  Bélier")
    QString texteZodiac;       // text of Text_zodiac, the description of the sun sign
    QString texteDinanka;      // texts::texteDinanka (ends with its rule and a line break)
    QString textePurnanka;     // texts::textePurnanka (no final line break)
};

// The report text, CR LF line ends, without the quotes of the file.
QString reportText(const ReportInput &in);

// The whole file content: a double quote, the report text, a double quote, CR LF.
// Written as UTF-8.
QString reportFileText(const ReportInput &in);

// "<prenom> <nom>.txt" made a bare file name: path separators, the characters : * ? " < > |,
// control characters, any ".." and a leading or trailing "." of the name part are replaced by
// "_", and the name is shortened to fit 255 bytes of UTF-8.
QString reportFileName(const QString &prenom, const QString &nom);

} // namespace report
