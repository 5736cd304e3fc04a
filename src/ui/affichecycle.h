#pragma once
#include <QStringList>
#include "ui/toolwindow.h"

class AfficheCycleState;
class QListWidget;

// Affiche_cycle: the periods of the first round, year by year, in a tool window above the others.
class AfficheCycle : public ToolWindow
{
    Q_OBJECT
public:
    explicit AfficheCycle(QWidget *owner);
    void sync(const AfficheCycleState &s); // renders the list, selection, caption and visibility

protected:
    void showEvent(QShowEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void fitOutside(); // the window's outside size, frame included, is the designed one

    QListWidget *m_list = nullptr;
    QStringList m_shown;
    int m_shownIndex = -1;
};
