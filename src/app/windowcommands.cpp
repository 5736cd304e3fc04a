/*
 * Opens, hides and unloads the secondary windows of the main window. Hiding keeps a window's state
 * for the next showing, while unloading destroys it, so that the next opening builds it anew. The
 * periods and palace-of-destiny commands also set the check marks of their menu entries.
 */
#include "app/windowcommands.h"

#include "app/affichecyclestate.h"
#include "app/agesoflife.h"
#include "app/choixagestate.h"
#include "app/form1state.h"
#include "app/frmcalendstate.h"
#include "app/palaisdudestinstate.h"
#include "app/secondarystate.h"
#include "chart/dates.h"

WindowCommands::WindowCommands(Form1State &main)
    : m_main(main)
{}

// Defaulted here, where the headers above make the window states complete types, as
// std::unique_ptr needs to delete them.
WindowCommands::~WindowCommands() = default;

// ------------------------------------------------------------------------------ periods window

void WindowCommands::Mnuperiode_Click()
{
    if (isShown(Affiche_cycle)) {
        m_main.Mnuperiode.checked = false;
        Affiche_cycle->visible = false;
        return;
    }
    m_main.Mnuperiode.checked = true;
    // Has to come before the window is shown: nothing here creates Affiche_cycle, and the next
    // line relies on it existing after this call.
    m_main.agesOfLife->cycle20ans();
    Affiche_cycle->visible = true;
}

void WindowCommands::hideAfficheCycle()
{
    // The menu mark stays as it is; the next click still opens the window, since it goes by
    // visible and not by the mark.
    if (Affiche_cycle)
        Affiche_cycle->visible = false;
}

void WindowCommands::unloadAfficheCycle()
{
    Affiche_cycle.reset();
    m_main.Mnuperiode.checked = false;
}

// ------------------------------------------------------------------------------ age chooser

void WindowCommands::Label_age_Click()
{
    if (!choix_age)
        choix_age = std::make_unique<ChoixAgeState>(m_main);
    choix_age->visible = true;
    // Grows at each click, so a click is noticeable even when the chooser was already visible.
    ++choix_age->raised;
}

void WindowCommands::unloadChoixAge()
{
    choix_age.reset();
}

void WindowCommands::chooseAge(int k)
{
    if (k < 1 || k > 100)
        return;
    const QString caption = choix_age ? choix_age->cells[std::size_t(k)] : QString();
    // An empty cell, or no chooser, leaves the age bar where it is, but the Enter chain below
    // still runs. A cell reading "42" sets the bar to 42 first, so that the chain works on the new
    // age.
    if (!caption.isEmpty())
        m_main.agesOfLife->setHScrollValue(dates::val(caption));
    m_main.agesOfLife->ageBarEnter(); // the chain of Enter on the age bar
    unloadChoixAge();
}

// ------------------------------------------------------------------------------ palace of destiny

void WindowCommands::unloadPalaisDuDestin()
{
    if (!Palais_du_destin)
        return;
    Palais_du_destin.reset();
    m_main.Mnu_palaisdestin.checked = false;
}

void WindowCommands::Mnu_palaisdestin_Click()
{
    if (isShown(Palais_du_destin)) {
        m_main.Mnu_palaisdestin.checked = false;
        // Closing destroys the state, unlike the periods window, so the next opening computes the
        // captions afresh.
        unloadPalaisDuDestin();
        return;
    }
    m_main.Mnu_palaisdestin.checked = true;
    if (!Palais_du_destin)
        palaisDudestin(); // a window loaded hidden keeps the captions it got then
    Palais_du_destin->visible = true;
}

// Also a hidden load for the printed sheet: a loaded window computes its captions again.
void WindowCommands::palaisDudestin()
{
    if (Palais_du_destin)
        Palais_du_destin->palaisDudestin();
    else
        Palais_du_destin = std::make_unique<PalaisDuDestinState>(m_main);
}

// ------------------------------------------------------------------------------ calendar

// The calendar takes the theme's colours at every opening and gives nothing back.
void WindowCommands::MnuCalendrier_Click()
{
    // The clock and the timers are dereferenced below, so both must be set before the first
    // opening.
    const Services &sv = m_main.sv;
    // Built once and kept while hidden. The calendar colour is passed as a function, so each call
    // reads the current theme's value; the other two colours are handed over at every opening.
    if (!frmCalend)
        frmCalend = std::make_unique<FrmCalendState>(
            *sv.clock, *sv.timers, [this] { return m_main.couleurCalend; }, sv.dialogs);
    frmCalend->open(m_main.couleurFond, m_main.couleurAccent);
}

void WindowCommands::hideCalendar()
{
    if (frmCalend)
        frmCalend->hide();
}

void WindowCommands::unloadCalendar()
{
    frmCalend.reset();
}
