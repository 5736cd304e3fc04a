#pragma once
// The chart as the practitioner sees it, to compare the outcome of a chain of procedures with the
// outcome of the same procedures run one by one in a stated order.
#include "app/agesoflife.h"
#include "app/form1state.h"
#include "app/grandcycle.h"

#include <QStringList>
#include <functional>
#include <initializer_list>

inline QString labelView(const LabelState &l)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7,%8")
        .arg(l.caption, l.fore.name(QColor::HexArgb), l.back.name(QColor::HexArgb))
        .arg(l.bold)
        .arg(l.visible)
        .arg(l.opaque)
        .arg(l.left)
        .arg(l.top);
}

// Every box of the chart, the captions round it, the tri-deva marks and the cycle mark.
inline QStringList chartView(const Form1State &s)
{
    QStringList out;
    for (const LabelArray *a :
         {&s.Label_Solaire, &s.Label_annee, &s.Label_mois, &s.Label_MoisDate, &s.Label_Dasha, &s.Label_DashaDate})
        for (int k = 1; k <= 12; ++k)
            out << labelView((*a)[std::size_t(k)]);
    for (const LabelState *l : {&s.Label_zodiac, &s.Label_nomNakshatra, &s.Label_Nak, &s.Label_jourdeSemaine,
                                &s.Label_divinite, &s.Label_Lal_Kitab, &s.Label_anneedefile, &s.Label_age})
        out << labelView(*l);
    for (int i : {1, 2, 4, 5})
        out << labelView(s.ImageTriDeva[std::size_t(i)]);
    out << s.HScroll_age.tag << QString::number(s.grandCycle->palaisDasha) << QString::number(s.palaisMois);
    return out;
}

// A procedure of the main window, or of one of its parts, run on the state.
using Step = std::function<void(Form1State &)>;

inline void runSteps(Form1State &s, std::initializer_list<Step> steps)
{
    for (const Step &step : steps)
        step(s);
}

// The procedures of the main window's parts as steps.
namespace partSteps {
inline void CyclePartiel_annule(Form1State &s)
{
    s.grandCycle->CyclePartiel_annule();
}
inline void Maha_Dasha(Form1State &s)
{
    s.grandCycle->Maha_Dasha();
}
inline void triDeva(Form1State &s)
{
    s.grandCycle->triDeva();
}
inline void defile_MahaDasha(Form1State &s)
{
    s.agesOfLife->defile_MahaDasha();
}
} // namespace partSteps

// The chain that Enter on the age bar and a choice in the age chooser run.
inline void ageChainSteps(Form1State &s)
{
    runSteps(s, {partSteps::CyclePartiel_annule, &Form1State::cycle, &Form1State::Position_solaire,
                 partSteps::Maha_Dasha, &Form1State::seigneur_annee, &Form1State::Seigneur_Mois,
                 partSteps::defile_MahaDasha, partSteps::triDeva});
}

// The chart part of the Generate command: the lords of the year and months before the ring.
inline void generateSteps(Form1State &s)
{
    runSteps(s, {partSteps::CyclePartiel_annule, &Form1State::cycle, &Form1State::Position_solaire,
                 &Form1State::seigneur_annee, &Form1State::Seigneur_Mois, partSteps::Maha_Dasha,
                 partSteps::defile_MahaDasha, partSteps::triDeva});
}
