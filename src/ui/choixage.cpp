/*
 * Builds a ten by ten grid of labels under a heading with two page arrows, and keeps it in step
 * with a state object. Control runs in a loop: the event filter turns hovering and presses on the
 * labels into signals, and sync() later copies the resulting state into the widgets. The window
 * changes no texts on its own; a click has a visible effect only once the state has changed and
 * sync() is called.
 */
#include "ui/choixage.h"

#include "app/choixagestate.h"
#include "chart/palette.h"
#include "pictures/form2.h"
#include "pictures/geometry.h"
#include "ui/colours.h"
#include "app/form1state.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>

namespace {

// Back colour of a cell by its column; cell 100 (black) is set apart.
QColor cellBack(int k)
{
    static constexpr quint32 byColumn[10] = {0xFFE2C9, 0xFFEEDA, 0xFFE9FF, 0xFFF4FF, 0xB3F8C7,
                                             0xC3FFDE, 0xB9EFFF, 0xC0FFFF, 0xFFE9E4, 0};
    if (k == 100)
        return palette::fromBgr(0x000000);
    if (k >= 90 && k <= 98)
        return palette::resolve(palette::SysButtonFace);
    if (k == 99)
        return palette::fromBgr(0xFFE9E4);
    // Cells 90 to 100 have returned by now, which keeps the index between 0 and 8; 100 / 10 would
    // be past the end of the table. Cell 47 takes entry 4, and cells 1 to 9 take entry 0.
    return palette::fromBgr(byColumn[k / 10]);
}

} // namespace

ChoixAge::ChoixAge(QWidget *owner)
    // No title text (an empty one shows the program's name).
    : ToolWindow(owner, {"choix_age", QStringLiteral(" "), 4880, 380 + 3800, {12045, 5220}, true},
                 kToolWindowFlags & ~Qt::WindowTitleHint, CloseBox::Stays)
{
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("Label_choix_age"));
    m_heading->setGeometry(geometry::rect(0, 0, 4815, 375));
    m_heading->setFont(geometry::font(QStringLiteral("Arial Narrow"), 15.75));
    m_heading->setAlignment(Qt::AlignCenter);
    colours::set(m_heading, {{QPalette::WindowText, Qt::white}});

    m_left = new QLabel(this);
    m_left->setObjectName(QStringLiteral("Image2"));
    m_left->setGeometry(geometry::rect(0, 0, 585, 435));
    m_left->setPixmap(Form2::pixmap(QStringLiteral("Fleche_gauche"), m_left->size()));
    m_left->setToolTip(QStringLiteral("Page précédente"));
    m_right = new QLabel(this);
    m_right->setObjectName(QStringLiteral("Image1"));
    m_right->setGeometry(geometry::rect(4300, 0, 585, 435));
    m_right->setPixmap(Form2::pixmap(QStringLiteral("Fleche_droite"), m_right->size()));
    m_right->setToolTip(QStringLiteral("Page suivante"));

    auto *frame = new QFrame(this);
    frame->setGeometry(geometry::rect(0, 380, 4880, 3800));
    frame->setFrameShape(QFrame::NoFrame);
    const QFont cellFont = geometry::font(QStringLiteral("Arial Narrow"), 14.25);
    for (int k = 1; k <= 100; ++k) {
        // Column c holds 10c..10c+9 from the top; column 0 starts with 100.
        const int column = k == 100 ? 0 : k / 10;
        // Cell 47 goes to column 4, row 7, at (1920, 2640) in the frame. Cell 100 fills the top
        // place of column 0, which is free because the numbering starts at 1.
        const int row = k == 100 ? 0 : k % 10;
        auto *cell = new QLabel(frame);
        cell->setObjectName(QStringLiteral("Label2_%1").arg(k));
        // Each cell is 15 twips wider and higher than the grid step, so neighbours overlap
        // slightly and their box borders fall together instead of doubling.
        cell->setGeometry(geometry::rect(480 * column, 120 + 360 * row, 495, 375));
        cell->setFont(cellFont);
        cell->setAlignment(Qt::AlignCenter);
        cell->setFrameShape(QFrame::Box);
        cell->setAutoFillBackground(true);
        if (k == 100)
            colours::set(cell, {{QPalette::Window, cellBack(k)}, {QPalette::WindowText, Qt::white}});
        else
            colours::set(cell, {{QPalette::Window, cellBack(k)}});
        // A plain QLabel has no click or hover signal for this, so the window watches the events
        // of its labels.
        cell->installEventFilter(this);
        m_cells[k] = cell;
    }
    for (QLabel *l : {m_heading, m_left, m_right})
        l->installEventFilter(this);
    // The arrows reach down to 435 while the frame starts at 380 and was created later, so it
    // would cover their lower edge if they were not raised.
    m_left->raise();
    m_right->raise();
    m_left->setCursor(Qt::PointingHandCursor);
    m_right->setCursor(Qt::PointingHandCursor);
}

// The theme's background and accent colours, taken at every opening (a click on Label_age).
void ChoixAge::applyThemeColours(const Form1State &s)
{
    // Text that gives no valid colour leaves the colours as they were.
    if (const QColor back = palette::fromDecimalText(s.couleurFond); back.isValid())
        colours::set(this, {{QPalette::Window, back}});
    if (const QColor accent = palette::fromDecimalText(s.couleurAccent); accent.isValid()) {
        colours::set(m_heading, {{QPalette::Window, accent}});
        m_heading->setAutoFillBackground(true);
    }
}

void ChoixAge::sync(const ChoixAgeState &s, const Form1State &main)
{
    // Index 0 is unused on both sides, so a cell's index is its number. Texts are set only when
    // they differ, which spares needless repaints of the grid.
    for (int k = 1; k <= 100; ++k)
        if (m_cells[k]->text() != s.cells[k])
            m_cells[k]->setText(s.cells[k]);
    if (m_heading->text() != s.Label_choix_age)
        m_heading->setText(s.Label_choix_age);
    // Visibility is settled before the raise request below, so a window opened in this same call
    // is also brought to the front.
    if (isVisible() != s.visible)
        setVisible(s.visible);
    // Any change of the value counts as a request to come forward, even if the window is already
    // open. As m_raised starts at -1, a first state with 0 already applies the colours. A hidden
    // window takes the colours but is not activated.
    if (m_raised != s.raised) {
        m_raised = s.raised;
        applyThemeColours(main);
        if (isVisible()) {
            raise();
            activateWindow();
        }
    }
}

// Returning true stops the event at the filter; false lets the label handle it as usual. Hover
// events are passed on, while presses on cells and arrows are consumed.
bool ChoixAge::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool over = type == QEvent::Enter; // the mouse moved onto the control
    const bool click = type == QEvent::MouseButtonPress;
    if (!over && !click)
        return QWidget::eventFilter(watched, event);
    // The heading reports hovering only; a press on it goes on unreported.
    if (watched == m_heading) {
        if (over)
            emit headingHovered();
        return false;
    }
    if (watched == m_right || watched == m_left) {
        const bool next = watched == m_right;
        if (over)
            emit arrowHovered(next);
        else
            emit arrowClicked(next);
        return click;
    }
    // The position in m_cells is the cell number that the signals carry.
    for (int k = 1; k <= 100; ++k) {
        if (watched != m_cells[k])
            continue;
        if (over) {
            emit cellHovered(k);
            return false;
        }
        emit cellClicked(k);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
