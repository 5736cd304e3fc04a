#pragma once
#include <QDate>
#include <QString>
#include <array>

class Form1State;
namespace ages {
struct PeriodsList;
} // namespace ages

// The ages of life: the age bar and the year of age it shows, today's age, the period caption and
// the periods list of the consultant.
class AgesOfLife
{
public:
    // Reads the main window's birth date and chart, writes the age bar (HScroll_age), the viewed
    // age (valeurAge, ageConsultant), the year-of-age labels and Label_Lal_Kitab, and runs the
    // chains that redraw the chart for the viewed age.
    explicit AgesOfLife(Form1State &main);

    // The year of age `age` of a consultant born on `birth`: its first day, the day before it and
    // its last day (the day before the next year's start, in the Julian calendar while the Julian
    // option is on).
    void setYearOfAge(const QDate &birth, int age);
    // The year of age shown again for the committed birth date and age: the Julian option changed.
    void yearOfAgeFollowsOption();
    void setHScrollValue(int value); // runs the change handler when the value differs
    void HScroll_age_Change();
    void HScroll_age_Scroll(int value);
    void ageBarEnter();
    void Command_DateNow_Click();
    void defile_MahaDasha();
    void cycle20ans();
    // Lines 0..35 of the periods list of the consultant as the chart now shows them.
    std::array<QString, 36> periodLinesForPrint() const;
    ages::PeriodsList periodsOfConsultant() const; // the periods list of the chart as it stands

    QDate veilleAnneeDefile; // the day before the viewed year of age
    int augmenteLalKitab = 0;

private:
    Form1State &m_main;
};
