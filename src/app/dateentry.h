#pragma once
#include <QChar>
#include <QString>

class Form1State;

// The birth date entered in four two-character fields (day, month, century, year): the typing,
// the choices from the lists, the leaving of a field and the day fitted to the month.
class DateEntry
{
public:
    // Writes the main window's fields (Combo_jourNaiss...) and the birth variables they commit
    // (jourNaiss, MoisNaiss, AnNaiss1, AnNaiss2, DateNaiss), then runs the weekday, the age bar
    // and the focus request that follow a change.
    explicit DateEntry(Form1State &main);

    void setComboText(int field, const QString &text); // field 0 day, 1 month, 2 century, 3 year
    bool Combo_KeyPress(int field, QChar key);         // a typed character; false: discarded
    void Combo_Click(int field, const QString &item);  // a choice from the list
    void Combo_LostFocus(int field);
    void annee99();

    int nbrTouches = 0;
    int requestedDay = 1; // the day typed or chosen; the day field shows it fitted to the month

private:
    void Combo_Change(int field);
    void Mois30_31();

    Form1State &m_main;
    bool fittingDay = false; // the day field is being fitted to the month
};
