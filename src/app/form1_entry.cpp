#include "app/form1state.h"

void Form1State::setComboText(int field, const QString &text)
{
    ComboState *c[] = {&Combo_jourNaiss, &Combo_moisNaiss, &Combo_AnNaiss1, &Combo_AnNaiss2};
    if (field < 0 || field > 3 || c[field]->text == text)
        return;
    c[field]->text = text;
    Combo_Change(field);
}

bool Form1State::Combo_KeyPress(int, QChar key) { return key.isDigit(); }

void Form1State::Combo_Click(int, const QString &) {}

void Form1State::Combo_LostFocus(int) {}

void Form1State::Combo_Change(int) { trouverJourdeSemaine(); }

void Form1State::Mois30_31() {}

void Form1State::annee99() {}

void Form1State::couleur_Disk_Rouge_Vert() { Command_Disk_Vert.picture = QStringLiteral("Diskette_1"); }

void Form1State::reset() {}

void Form1State::Command_reset_Click() {}

void Form1State::nameOrNoteKey() { couleur_Disk_Rouge_Vert(); }

void Form1State::Text_LostFocus(int) {}

QString Form1State::properCase(const QString &text) { return text; }
