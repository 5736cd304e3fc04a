#pragma once
#include "ui/toolwindow.h"
#include <array>

class OptionImpressionState;
class QCheckBox;
class QLabel;
class QScrollBar;
class QToolButton;

// Option_impression: the print options window beside the preview. It renders its state and
// reports the practitioner's actions.
class OptionImpression : public ToolWindow
{
    Q_OBJECT
public:
    explicit OptionImpression(QWidget *owner);
    void render(const OptionImpressionState &s);

signals:
    void boxClicked(int box, bool ticked);
    void scrollMoved(int value); // the change or the scroll of HScroll_annee
    void yearRangeFocused();     // HScroll_annee or Btn_remise1 took the focus
    void resetClicked();
    void printClicked();

protected:
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildBoxes();
    QLabel *m_title = nullptr;
    std::array<QLabel *, 3> m_age{};
    std::array<QLabel *, 2> m_yearLabels{};
    QToolButton *m_resetButton = nullptr;
    QScrollBar *m_scroll = nullptr;
    std::array<QCheckBox *, 6> m_boxes{};
    QToolButton *m_print = nullptr;
};
