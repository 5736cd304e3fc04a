#pragma once
#include <QWidget>
#include <array>

class MainWindow;
class QLabel;

// choix_age: one hundred cells, one per age, a page at a time; a click views that age.
class ChoixAge : public QWidget
{
    Q_OBJECT
public:
    explicit ChoixAge(MainWindow &main);
    void sync(); // renders the cells, the heading and the visibility from the state

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void applyThemeColours();
    MainWindow &m_main;
    QLabel *m_heading = nullptr;
    QLabel *m_right = nullptr; // Image1
    QLabel *m_left = nullptr;  // Image2
    std::array<QLabel *, 101> m_cells{}; // Label2_1 .. Label2_100
    int m_raised = -1;
};
