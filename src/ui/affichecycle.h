#pragma once
#include <QStringList>
#include <QWidget>

class MainWindow;
class QListWidget;

// Affiche_cycle: the periods of the first round, year by year, in a tool window above the others.
class AfficheCycle : public QWidget
{
    Q_OBJECT
public:
    explicit AfficheCycle(MainWindow &main);
    void sync(); // renders the state's list, selection, caption and visibility

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    MainWindow &m_main;
    QListWidget *m_list = nullptr;
    QStringList m_shown;
    int m_shownIndex = -1;
};
