/*
 * Fills the five captions of the palace window from the main window's labels and birth date, once
 * at construction and again whenever palaisDudestin is called.
 */
#include "app/palaisdudestinstate.h"

#include "app/form1state.h"
#include "app/grandcycle.h"
#include "cycles/ring.h"

PalaisDuDestinState::PalaisDuDestinState(const Form1State &main)
    : m_main(main)
{
    palaisDudestin();
}

void PalaisDuDestinState::palaisDudestin()
{
    Label_Palais_du_destin = captionsFor(m_main);
}

std::array<QString, 5> PalaisDuDestinState::captionsFor(const Form1State &s)
{
    // The same index serves all four label arrays, so the captions describe one box.
    const int box = s.grandCycle->palaceBox();
    return cycles::palaisDuDestinCaptions(s.Label_DashaDate[box].caption, s.Label_Dasha[box].caption,
                                          s.Label_mois[box].caption, s.Label_Solaire[box].caption, s.NombreDivinite,
                                          s.jourNaiss, s.MoisNaiss, s.AnNaiss, s.grandCycle->lordCaptions());
}
