#include "app/form1state.h"

void Form1State::Maha_Dasha() { note("Maha_Dasha"); Trouve_ActuelMahaDasha(); }

void Form1State::MahaDasha_Surya() {}

void Form1State::MahaDasha_Chandra() {}

void Form1State::MahaDasha_Shukra() {}

void Form1State::MahaDasha_Kuja() {}

void Form1State::MahaDasha_Budha() {}

void Form1State::MahaDasha_Shani() {}

void Form1State::MahaDasha_Rahu() {}

void Form1State::MahaDasha_Ketu() {}

void Form1State::MahaDasha_Guru() {}

void Form1State::Trouve_ActuelMahaDasha() {}

void Form1State::Cycle_partiel() {}

void Form1State::CyclePartiel_annule() { note("CyclePartiel_annule"); }

void Form1State::triDeva() { note("triDeva"); }

void Form1State::Btn_cycle_partiel_Click() {}

void Form1State::Label_Dasha_Click(int) {}

void Form1State::Label_mois_Click(int) {}

void Form1State::unloadPalaisDuDestin()
{
    if (!Palais_du_destin.loaded)
        return;
    Palais_du_destin = WindowState{};
    Mnu_palaisdestin.checked = false;
}

void Form1State::Mnu_palaisdestin_Click() {}

void Form1State::palaisDudestin() {}
