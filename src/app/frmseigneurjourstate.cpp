/*
 * Turns the viewed year of age into text lines: five heading lines, then one line for each date
 * from its start to its end. The constructor builds the list once; later follow compares a key of
 * the main window's values with the key of the last build and rebuilds only when they differ.
 */
#include "app/frmseigneurjourstate.h"

#include "app/form1state.h"
#include "chart/dates.h"
#include "chart/tables.h"

FrmSeigneurJourState::FrmSeigneurJourState(const Form1State &main)
    : m_main(main)
{
    rebuild();
}

QString FrmSeigneurJourState::shownFor() const
{
    // A value that must trigger a rebuild has to be part of this key. The bars keep neighbouring
    // fields apart, so that 1 followed by 23 does not read like 12 followed by 3.
    const Form1State &s = m_main;
    return QString::number(s.ageConsultant) + u'|' + s.DateNaiss + u'|' + s.Label_anneedefile.caption + u'|'
           + s.Label_anneedefile_Suite.caption + u'|' + QString::number(s.num_Zodiac) + u'|'
           + QString::number(s.Mnu_Julien.checked);
}

void FrmSeigneurJourState::follow()
{
    if (shownFor() != m_builtFor)
        rebuild();
}

void FrmSeigneurJourState::rebuild()
{
    const Form1State &s = m_main;
    // Stored before the early return below, so a list without day lines also counts as built and
    // follow does not redo it at each call.
    m_builtFor = shownFor();
    const QString start = s.Label_anneedefile.caption, end = s.Label_anneedefile_Suite.caption;
    List_SeigneurJour = {s.Text_prenom.caption + QStringLiteral("  ") + s.Text_nom.caption,
                         QStringLiteral("Seigneurs du jour"),
                         QStringLiteral("Année d'âge ") + QString::number(s.ageConsultant),
                         QStringLiteral("du ") + start + QStringLiteral(" au ") + end, QString()};
    // The dates of a Julian birth are Julian dates: each line is read in that calendar.
    const QCalendar calendar(s.Mnu_Julien.checked ? QCalendar::System::Julian : QCalendar::System::Gregorian);
    const std::optional<QDate> first = dates::parse(start, calendar), last = dates::parse(end, calendar);
    if (s.num_Zodiac < 1 || s.num_Zodiac > 12 || !first || !last)
        return; // no chart: no day lines
    // Both ends are included: a span from the 1st to the 3rd gives three lines.
    for (QDate d = *first; d <= *last; d = d.addDays(1)) {
        const int w = dates::weekdaySunday1(d);
        List_SeigneurJour << dates::format(d, calendar) + QStringLiteral("  ") + tables::NomJourSemaine(w)
                                 + QStringLiteral("  ") + tables::weekdayInfo(w).caption;
    }
}
