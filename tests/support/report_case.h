#pragma once
// The report of one consultant, checked by the text tests and by the report written from the window.
#include "chart/report.h"
#include "chart/texts.h"

// Inputs of the report for Anne Bernard, born on Saturday 20/04/1985.
inline report::ReportInput anneBernard()
{
    report::ReportInput in;
    in.firstName = QStringLiteral("Anne");
    in.lastName = QStringLiteral("Bernard");
    in.weekdayOfBirth = QStringLiteral("Samedi");
    in.birthDate = QStringLiteral("20/04/1985");
    in.nakshatraName = QStringLiteral("1 Ashwini");
    in.nakshatraLord = QStringLiteral("Ketu");
    in.texteNakshatra = *texts::texteNakshatra(1);
    in.texteInitiales = texts::initialsOf(in.firstName, in.lastName).texteInitiales;
    in.texteJourSemaine =
        QStringLiteral("(^_^) Sens du devoir, réfléchi, patient, fidèle, concentré,prudent, persévérant, cérébral et "
                       "solitaire.\r\n\r\n(>_<) Pessimiste, froideur, introversion, manque de dynamisme, esprit "
                       "limité.");
    in.zodiac = QStringLiteral("7 °  Bélier");
    in.zodiacText = QStringLiteral("Impulsive, rapide, spontané, enthousiaste, impatient, têtu, "
                                   "égoïste, aventureux, intrépide.");
    in.texteDinanka = *texts::texteDinanka(2);
    in.textePurnanka = *texts::textePurnanka(2);
    return in;
}
