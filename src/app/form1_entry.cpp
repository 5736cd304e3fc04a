#include "app/form1state.h"

#include "app/agesoflife.h"
#include "app/chartarrows.h"
#include "app/filepanel.h"
#include "app/grandcycle.h"
#include "app/linkpanel.h"
#include "app/printcommands.h"
#include "app/recordcommands.h"
#include "app/windowcommands.h"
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

QString twoDigitText(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QDate today(const Form1State &s)
{
    return s.sv.clock ? s.sv.clock->today() : QDate::currentDate();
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

void Form1State::setComboText(int field, const QString &text)
{
    ComboState *box = fieldBox(*this, field);
    if (!box)
        return;
    // A complete day typed or set by the program is the day asked for, even when the field
    // already shows it (fitted to a shorter month).
    if (field == Day && !fittingDay && twoDigits(text))
        jourDemande = dates::val(text);
    if (box->text == text)
        return;
    box->text = text;
    Combo_Change(field);
}

bool Form1State::Combo_KeyPress(int, QChar key)
{
    if (key < u'0' || key > u'9')
        return false;
    // A count of 2 is always cleared by the change the second digit makes; one still standing means
    // the field refused that digit (it was full), so this digit starts a new count.
    if (nbrTouches >= 2)
        nbrTouches = 0;
    ++nbrTouches;
    couleur_Disk_Rouge_Vert();
    return true;
}

void Form1State::Combo_Change(int field)
{
    switch (field) {
    case Day: {
        JG_reset();
        const bool stored = storeField(*this, Day);
        agesOfLife->setHScrollValue(1);
        if (nbrTouches == 2) {
            nbrTouches = 0;
            annee99();
            jourMoisNaiss = jourNaiss + QLatin1Char('/') + MoisNaiss;
            trouverJourdeSemaine();
            focusRequest = QStringLiteral("Combo_moisNaiss");
        }
        // A day set by the program, or a complete day that came with a single typed digit: the
        // date follows at once, and so do the weekday and the birth numbers.
        if (nbrTouches == 0 || stored) {
            const QString before = DateNaiss;
            annee99();
            if (DateNaiss != before)
                trouverJourdeSemaine();
        }
        break;
    }
    case Month: {
        JG_reset();
        const QString t = Combo_moisNaiss.text;
        if (t > QLatin1String("12")) {
            setComboText(Month, QStringLiteral("12"));
        } else if (t == QLatin1String("00")) {
            setComboText(Month, QStringLiteral("01"));
        } else if (t == QLatin1String("0")) {
            return; // the second digit is awaited
        }
        storeField(*this, Month);
        if (nbrTouches == 2) {
            nbrTouches = 0;
            focusRequest = QStringLiteral("Combo_AnNaiss1");
        }
        agesOfLife->setHScrollValue(1);
        annee99();
        jourMoisNaiss = jourNaiss + QLatin1Char('/') + MoisNaiss;
        trouverJourdeSemaine();
        break;
    }
    case Century:
        JG_reset();
        if (nbrTouches == 2) {
            nbrTouches = 0;
            focusRequest = QStringLiteral("Combo_AnNaiss2");
        }
        storeField(*this, Century);
        annee99();
        agesOfLife->setHScrollValue(1);
        trouverJourdeSemaine();
        break;
    case Year:
        JG_reset();
        agesOfLife->setHScrollValue(1);
        storeField(*this, Year);
        annee99();
        if (nbrTouches == 2) {
            nbrTouches = 0;
            focusRequest = QStringLiteral("Text_Note");
        }
        trouverJourdeSemaine();
        break;
    default:
        break;
    }
}

void Form1State::Combo_Click(int field, const QString &item)
{
    ComboState *box = fieldBox(*this, field);
    if (!box)
        return;
    JG_reset();
    grandCycle->CyclePartiel_annule();
    box->text = item; // a choice from the list raises no change of its own
    // The chosen entry completes the field: a digit typed before it no longer makes leaving the
    // field put today's value in place of the choice.
    nbrTouches = 0;
    if (storeField(*this, field) && field == Day)
        jourDemande = dates::val(jourNaiss);
    annee99();
    agesOfLife->setHScrollValue(1);
    if (field == Day || field == Month)
        jourMoisNaiss = jourNaiss + QLatin1Char('/') + MoisNaiss;
    couleur_Disk_Rouge_Vert();
    trouverJourdeSemaine();
}

void Form1State::Combo_LostFocus(int field)
{
    if (!fieldBox(*this, field))
        return;
    const QString before = DateNaiss;
    bool restored = false;
    if (nbrTouches == 1) {
        // One digit only: the field takes today's value of its part of the date.
        const QDate d = today(*this);
        const int part[] = {d.day(), d.month(), d.year() / 100, d.year() % 100};
        setComboText(field, twoDigitText(part[field]));
        nbrTouches = 0;
        restored = true;
    }
    if (field == Day) {
        annee99();
        if (restored || DateNaiss != before)
            trouverJourdeSemaine();
    }
}

void Form1State::Mois30_31()
{
    if (!twoDigits(jourNaiss) || !twoDigits(MoisNaiss) || !twoDigits(AnNaiss1) || !twoDigits(AnNaiss2))
        return;
    // The day asked for, fitted to the month shown: 31 shows 30 in April and 31 again in May.
    const int n = natal::NbrJours(dates::val(MoisNaiss), dates::val(AnNaiss1 + AnNaiss2));
    const QString day = twoDigitText(std::clamp(jourDemande, 1, n));
    if (day == jourNaiss)
        return;
    jourNaiss = day;
    // The program's own change of the day: the digits being typed in another field keep their
    // count, and the day asked for stays.
    const int typed = nbrTouches;
    nbrTouches = 0;
    fittingDay = true;
    setComboText(Day, day);
    fittingDay = false;
    nbrTouches = typed;
}

void Form1State::annee99()
{
    Mois30_31();
    const QString text = jourNaiss + QLatin1Char('/') + MoisNaiss + QLatin1Char('/') + AnNaiss1 + AnNaiss2;
    const auto birth = dates::parse(text);
    if (!birth)
        return; // not a date: what was committed last stays
    DateNaiss = text;
    jourMoisNaiss = jourNaiss + QLatin1Char('/') + MoisNaiss;
    agesOfLife->setYearOfAge(*birth, 1);
    AnNaiss = birth->year();
}

void Form1State::couleur_Disk_Rouge_Vert()
{
    Command_Disk_Vert.picture = QStringLiteral("Diskette_1");
}

void Form1State::reset()
{
    // The periods window and the calendar are hidden, the arrows erased.
    windows->hideAfficheCycle();
    windows->hideCalendar();
    arrows->efface_fleche();
    // The default photograph.
    records->showDefaultPhoto();
    nomPhoto.clear();
    // The natal captions, the names and the note emptied.
    for (LabelState *l : {&Label_zodiac, &Label_nomNakshatra, &Label_Lal_Kitab, &Label_Nak, &Text_zodiac, &Text_prenom,
                          &Text_nom, &Text_Note})
        l->caption.clear();
    // Born today.
    const QDate d = today(*this);
    jourNaiss = twoDigitText(d.day());
    MoisNaiss = twoDigitText(d.month());
    AnNaiss1 = twoDigitText(d.year() / 100);
    AnNaiss2 = twoDigitText(d.year() % 100);
    // The Julian option starts afresh, even when no field changes.
    calJulien = 0;
    JG_reset();
    const QString parts[] = {jourNaiss, MoisNaiss, AnNaiss1, AnNaiss2};
    for (int f = Day; f <= Year; ++f)
        setComboText(f, parts[f]);
    // The date and the weekday, whichever fields changed.
    annee99();
    trouverJourdeSemaine();
    // The print options closed, the first name to type, age 1, no preview.
    printing->unloadOptionImpression();
    focusRequest = QStringLiteral("Text_prenom");
    agesOfLife->setHScrollValue(1);
    printing->Picture2 = false;
    // The palace highlight off.
    if (num_Zodiac >= 1 && num_Zodiac <= 12) {
        const int next = num_Zodiac % 12 + 1;
        if (Label_Solaire[next].opaque) {
            for (int k = 1; k <= 12; ++k) {
                Label_Solaire[k].opaque = false;
                Label_Solaire[k].framed = false;
            }
        } else {
            Label_Solaire[num_Zodiac].opaque = false;
            Label_Solaire[num_Zodiac].framed = false;
        }
    }
    // The chart of the new consultant.
    Command2_Click();
}

void Form1State::Command_reset_Click()
{
    if (linkPanel->Frame_Internet) {
        // While the link panel is open the button deletes a link, whatever else its picture says.
        linkPanel->Efface_Url();
        return;
    }
    if (Command_reset.picture == QLatin1String("reset_efface_0"))
        reset();
    else if (Command_reset.picture == QLatin1String("reset_efface_1")
             || Command_reset.picture == QLatin1String("Image_efface_Photo"))
        filePanel->Efface_fichier();
}

void Form1State::nameOrNoteKey()
{
    couleur_Disk_Rouge_Vert();
}

bool Form1State::nameOrNoteKey(QChar typed)
{
    if (typed == u'"')
        return false; // a record item cannot hold it
    nameOrNoteKey();
    return true;
}

void Form1State::Text_LostFocus(int which)
{
    LabelState *box = which == 0 ? &Text_prenom : which == 1 ? &Text_nom : nullptr;
    if (box)
        box->caption = properCase(box->caption);
}

QString Form1State::properCase(const QString &text)
{
    QString out = text;
    bool startOfWord = true;
    for (QChar &ch : out) {
        if (ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n') {
            startOfWord = true;
            continue;
        }
        ch = startOfWord ? ch.toUpper() : ch.toLower();
        startOfWord = false;
    }
    return out;
}
