#include "app/form1state.h"

void Form1State::efface_fleche() {}

void Form1State::MnuFleche_Click() {}

void Form1State::MnuDevant_Click() {}
void Form1State::MnuAide_Click() {}
void Form1State::Mnucelebrites_Click() {}
void Form1State::MnuBlocNotes_Click() {}
void Form1State::MnuCalculatrice_Click() {}
