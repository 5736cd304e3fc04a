#pragma once
#include <QString>
#include <QStringList>

class Form1State;

// FrmSeigneurJour, the lord-of-the-day window: the lords of the days of the viewed year of age.
class FrmSeigneurJourState
{
public:
    explicit FrmSeigneurJourState(const Form1State &main); // the load handling: the list is built

    bool visible = false;
    int raised = 0; // grows each time the window is asked for again: it comes forward
    QStringList List_SeigneurJour;

    // Builds the list anew: the names, the title, the year of age and its span, an empty line,
    // then one line per day of that year (none while there is no chart).
    void rebuild();
    // Rebuilds the list when the viewed age or the birth date changed since it was built.
    void follow();

private:
    QString shownFor() const; // what the list depends on
    const Form1State &m_main;
    QString m_builtFor;
};
