/*
 * Keeps the calendar's wanted date as text in vars and rebuilds the shown month from it. Each
 * action on a day, a list or a check box changes its own value and then calls CalculDate, which
 * lays the grid, colours it, marks the chosen day and moves the month and year lists. Those lists
 * answer through the same click methods, so calculEnCours keeps a build from starting another one.
 * Apart from this, a chain of one-second timers refreshes the time label for as long as the object
 * lives.
 */
#include "app/frmcalendstate.h"

#include "chart/dates.h"
#include "chart/palette.h"

namespace {

constexpr int kListFirstYear = 1582;
constexpr int kListLastYear = 2199;

} // namespace

FrmCalendState::FrmCalendState(Clock &clock, Timers &timers, std::function<QColor()> couleurCalend, Dialogs *dialogs)
    : m_clock(clock)
    , m_timers(timers)
    , m_dialogs(dialogs)
    , m_couleurCalend(std::move(couleurCalend))
    , m_alive(std::make_shared<bool>(true))
{
    const QDateTime now = m_clock.now();
    const QDate today = m_clock.today();
    Label_horloge = today.toString(QStringLiteral("dd/MM/yyyy"));
    Label_Heure = now.time().toString(QStringLiteral("HH:mm:ss"));
    // Both lists must be filled before CalculDate runs below, because selectLists looks up the
    // shown month and year in them.
    cMoisItems = calendar::monthNames();
    for (int y = kListFirstYear; y <= kListLastYear; ++y)
        cAnItems << QString::number(y);
    dateDuJour = today.toString(QStringLiteral("dd/MM/yyyy"));
    vars.jourCalend = dateDuJour.mid(0, 2);
    vars.moisCalend = dateDuJour.mid(3, 2);
    vars.anCalend = calendar::fourDigits(today.year());
    // -1 means that no cell was clicked; btnJour_Click stores 0 or more.
    vars.indexJourCalend = -1;
    CalculDate();
    startTick();
}

FrmCalendState::~FrmCalendState() = default;

void FrmCalendState::startTick()
{
    // The pending call holds only a weak pointer, so it can tell that the object is gone before it
    // touches any member. Each tick arms the next one.
    std::weak_ptr<bool> alive = m_alive;
    m_timers.after(1.0, [this, alive] {
        if (alive.expired())
            return;
        Timer1_Timer();
        startTick();
    });
}

void FrmCalendState::open(const QString &couleurFond, const QString &couleurAccent)
{
    if (const QColor back = palette::fromDecimalText(couleurFond); back.isValid())
        backColor = back;
    if (const QColor accent = palette::fromDecimalText(couleurAccent); accent.isValid())
        lblDateBack = accent;
    visible = true;
    ++openings;
}

void FrmCalendState::hide()
{
    visible = false;
}

void FrmCalendState::btnJour_Click(int n)
{
    if (n < 0 || n >= calendar::kCells)
        return;
    vars.indexJourCalend = n;
    // The day is read from the cell's caption, so it depends on the grid laid by the last build.
    vars.jourCalend = dates::twoDigits(btnJour[n].caption.toInt());
    ++txtDateFocus;
    if (!calculEnCours)
        CalculDate();
}

void FrmCalendState::BtnToday_Click()
{
    vars.jourCalend = dateDuJour.mid(0, 2);
    vars.moisCalend = dateDuJour.mid(3, 2);
    vars.anCalend = dateDuJour.mid(6, 4);
    vars.indexJourCalend = -1;
    CalculDate();
}

void FrmCalendState::cMois_Click(int index)
{
    if (index < 0 || index >= cMoisItems.size())
        return;
    cMois = index;
    vars.moisCalend = dates::twoDigits(index + 1);
    // The day shown last is carried into the new month. During a build jourNum and the index come
    // from that same build, so the values written are those already shown.
    vars.jourCalend = dates::twoDigits(jourNum);
    if (!calculEnCours)
        CalculDate();
}

void FrmCalendState::cAn_Click(int index)
{
    if (index < 0 || index >= cAnItems.size())
        return;
    cAn = index;
    vars.anCalend = calendar::fourDigits(cAnItems[index].toInt());
    vars.jourCalend = dates::twoDigits(jourNum);
    if (!calculEnCours)
        CalculDate();
}

void FrmCalendState::chkWeek_Click(bool checked)
{
    chkWeek = checked;
    CalculDate();
}

void FrmCalendState::chkFerie_Click(bool checked)
{
    chkFerie = checked;
    CalculDate();
}

void FrmCalendState::Timer1_Timer()
{
    Label_Heure = m_clock.now().time().toString(QStringLiteral("HH:mm:ss"));
    if (onTick)
        onTick();
}

QString FrmCalendState::DatePaques() const
{
    const int year = vars.anCalend.toInt();
    const calendar::DayMonth e = calendar::computus(year);
    // The warning does not stop the method: the Easter text is returned all the same. With
    // chkFerie on, this check runs at every build.
    if ((e.month < 3 || e.month > 4) && m_dialogs)
        m_dialogs->message(QStringLiteral("Erreur"), calendar::easterWarning(e.month));
    return calendar::easterText(year);
}

void FrmCalendState::CouleurFerie()
{
    QDate easter;
    if (chkFerie) {
        const QString e = DatePaques();
        // The text is cut at fixed places: "31/03/2024" gives year 2024, month 3, day 31. With
        // chkFerie off, easter stays an invalid date.
        easter = QDate(e.mid(6).toInt(), e.mid(3, 2).toInt(), e.mid(0, 2).toInt());
    }
    calendar::CouleurFerie(btnJour, chkWeek, chkFerie, moisNum, easter);
}

void FrmCalendState::CalculDate()
{
    calculEnCours = true;
    const calendar::Built built = calendar::layMonth(vars, btnJour, m_couleurCalend ? m_couleurCalend() : QColor());
    jourNum = built.jourNum;
    moisNum = built.moisNum;
    anNum = built.anNum;
    // The month number must be stored before this call, which reads moisNum, and the chosen day is
    // marked after the colouring.
    CouleurFerie();
    calendar::markChosen(vars, btnJour, built);
    selectLists();
    lblDate = calendar::frenchFullDate(built.chosen);
    calculEnCours = false;
}

// The lists follow the shown month and year; a selection that changes raises the list's own
// handling, which during a build only copies its value back.
void FrmCalendState::selectLists()
{
    // A year outside the list, such as 1500, gives -1, and the list then keeps its earlier entry.
    const int year = cAnItems.indexOf(QString::number(anNum));
    if (year >= 0 && year != cAn)
        cAn_Click(year);
    const int month = moisNum - 1;
    if (month != cMois)
        cMois_Click(month);
}
