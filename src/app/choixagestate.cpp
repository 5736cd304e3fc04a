/*
 * Holds what the age chooser displays: turning a page replaces the whole array of captions with
 * one worked out from the captions now shown, and moving the mouse rewrites the heading alone.
 */
#include "app/choixagestate.h"

#include "ages/periods.h"

ChoixAgeState::ChoixAgeState(const Form1State &main)
    : cells(ages::chooserPage(0))
    , Label_choix_age(ages::chooserHeading)
    , m_main(main)
{}

void ChoixAgeState::PageAgeSuivante()
{
    cells = ages::nextChooserPage(cells);
}

void ChoixAgeState::previousAgePage()
{
    cells = ages::previousChooserPage(cells);
}

void ChoixAgeState::Label_choix_age_MouseMove()
{
    Label_choix_age = ages::chooserHeading;
}

void ChoixAgeState::Label2_MouseMove(int k)
{
    // Slot 0 holds no cell, so an index outside 1..100 leaves the heading as it was.
    if (k >= 1 && k <= 100)
        Label_choix_age = ages::chooserHoverText(cells[std::size_t(k)]);
}

void ChoixAgeState::Image1_MouseMove()
{
    Label_choix_age = QStringLiteral("Page suivante");
}

void ChoixAgeState::Image2_MouseMove()
{
    Label_choix_age = QStringLiteral("Page précédente");
}
