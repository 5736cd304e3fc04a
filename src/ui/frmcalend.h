#pragma once
#include "ui/toolwindow.h"
#include <array>
#include <memory>

class FrmCalendState;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// frmCalend: the perpetual calendar window. It renders its state and forwards the practitioner's
// clicks and list choices. Its close box unloads it: it emits closed(); the owner then deletes
// this window (deleteLater) and, once it is destroyed, the state.
class FrmCalend : public ToolWindow
{
    Q_OBJECT
public:
    FrmCalend(FrmCalendState &state, QWidget *owner);
    ~FrmCalend() override;
    void render(); // the whole window from the state

private:
    void buildTodayPanel();
    void connectControls();
    void renderCells();
    void applyThemeColours();
    void dayClicked(int n);
    void showAsOpened();

    FrmCalendState &m_state;
    std::weak_ptr<const void> m_stateLifetime;
    QLabel *m_lblDate = nullptr;
    QCheckBox *m_chkWeek = nullptr;
    QCheckBox *m_chkFerie = nullptr;
    QComboBox *m_cMois = nullptr;
    QComboBox *m_cAn = nullptr;
    QToolButton *m_today = nullptr;
    QLabel *m_clockLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    QLineEdit *m_txtDate = nullptr;
    std::array<QPushButton *, 42> m_cells{};
    int m_openings = 0;
    int m_focus = 0;
    bool m_placed = false;
};
