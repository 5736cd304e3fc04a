#include "app/form1state.h"

void Form1State::setHScrollValue(int value)
{
    if (value == HScroll_age.value)
        return;
    HScroll_age.value = value;
    HScroll_age_Change();
}

void Form1State::HScroll_age_Change() { note("HScroll_age_Change"); }

void Form1State::HScroll_age_Scroll(int) {}

void Form1State::HScroll_age_Enter() {}

void Form1State::Command_DateNow_Click() {}

void Form1State::defile_MahaDasha() { note("defile_MahaDasha"); }

void Form1State::cycle20ans() { note("cycle20ans"); }

void Form1State::Mnuperiode_Click() {}

void Form1State::hideAfficheCycle() { Affiche_cycle.visible = false; }

void Form1State::Label_age_Click() {}

void Form1State::unloadChoixAge() { choix_age = WindowState{}; }

void Form1State::choixAge_CellClick(int) {}

void Form1State::PageAgeSuivante() {}
