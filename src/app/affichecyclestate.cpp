/*
 * Recomputes the consultant's periods into the window's fields and hands back the first 36 lines.
 */
#include "app/affichecyclestate.h"

#include "ages/periods.h"
#include "app/agesoflife.h"
#include "app/form1state.h"

AfficheCycleState::AfficheCycleState(const Form1State &main)
    : m_main(main)
{}

// An empty list gives selectedPeriod -1 and 36 empty strings; the caption still shows the age.
std::array<QString, 36> AfficheCycleState::cycle20ans()
{
    const Form1State &s = m_main;
    const ages::PeriodsList list = s.agesOfLife->periodsOfConsultant();
    List_periode = list.lines;
    selectedPeriod = list.selected;
    const int age = s.ageConsultant;
    caption = QStringLiteral("Périodes - âge ") + QString::number(age)
              + (age == 1 ? QStringLiteral(" an") : QStringLiteral(" ans"));
    return list.periodes;
}
