#include "app/form1state.h"

#include "app/grandcycle.h"
#include "app/windowcommands.h"
#include "ages/periods.h"
#include "app/affichecyclestate.h"
#include "app/choixagestate.h"
#include "app/printcommands.h"
#include "app/secondarystate.h"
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
    s.defile_MahaDasha();
    s.grandCycle->triDeva();
}

} // namespace

// ------------------------------------------------------------------------------ age scroll bar

void Form1State::setYearOfAge(const QDate &birth, int age)
{
    const ages::YearOfAge year = ages::yearOfAge(birth, age);
    Label_anneedefile.caption = dates::format(year.start);
    veilleAnneeDefile = year.start.addDays(-1);
    Label_anneedefile_Suite.caption = dates::format(year.end);
}

void Form1State::setHScrollValue(int value)
{
    if (value == HScroll_age.value)
        return;
    HScroll_age.value = value;
    HScroll_age_Change();
}

void Form1State::HScroll_age_Change()
{
    const int value = HScroll_age.value;
    Text_definition_palais.visible = false;
    printing->apercu_impression_Invisible();
    valeurAge = value;
    ageConsultant = value;
    // While a birth-date field is empty or incomplete the fields do not name a date: the birth
    // texts and the year of age stay as they are.
    const QString entered = jourNaiss + u'/' + MoisNaiss + u'/' + AnNaiss1 + AnNaiss2;
    if (const std::optional<QDate> birth = dates::parse(entered)) {
        DateNaiss = entered;
        setYearOfAge(*birth, value);
        jourMoisNaiss = jourNaiss + u'/' + MoisNaiss;
    }
    defile_MahaDasha();
    change_couleurAge(QStringLiteral("Rouge"));
    Label_age.caption = QString::number(value);
}

void Form1State::HScroll_age_Scroll(int value)
{
    ageConsultant = value;
    // The year-of-age labels keep the committed year until the thumb is released.
    if (const std::optional<QDate> start = dates::parse(Label_anneedefile.caption))
        veilleAnneeDefile = start->addDays(-1);
    defile_MahaDasha();
}

void Form1State::HScroll_age_Enter()
{
    ageChain(*this);
}

void Form1State::Command_DateNow_Click()
{
    printing->Picture2 = false;
    printing->apercu_impression_Invisible();
    Text_definition_palais.visible = false;

    std::optional<QDate> birth = dates::parse(jourNaiss + u'/' + MoisNaiss + u'/' + AnNaiss1 + AnNaiss2);
    if (!birth)
        birth = dates::parse(DateNaiss);
    if (!birth)
        return; // no birth date to count from: the chart stays as it is
    const int age = ages::ageToday(*birth, sv.clock ? sv.clock->today() : QDate::currentDate());
    const int top = cycles::maxAge;
    if (age > top) {
        // the names as their boxes show them: the variables follow a record load only
        timedMessage(Text_prenom.caption + u' ' + Text_nom.caption + QStringLiteral("\r\n")
                         + QStringLiteral(" à plus de ") + QString::number(top) + QStringLiteral(" ans !"),
                     1.4);
        return;
    }
    setHScrollValue(age);
    Command2_Click();
}

// ------------------------------------------------------------------------------ period caption

void Form1State::defile_MahaDasha()
{
    const std::optional<ages::PeriodCaption> c = ages::periodCaption(numNakshatra, ageConsultant);
    if (!c)
        return;
    Label_Lal_Kitab.caption = c->caption;
    augmenteLalKitab = c->augmenteLalKitab;
}

// ------------------------------------------------------------------------------ periods window

// Loads the periods window (hidden at start-up) and fills it.
void Form1State::cycle20ans()
{
    if (!windows->Affiche_cycle)
        windows->Affiche_cycle = std::make_unique<AfficheCycleState>(*this);
    periodes = windows->Affiche_cycle->cycle20ans();
}

ages::PeriodsList Form1State::periodsOfConsultant() const
{
    return ages::periodsList(Label_Nak.caption, DateNaiss, jourNaiss, MoisNaiss, NombreDivinite,
                             Label_anneedefile.caption);
}

std::array<QString, 36> Form1State::periodesForPrint() const
{
    return periodsOfConsultant().periodes;
}
