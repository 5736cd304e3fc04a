#include "app/dateentry.h"

#include "app/agesoflife.h"
#include "app/form1state.h"
#include "app/grandcycle.h"
#include "chart/dates.h"
#include "chart/natal.h"

#include <algorithm>

// The birth date is entered in four two-character fields. Each field's text is the practitioner's
// (or the program's) input; the variables jourNaiss, MoisNaiss, AnNaiss1 and AnNaiss2 take a field's
// text only once it is complete, and every change of them rebuilds DateNaiss and the year-of-age
// labels at once. So the variables always form one valid date, the one the chart, the age bar and
// the record read; a field left empty, holding one digit or a pasted text never reaches them.

namespace {

enum Field { Day = 0, Month = 1, Century = 2, Year = 3 };

bool twoDigits(const QString &t)
{
    return t.size() == 2 && t[0] >= u'0' && t[0] <= u'9' && t[1] >= u'0' && t[1] <= u'9';
}

ComboState *fieldBox(Form1State &s, int field)
{
    ComboState *c[] = {&s.Combo_jourNaiss, &s.Combo_moisNaiss, &s.Combo_AnNaiss1, &s.Combo_AnNaiss2};
    return field >= Day && field <= Year ? c[field] : nullptr;
}

// Stores the field's text in its variable when the text is complete: two digits, and a century
// other than "00". Returns whether it did.
bool storeField(Form1State &s, int field)
{
    QString *var[] = {&s.jourNaiss, &s.MoisNaiss, &s.AnNaiss1, &s.AnNaiss2};
    const QString &text = fieldBox(s, field)->text;
    if (!twoDigits(text) || (field == Century && text == QLatin1String("00")))
        return false;
    *var[field] = text;
    return true;
}

} // namespace

DateEntry::DateEntry(Form1State &main)
    : m_main(main)
{}

void DateEntry::setComboText(int field, const QString &text)
{
    Form1State &s = m_main;
    ComboState *box = fieldBox(s, field);
    if (!box)
        return;
    // A complete day typed or set by the program is the day asked for, even when the field
    // already shows it (fitted to a shorter month).
    if (field == Day && !fittingDay && twoDigits(text))
        requestedDay = dates::val(text);
    if (box->text == text)
        return;
    box->text = text;
    Combo_Change(field);
}

bool DateEntry::Combo_KeyPress(int, QChar key)
{
    Form1State &s = m_main;
    if (key < u'0' || key > u'9')
        return false;
    // A count of 2 is always cleared by the change the second digit makes; one still standing means
    // the field refused that digit (it was full), so this digit starts a new count.
    if (nbrTouches >= 2)
        nbrTouches = 0;
    ++nbrTouches;
    s.couleur_Disk_Rouge_Vert();
    return true;
}

void DateEntry::Combo_Change(int field)
{
    Form1State &s = m_main;
    switch (field) {
    case Day: {
        s.JG_reset();
        const bool stored = storeField(s, Day);
        s.agesOfLife->setHScrollValue(1);
        if (nbrTouches == 2) {
            nbrTouches = 0;
            annee99();
            s.jourMoisNaiss = s.jourNaiss + QLatin1Char('/') + s.MoisNaiss;
            s.trouverJourdeSemaine();
            s.focusRequest = QStringLiteral("Combo_moisNaiss");
        }
        // A day set by the program, or a complete day that came with a single typed digit: the
        // date follows at once, and so do the weekday and the birth numbers.
        if (nbrTouches == 0 || stored) {
            const QString before = s.DateNaiss;
            annee99();
            if (s.DateNaiss != before)
                s.trouverJourdeSemaine();
        }
        break;
    }
    case Month: {
        s.JG_reset();
        const QString t = s.Combo_moisNaiss.text;
        if (t > QLatin1String("12")) {
            setComboText(Month, QStringLiteral("12"));
        } else if (t == QLatin1String("00")) {
            setComboText(Month, QStringLiteral("01"));
        } else if (t == QLatin1String("0")) {
            return; // the second digit is awaited
        }
        storeField(s, Month);
        if (nbrTouches == 2) {
            nbrTouches = 0;
            s.focusRequest = QStringLiteral("Combo_AnNaiss1");
        }
        s.agesOfLife->setHScrollValue(1);
        annee99();
        s.jourMoisNaiss = s.jourNaiss + QLatin1Char('/') + s.MoisNaiss;
        s.trouverJourdeSemaine();
        break;
    }
    case Century:
        s.JG_reset();
        if (nbrTouches == 2) {
            nbrTouches = 0;
            s.focusRequest = QStringLiteral("Combo_AnNaiss2");
        }
        storeField(s, Century);
        annee99();
        s.agesOfLife->setHScrollValue(1);
        s.trouverJourdeSemaine();
        break;
    case Year:
        s.JG_reset();
        s.agesOfLife->setHScrollValue(1);
        storeField(s, Year);
        annee99();
        if (nbrTouches == 2) {
            nbrTouches = 0;
            s.focusRequest = QStringLiteral("Text_Note");
        }
        s.trouverJourdeSemaine();
        break;
    default:
        break;
    }
}

void DateEntry::Combo_Click(int field, const QString &item)
{
    Form1State &s = m_main;
    ComboState *box = fieldBox(s, field);
    if (!box)
        return;
    s.JG_reset();
    s.grandCycle->CyclePartiel_annule();
    box->text = item; // a choice from the list raises no change of its own
    // The chosen entry completes the field: a digit typed before it no longer makes leaving the
    // field put today's value in place of the choice.
    nbrTouches = 0;
    if (storeField(s, field) && field == Day)
        requestedDay = dates::val(s.jourNaiss);
    annee99();
    s.agesOfLife->setHScrollValue(1);
    if (field == Day || field == Month)
        s.jourMoisNaiss = s.jourNaiss + QLatin1Char('/') + s.MoisNaiss;
    s.couleur_Disk_Rouge_Vert();
    s.trouverJourdeSemaine();
}

void DateEntry::Combo_LostFocus(int field)
{
    Form1State &s = m_main;
    if (!fieldBox(s, field))
        return;
    const QString before = s.DateNaiss;
    bool restored = false;
    if (nbrTouches == 1) {
        // One digit only: the field takes today's value of its part of the date.
        const QDate d = s.sv.today();
        const int part[] = {d.day(), d.month(), d.year() / 100, d.year() % 100};
        setComboText(field, dates::twoDigits(part[field]));
        nbrTouches = 0;
        restored = true;
    }
    if (field == Day) {
        annee99();
        if (restored || s.DateNaiss != before)
            s.trouverJourdeSemaine();
    }
}

void DateEntry::Mois30_31()
{
    Form1State &s = m_main;
    if (!twoDigits(s.jourNaiss) || !twoDigits(s.MoisNaiss) || !twoDigits(s.AnNaiss1) || !twoDigits(s.AnNaiss2))
        return;
    // The day asked for, fitted to the month shown: 31 shows 30 in April and 31 again in May.
    const int n = natal::NbrJours(dates::val(s.MoisNaiss), dates::val(s.AnNaiss1 + s.AnNaiss2));
    const QString day = dates::twoDigits(std::clamp(requestedDay, 1, n));
    if (day == s.jourNaiss)
        return;
    s.jourNaiss = day;
    // The program's own change of the day: the digits being typed in another field keep their
    // count, and the day asked for stays.
    const int typed = nbrTouches;
    nbrTouches = 0;
    fittingDay = true;
    setComboText(Day, day);
    fittingDay = false;
    nbrTouches = typed;
}

void DateEntry::annee99()
{
    Form1State &s = m_main;
    Mois30_31();
    const QString text = s.birthFieldsDate();
    const auto birth = dates::parse(text);
    if (!birth)
        return; // not a date: what was committed last stays
    s.DateNaiss = text;
    s.jourMoisNaiss = s.jourNaiss + QLatin1Char('/') + s.MoisNaiss;
    s.agesOfLife->setYearOfAge(*birth, 1);
    s.AnNaiss = birth->year();
}
