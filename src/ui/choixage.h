#pragma once
#include "ui/toolwindow.h"
#include <array>

class ChoixAgeState;
class Form1State;
class QLabel;

// choix_age: one hundred cells, one per age, a page at a time; a click views that age.
class ChoixAge : public ToolWindow
{
    Q_OBJECT
public:
    explicit ChoixAge(QWidget *owner);
    // Renders the cells, the heading and the visibility; the theme colours come from the main window.
    void sync(const ChoixAgeState &s, const Form1State &main);

signals:
    void headingHovered();
    void cellHovered(int k);
    void cellClicked(int k);
    void arrowHovered(bool next); // Image1 (next page) or Image2
    void arrowClicked(bool next);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyThemeColours(const Form1State &main);
    QLabel *m_heading = nullptr;
    QLabel *m_right = nullptr;           // Image1
    QLabel *m_left = nullptr;            // Image2
    std::array<QLabel *, 101> m_cells{}; // Label2_1 .. Label2_100
    int m_raised = -1;
};
