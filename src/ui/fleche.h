#pragma once
#include <QWidget>
#include <array>

class MainWindow;
class Form1State;
class QFrame;
class QLabel;
class QRadioButton;
class QToolButton;

namespace fleche_detail {
class SelectionMark;
class WidthPicker;
} // namespace fleche_detail

// Fleche: the arrow options window (palette, line widths, styles, erase button). A tool window of
// the main window, kept in front. It renders the state and forwards clicks to it.
class FlecheWindow : public QWidget
{
public:
    explicit FlecheWindow(MainWindow &w);
    void render(const Form1State &s);

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainWindow &m_w;
    QFrame *m_frame = nullptr;
    std::array<QLabel *, 16> m_squares{};
    fleche_detail::SelectionMark *m_mark = nullptr;
    fleche_detail::WidthPicker *m_picker = nullptr;
    std::array<QRadioButton *, 4> m_styles{}; // 1..3
    QToolButton *m_erase = nullptr;
};
