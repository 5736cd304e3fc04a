#include "app/agesoflife.h"

#include "ages/periods.h"
#include "app/affichecyclestate.h"
#include "app/form1state.h"
#include "app/grandcycle.h"
#include "app/printcommands.h"
#include "app/windowcommands.h"
#include "chart/dates.h"
#include "cycles/round.h"

namespace {

// The chain that redraws the chart for the viewed age: Enter on the age bar, a choice in the
// age chooser. The lords of the year and months come after the ring here.
void ageChain(Form1State &s)
{
    s.grandCycle->CyclePartiel_annule();
    s.cycle();
    s.Position_solaire();
    s.grandCycle->Maha_Dasha();
    s.seigneur_annee();
    s.Seigneur_Mois();
    s.agesOfLife->defile_MahaDasha();
    s.grandCycle->triDeva();
}

} // namespace

AgesOfLife::AgesOfLife(Form1State &main)
    : m_main(main)
{}

// ------------------------------------------------------------------------------ age scroll bar

void AgesOfLife::setYearOfAge(const QDate &birth, int age)
{
    const ages::YearOfAge year = ages::yearOfAge(birth, age);
    m_main.Label_anneedefile.caption = dates::format(year.start);
    veilleAnneeDefile = year.start.addDays(-1);
    m_main.Label_anneedefile_Suite.caption =
        m_main.Mnu_Julien.checked ? dates::format(ages::julianYearEnd(birth, age), QCalendar(QCalendar::System::Julian))
                                  : dates::format(year.end);
}

void AgesOfLife::yearOfAgeFollowsOption()
{
    if (const std::optional<QDate> birth = dates::parse(m_main.DateNaiss))
        setYearOfAge(*birth, m_main.HScroll_age.value);
}

void AgesOfLife::setHScrollValue(int value)
{
    if (value == m_main.HScroll_age.value)
        return;
    m_main.HScroll_age.value = value;
    HScroll_age_Change();
}

void AgesOfLife::HScroll_age_Change()
{
    Form1State &s = m_main;
    const int value = s.HScroll_age.value;
    s.Text_definition_palais.visible = false;
    s.printing->apercu_impression_Invisible();
    s.valeurAge = value;
    s.ageConsultant = value;
    // While a birth-date field is empty or incomplete the fields do not name a date: the birth
    // texts and the year of age stay as they are.
    const QString entered = s.birthFieldsDate();
    if (const std::optional<QDate> birth = dates::parse(entered)) {
        s.DateNaiss = entered;
        setYearOfAge(*birth, value);
        s.jourMoisNaiss = s.jourNaiss + u'/' + s.MoisNaiss;
    }
    defile_MahaDasha();
    s.change_couleurAge(QStringLiteral("Rouge"));
    s.Label_age.caption = QString::number(value);
}

void AgesOfLife::HScroll_age_Scroll(int value)
{
    m_main.ageConsultant = value;
    // The year-of-age labels keep the committed year until the thumb is released.
    if (const std::optional<QDate> start = dates::parse(m_main.Label_anneedefile.caption))
        veilleAnneeDefile = start->addDays(-1);
    defile_MahaDasha();
}

void AgesOfLife::ageBarEnter()
{
    ageChain(m_main);
}

void AgesOfLife::Command_DateNow_Click()
{
    Form1State &s = m_main;
    s.printing->Picture2 = false;
    s.printing->apercu_impression_Invisible();
    s.Text_definition_palais.visible = false;

    std::optional<QDate> birth = dates::parse(s.birthFieldsDate());
    if (!birth)
        birth = dates::parse(s.DateNaiss);
    if (!birth)
        return; // no birth date to count from: the chart stays as it is
    const int age = ages::ageToday(*birth, s.sv.today());
    const int top = cycles::maxAge;
    if (age > top) {
        // the names as their boxes show them: the variables follow a record load only
        s.timedMessage(s.Text_prenom.caption + u' ' + s.Text_nom.caption + QStringLiteral("\r\n")
                           + QStringLiteral(" à plus de ") + QString::number(top) + QStringLiteral(" ans !"),
                       1.4);
        return;
    }
    setHScrollValue(age);
    s.Command2_Click();
}

// ------------------------------------------------------------------------------ period caption

void AgesOfLife::defile_MahaDasha()
{
    const std::optional<ages::PeriodCaption> c = ages::periodCaption(m_main.numNakshatra, m_main.ageConsultant);
    if (!c)
        return;
    m_main.Label_Lal_Kitab.caption = c->caption;
    augmenteLalKitab = c->augmenteLalKitab;
}

// ------------------------------------------------------------------------------ periods window

// Loads the periods window (hidden at start-up) and fills it.
void AgesOfLife::cycle20ans()
{
    WindowCommands &w = *m_main.windows;
    if (!w.Affiche_cycle)
        w.Affiche_cycle = std::make_unique<AfficheCycleState>(m_main);
    m_main.periodes = w.Affiche_cycle->cycle20ans();
}

ages::PeriodsList AgesOfLife::periodsOfConsultant() const
{
    const Form1State &s = m_main;
    return ages::periodsList(s.Label_Nak.caption, s.DateNaiss, s.jourNaiss, s.MoisNaiss, s.NombreDivinite,
                             s.Label_anneedefile.caption);
}

std::array<QString, 36> AgesOfLife::periodLinesForPrint() const
{
    return periodsOfConsultant().periodes;
}
