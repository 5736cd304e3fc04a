#pragma once
#include <QString>
#include <array>

class Form1State;

// choix_age, the age chooser: one hundred cells, one per age, a page at a time, under a heading
// that names what the mouse is over.
class ChoixAgeState
{
public:
    explicit ChoixAgeState(const Form1State &main); // the load handling: the first page

    bool visible = false;
    std::array<QString, 101> cells; // captions of the hundred cells (1..100)
    QString Label_choix_age;
    int raised = 0; // grows each time the chooser is asked for again: it comes forward

    void PageAgeSuivante();
    void previousAgePage();
    // Heading texts while the mouse is over the heading, a cell (1..100) or an arrow.
    void Label_choix_age_MouseMove();
    void Label2_MouseMove(int k);
    void Image1_MouseMove(); // right arrow: next page
    void Image2_MouseMove(); // left arrow: previous page

private:
    const Form1State &m_main;
};
