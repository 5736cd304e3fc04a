#pragma once
#include "ui/toolwindow.h"

class FrmSeigneurJourState;
class QListWidget;
class QToolButton;

// FrmSeigneurJour: the list of the lords of the day with its print and hide buttons. A tool window
// of the main window, kept in front.
class FrmSeigneurJour : public ToolWindow
{
    Q_OBJECT
public:
    explicit FrmSeigneurJour(QWidget *owner);
    void sync(const FrmSeigneurJourState &s);

signals:
    void printClicked();
    void hideClicked();

private:
    QListWidget *m_list = nullptr;
    int m_raised = 0;
};
