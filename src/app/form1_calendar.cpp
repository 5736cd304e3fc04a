#include "app/form1state.h"

#include "app/frmcalendstate.h"

// The calendar window: it takes the theme's colours at every opening and gives nothing back.

void Form1State::MnuCalendrier_Click()
{
    if (!frmCalend)
        frmCalend = std::make_unique<FrmCalendState>(*sv.clock, *sv.timers, [this] { return couleurCalend; },
                                                     sv.dialogs);
    frmCalend->open(couleurFond, couleurAccent);
}

void Form1State::hideCalendar()
{
    if (frmCalend)
        frmCalend->hide();
}

void Form1State::unloadCalendar() { frmCalend.reset(); }
