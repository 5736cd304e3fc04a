#pragma once
#include "ui/toolwindow.h"
#include <array>

class FlecheState;
class QFrame;
class QLabel;
class QRadioButton;
class QToolButton;

namespace arrow_options_detail {
class SelectionMark;
class WidthPicker;
} // namespace arrow_options_detail

// Fleche: the arrow options window (palette, line widths, styles, erase button). A tool window of
// the main window, kept in front. It renders its state and reports the clicks.
class FlecheWindow : public ToolWindow
{
    Q_OBJECT
public:
    explicit FlecheWindow(QWidget *owner);
    void render(const FlecheState &s);

signals:
    void colourClicked(int i);                           // a palette square
    void widthPressed(Qt::MouseButton button, double y); // the width picker, y in twips
    void styleClicked(int i);                            // 1..3
    void eraseClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFrame *m_frame = nullptr;
    std::array<QLabel *, 16> m_squares{};
    arrow_options_detail::SelectionMark *m_mark = nullptr;
    arrow_options_detail::WidthPicker *m_picker = nullptr;
    std::array<QRadioButton *, 4> m_styles{}; // 1..3
    QToolButton *m_erase = nullptr;
};
