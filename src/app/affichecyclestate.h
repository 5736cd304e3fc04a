#pragma once
#include <QString>
#include <QStringList>
#include <array>

class Form1State;

// Affiche_cycle, the periods window: the periods of the first round, year by year.
class AfficheCycleState
{
public:
    explicit AfficheCycleState(const Form1State &main);

    bool visible = false;
    QStringList List_periode;
    int selectedPeriod = -1;
    QString caption;

    // Fills the list from the consultant as the main window shows it; returns lines 0..35.
    std::array<QString, 36> cycle20ans();

private:
    const Form1State &m_main;
};
