#pragma once
#include <memory>

class AfficheCycleState;
class ChoixAgeState;
class Form1State;
class FrmCalendState;
class PalaisDuDestinState;

// The periods window, the age chooser, the palace of destiny and the calendar: their states
// (none while a window is unloaded) and the commands that open and close them.
class WindowCommands
{
public:
    // The main window it belongs to: the menu entries it ticks (Mnuperiode, Mnu_palaisdestin),
    // the periods list it fills (cycle20ans), the age bar and its chain, and the services and
    // theme colours the calendar takes.
    explicit WindowCommands(Form1State &main);
    ~WindowCommands();

    std::unique_ptr<AfficheCycleState> Affiche_cycle;
    std::unique_ptr<ChoixAgeState> choix_age;
    std::unique_ptr<PalaisDuDestinState> Palais_du_destin;
    std::unique_ptr<FrmCalendState> frmCalend;

    void Mnuperiode_Click();
    void hideAfficheCycle();
    void unloadAfficheCycle(); // close box of the periods window
    void Label_age_Click();    // opens the age chooser, or brings it forward
    void chooseAge(int k);     // a cell of the age chooser: that age is viewed
    void unloadChoixAge();
    void unloadPalaisDuDestin();
    void Mnu_palaisdestin_Click();
    void palaisDudestin();      // loads the palace-of-destiny window, hidden if it was not shown
    void hideCalendar();        // the new-consultant command: hidden, its state kept
    void MnuCalendrier_Click(); // loads the calendar when needed and shows it in the theme's colours
    void unloadCalendar();      // its close box: the next opening starts again from today

private:
    Form1State &m_main;
};
