#include "app/form1state.h"

void Form1State::Nakshatra_Text() {}

void Form1State::Dinaka_Punanka_Text() { note("Dinaka_Punanka_Text"); }

void Form1State::initial_Text() {}

void Form1State::MnuPersonalite_Click() {}
