#include "app/form1state.h"

// Print preview, print options and calendar windows: closed from the main window's commands.

void Form1State::apercu_impression_Invisible() {}

void Form1State::unloadOptionImpression() {}

void Form1State::hideCalendar() { frmCalend.visible = false; }
