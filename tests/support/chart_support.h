#pragma once
// A consultant put straight into the window state, as the date entry leaves it, and the
// computation that follows a changed date and the Generate command.
#include "support/scripted.h"

#include "app/agesoflife.h"

#include <QDate>
#include <QStringList>

namespace chartcase {

inline QDate gregorian(const QString &ddmmyyyy)
{
    return QDate::fromString(ddmmyyyy, QStringLiteral("dd/MM/yyyy"));
}

// What a change of the birth date leaves: the Julian option off, the birth-date variables, the
// viewed age with its year-of-age labels, then the weekday. A day that the Gregorian calendar does
// not have (Julian 29/02/1700) takes its year of age from the 28th.
inline void setBirth(Form1State &s, const QString &date, int age = 1)
{
    s.JG_reset();
    s.jourNaiss = date.left(2);
    s.MoisNaiss = date.mid(3, 2);
    s.AnNaiss1 = date.mid(6, 2);
    s.AnNaiss2 = date.mid(8, 2);
    s.DateNaiss = date;
    s.jourMoisNaiss = date.left(5);
    s.AnNaiss = date.right(4).toInt();
    s.HScroll_age.value = age;
    s.valeurAge = age;
    s.ageConsultant = age;
    QDate birth = gregorian(date);
    if (!birth.isValid())
        birth = QDate(date.right(4).toInt(), date.mid(3, 2).toInt(), 28);
    s.agesOfLife->setYearOfAge(birth, age);
    s.trouverJourdeSemaine();
}

// The natal part of the Generate chain.
inline void compute(Form1State &s)
{
    s.cycle();
    s.Position_solaire();
    s.seigneur_annee();
    s.Seigneur_Mois();
}

// Boxes round the chart from box `from`: from, from + 1, ... (12 followed by 1).
inline int boxFrom(int from, int steps)
{
    return (from - 1 + steps) % 12 + 1;
}

inline QStringList captions(const LabelArray &a)
{
    QStringList out;
    for (int k = 1; k <= 12; ++k)
        out << a[k].caption;
    return out;
}

} // namespace chartcase
