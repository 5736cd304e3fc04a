#pragma once
#include "app/services.h"
#include "calendar/monthgrid.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// frmCalend: the perpetual calendar window, as a plain model. It exists while the window is
// loaded: constructing it is the window's loading (today taken, today's month built, the clock
// started), destroying it unloads the window. It reads only the theme colours it is given.
class FrmCalendState
{
public:
    // couleurCalend is read at every build: the colour of the shown month's cells.
    FrmCalendState(Clock &clock, Timers &timers, std::function<QColor()> couleurCalend, Dialogs *dialogs = nullptr);
    ~FrmCalendState();
    FrmCalendState(const FrmCalendState &) = delete;
    FrmCalendState &operator=(const FrmCalendState &) = delete;

    // Opening from the menu: the theme colours (decimal texts), then shown. An unreadable colour
    // leaves the one in place.
    void open(const QString &couleurFond, const QString &couleurAccent);
    // The new-consultant command: hidden, everything kept.
    void hide();

    // The practitioner's actions.
    void btnJour_Click(int n);
    void BtnToday_Click();
    void cMois_Click(int index);
    void cAn_Click(int index);
    void chkWeek_Click(bool checked);
    void chkFerie_Click(bool checked);
    void Timer1_Timer();

    // The public operations of the window.
    void CalculDate();
    void CouleurFerie();
    QString DatePaques() const;

    // Program-wide calendar variables.
    calendar::CalendarVars vars;
    QString dateDuJour;

    // Fields of the window.
    int jourNum = 0, moisNum = 0, anNum = 0;
    bool calculEnCours = false;

    // Controls.
    calendar::Grid btnJour;
    QString lblDate;
    QColor lblDateBack;
    QColor backColor; // window, chkWeek, chkFerie, BtnToday
    bool chkWeek = false, chkFerie = false;
    QStringList cMoisItems, cAnItems;
    int cMois = -1, cAn = -1; // selected entries
    QString Label_horloge, Label_Heure;
    bool visible = false;
    int openings = 0;     // goes up at every opening
    int txtDateFocus = 0; // goes up when the focus moves to txtDate

    // Expires when the state is destroyed (the window is unloaded).
    std::weak_ptr<const void> lifetime() const { return m_alive; }

    // Called after each tick of the clock, so that the label is repainted at once.
    std::function<void()> onTick;

private:
    void startTick();
    void selectLists();

    Clock &m_clock;
    Timers &m_timers;
    Dialogs *m_dialogs;
    std::function<QColor()> m_couleurCalend;
    std::shared_ptr<bool> m_alive; // pending ticks hold it weakly; gone once unloaded
};
