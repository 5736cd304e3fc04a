#pragma once
#include <QWidget>

class FrmSeigneurJourState;
class QListWidget;
class QToolButton;

// FrmSeigneurJour: the list of the lords of the day with its print and hide buttons. A tool window
// of the main window, kept in front.
class FrmSeigneurJour : public QWidget
{
    Q_OBJECT
public:
    explicit FrmSeigneurJour(QWidget *owner);
    void sync(const FrmSeigneurJourState &s);

signals:
    void printClicked();
    void hideClicked();
    void closed(); // the close box

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    QListWidget *m_list = nullptr;
    int m_raised = 0;
};
