/*
 * Draws a month as a grid of day buttons with month and year lists, two check boxes and a today
 * panel, as a view of one FrmCalendState. Clicks and choices are passed to the state, and render()
 * then copies the state back to the widgets. A tick handler placed in the state renews the time
 * between renders, and is removed on destruction if the state is still alive. render() also
 * follows the state's visibility and its count of openings, which decides when the theme colours
 * are applied again.
 */
#include "ui/frmcalend.h"

#include "app/frmcalendstate.h"
#include "chart/palette.h"
#include "pictures/form2.h"
#include "pictures/geometry.h"
#include "ui/colours.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <qdrawutil.h>

namespace {

// In pixels. The seven columns end at 16 + 7 * 29 = 219, short of the today panel at 226.
constexpr int kCellLeft = 16, kCellTop = 80, kCellWidth = 29, kCellHeight = 17;

// One role's colour, and the text colour when given.
void setColours(QWidget *w, QPalette::ColorRole role, const QColor &back, const QColor &fore = QColor())
{
    // The text colour goes to two roles because labels draw with WindowText and buttons with
    // ButtonText. An invalid fore, the default, leaves both alone.
    if (fore.isValid())
        colours::set(w, {{role, back}, {QPalette::WindowText, fore}, {QPalette::ButtonText, fore}});
    else
        colours::set(w, {{role, back}});
}

// A day cell: its face flat in its back colour inside a raised bevel (sunken while pressed), its
// number centred; the style's shaded button face would wash the colours out.
class DayCell : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QBrush face(palette().color(QPalette::Button));
        // The face comes from the Button role, which renderCells() sets for each day. The number
        // shifts by one pixel along with the pressed bevel.
        qDrawWinButton(&p, rect(), palette(), isDown(), &face);
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(isDown() ? rect().translated(1, 1) : rect(), Qt::AlignCenter, text());
    }
};

QLabel *label(QWidget *parent, const char *name, const QRect &place, const QFont &font)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(place);
    l->setFont(font);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A label of the today panel: white (or the given colour) on black.
QLabel *panelLabel(QWidget *parent, const char *name, const QRect &place, const QFont &font,
                   const QColor &fore = Qt::white)
{
    QLabel *l = label(parent, name, place, font);
    l->setAutoFillBackground(true);
    setColours(l, QPalette::Window, Qt::black, fore);
    return l;
}

// The today button's picture: the project's own, or a small day sheet drawn here.
QIcon todayIcon(QSize size)
{
    if (Form2::has(QStringLiteral("BtnToday")))
        return QIcon(Form2::pixmap(QStringLiteral("BtnToday"), size));
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // For 24x24 the sheet is 19x18, its header 4.5 high and its letter's font 9 pixels. Edges at
    // half pixels let the one-pixel outline fall on whole pixels.
    const QRectF sheet(2.5, 3.5, size.width() - 5, size.height() - 6);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(sheet, 2, 2);
    p.setBrush(QColor(0xC0, 0x20, 0x20));
    p.drawRect(QRectF(sheet.left(), sheet.top(), sheet.width(), sheet.height() / 4));
    p.setPen(Qt::black);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(int(sheet.height() / 2));
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(sheet.left(), sheet.top() + sheet.height() / 4, sheet.width(), sheet.height() * 3 / 4),
               Qt::AlignCenter, QStringLiteral("J"));
    return QIcon(pm);
}

} // namespace

// The state is kept by reference, with a handle that tells the destructor whether it still exists.
// The widgets are all made before the handlers are connected and the first render() runs, since
// both use them.
FrmCalend::FrmCalend(FrmCalendState &state, QWidget *owner)
    : ToolWindow(owner, {"frmCalend", QStringLiteral("Calendrier"), 301 * 15, 196 * 15, {-1, -1}, true})
    , m_state(state)
    , m_stateLifetime(state.lifetime())
{
    m_lblDate =
        label(this, "lblDate", QRect(0, 0, 300, 24), geometry::font(QStringLiteral("Times New Roman"), 15.75, true));
    m_lblDate->setAutoFillBackground(true);
    setColours(m_lblDate, QPalette::Window, m_lblDate->palette().color(QPalette::Window), Qt::white);

    const QFont tahoma9 = geometry::font(QStringLiteral("Tahoma"), 9);
    m_chkWeek = new QCheckBox(QStringLiteral("WeekEnd"), this);
    m_chkWeek->setObjectName(QStringLiteral("chkWeek"));
    m_chkWeek->setGeometry(8, 40, 73, 13);
    m_chkFerie = new QCheckBox(QStringLiteral("Fériés"), this);
    m_chkFerie->setObjectName(QStringLiteral("chkFerie"));
    m_chkFerie->setGeometry(88, 40, 57, 13);
    for (QCheckBox *c : {m_chkWeek, m_chkFerie}) {
        c->setFont(tahoma9);
        c->setAutoFillBackground(true);
    }

    const QFont narrow = geometry::font(QStringLiteral("Arial Narrow"), 11.25);
    m_cMois = new QComboBox(this);
    m_cMois->setObjectName(QStringLiteral("cMois"));
    m_cAn = new QComboBox(this);
    m_cAn->setObjectName(QStringLiteral("cAn"));
    // The lists are filled once, here; render() only moves their current index.
    m_cMois->addItems(m_state.cMoisItems);
    m_cAn->addItems(m_state.cAnItems);
    for (QComboBox *c : {m_cMois, m_cAn}) {
        c->setEditable(false);
        c->setFont(narrow);
        c->setMaxVisibleItems(12);
    }
    // Measured after the font is set, as the hint depends on it; both lists share the one height.
    const int listHeight = m_cMois->sizeHint().height();
    m_cMois->setGeometry(144, 32, 89, listHeight);
    m_cAn->setGeometry(240, 32, 57, listHeight);

    static const char *const weekdays[7] = {"Lun", "Mar", "Mer", "Jeu", "Ven", "Sam", "Dim"};
    const QFont dayNames = geometry::font(QStringLiteral("Arial Narrow"), 11.25, false, true);
    for (int i = 0; i < 7; ++i) {
        QLabel *l = label(this, "", QRect(kCellLeft + kCellWidth * i, 62, kCellWidth, 16), dayNames);
        l->setObjectName(QStringLiteral("lblJour_%1").arg(i));
        l->setText(QLatin1String(weekdays[i]));
        setColours(l, QPalette::Window, Qt::transparent, Qt::black);
    }

    const QFont cellFont = geometry::font(QStringLiteral("Tahoma"), 11.25);
    for (int n = 0; n < calendar::kCells; ++n) {
        auto *b = new DayCell(this);
        b->setObjectName(QStringLiteral("btnJour_%1").arg(n));
        // Cell 10 is in column 3 of row 1: x = 16 + 3 * 29 = 103, y = 80 + 17 = 97.
        b->setGeometry(kCellLeft + kCellWidth * (n % 7), kCellTop + kCellHeight * (n / 7), kCellWidth, kCellHeight);
        b->setFont(cellFont);
        // A click gives a cell the focus but the Tab key does not, which keeps the whole grid out
        // of the tab order.
        b->setFocusPolicy(Qt::ClickFocus);
        connect(b, &QPushButton::clicked, this, [this, n] { dayClicked(n); });
        m_cells[n] = b;
    }

    buildTodayPanel();
    connectControls();
    // Copied beforehand, so that the first render() does not take it for a new request for focus.
    m_focus = m_state.txtDateFocus;
    render();
}

// Today's date and the clock, in a framed panel beside the month.
void FrmCalend::buildTodayPanel()
{
    // Made first, so that the panel's labels and button are stacked above it.
    auto *shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setGeometry(226, 80, 70, 105);
    shape->setFrameShape(QFrame::Box);
    shape->setLineWidth(1);
    setColours(shape, QPalette::WindowText, Qt::black);

    const QFont sans = geometry::font(QStringLiteral("MS Sans Serif"), 8.25);
    QLabel *title = panelLabel(this, "Label1", QRect(226, 80, 70, 17), sans);
    title->setText(QStringLiteral("Aujourd'hui"));

    m_today = new QToolButton(this);
    m_today->setObjectName(QStringLiteral("BtnToday"));
    m_today->setGeometry(247, 104, 30, 33);
    m_today->setToolTip(QStringLiteral("Aujourd'hui"));
    m_today->setIconSize(QSize(24, 24));
    m_today->setIcon(todayIcon(QSize(24, 24)));
    m_today->setAutoFillBackground(true);

    const QFont panelFont = geometry::font(QStringLiteral("Arial Narrow"), 12);
    m_clockLabel = panelLabel(this, "Label_horloge", QRect(226, 147, 70, 20), panelFont);
    m_timeLabel = panelLabel(this, "Label_Heure", QRect(226, 167, 70, 20), panelFont, palette::fromBgr(0x00FF00));

    m_txtDate = new QLineEdit(this);
    m_txtDate->setObjectName(QStringLiteral("txtDate"));
    // At y 208 the field lies past the 196 pixels of height given to the window, so it can hold
    // the focus without being seen.
    m_txtDate->setGeometry(8, 208, 129, 19);
}

void FrmCalend::connectControls()
{
    // clicked and activated are not emitted by setChecked() or setCurrentIndex(), so render() can
    // set these controls without calling back into the state.
    connect(m_chkWeek, &QCheckBox::clicked, this, [this](bool on) {
        m_state.chkWeek_Click(on);
        render();
    });
    connect(m_chkFerie, &QCheckBox::clicked, this, [this](bool on) {
        m_state.chkFerie_Click(on);
        render();
    });
    connect(m_cMois, &QComboBox::activated, this, [this](int i) {
        m_state.cMois_Click(i);
        render();
    });
    connect(m_cAn, &QComboBox::activated, this, [this](int i) {
        m_state.cAn_Click(i);
        render();
    });
    connect(m_today, &QToolButton::clicked, this, [this] {
        m_state.BtnToday_Click();
        render();
    });
    // The handler captures this window and must not outlive it, hence the destructor. repaint()
    // draws the time at once instead of waiting for the event loop.
    m_state.onTick = [this] {
        m_timeLabel->setText(m_state.Label_Heure);
        m_timeLabel->repaint();
    };
}

FrmCalend::~FrmCalend()
{
    // An expired handle means the state is gone, and m_state may then not be touched.
    if (!m_stateLifetime.expired())
        m_state.onTick = nullptr;
}

void FrmCalend::applyThemeColours()
{
    if (m_state.backColor.isValid()) {
        setColours(this, QPalette::Window, m_state.backColor);
        for (QWidget *w : std::initializer_list<QWidget *>{m_chkWeek, m_chkFerie, m_today}) {
            setColours(w, QPalette::Window, m_state.backColor);
            setColours(w, QPalette::Button, m_state.backColor);
        }
    }
    if (m_state.lblDateBack.isValid())
        setColours(m_lblDate, QPalette::Window, m_state.lblDateBack);
}

void FrmCalend::renderCells()
{
    for (int n = 0; n < calendar::kCells; ++n) {
        QPushButton *b = m_cells[n];
        const calendar::DayCell &c = m_state.btnJour[n];
        // The widgets themselves are the record of what is shown; their setters run only on a
        // difference, which spares repaints across the grid.
        if (b->text() != c.caption)
            b->setText(c.caption);
        if (b->toolTip() != c.toolTip)
            b->setToolTip(c.toolTip);
        if (b->palette().color(QPalette::Button) != c.back)
            setColours(b, QPalette::Button, c.back);
    }
}

void FrmCalend::render()
{
    renderCells();
    if (m_lblDate->text() != m_state.lblDate)
        m_lblDate->setText(m_state.lblDate);
    m_clockLabel->setText(m_state.Label_horloge);
    m_timeLabel->setText(m_state.Label_Heure);
    {
        const QSignalBlocker b1(m_chkWeek), b2(m_chkFerie), b3(m_cMois), b4(m_cAn);
        m_chkWeek->setChecked(m_state.chkWeek);
        m_chkFerie->setChecked(m_state.chkFerie);
        m_cMois->setCurrentIndex(m_state.cMois);
        m_cAn->setCurrentIndex(m_state.cAn);
    }
    // txtDateFocus is compared, not tested: whatever its value, a change counts as one request to
    // focus the field.
    if (m_focus != m_state.txtDateFocus) {
        m_focus = m_state.txtDateFocus;
        m_txtDate->setFocus(Qt::OtherFocusReason);
    }
    // A changed count means a new opening, even if the window is already on screen: the colours
    // are applied again and a visible window comes to the front. Otherwise the window just follows
    // the visible flag.
    if (m_openings != m_state.openings) {
        m_openings = m_state.openings;
        applyThemeColours();
        if (m_state.visible)
            showAsOpened();
    } else if (!m_state.visible && isVisible()) {
        hide();
    } else if (m_state.visible && !isVisible()) {
        showAsOpened();
    }
}

// Shown above the other windows; centred on the owner the first time.
void FrmCalend::showAsOpened()
{
    // A null owner here means no centring: either the window was placed before and stays where it
    // was left, or it has no parent.
    QWidget *owner = m_placed ? nullptr : parentWidget();
    m_placed = true;
    // A first estimate that ignores the frame, so that the correction after show() is a small one.
    if (owner)
        move(owner->frameGeometry().center() - rect().center());
    show();
    // If the owner's centre is (500, 400) and this frame's is (500, 412), the window moves up by
    // 12.
    if (owner) // the frame is known once shown
        move(pos() + owner->frameGeometry().center() - frameGeometry().center());
    raise();
    activateWindow();
}

void FrmCalend::dayClicked(int n)
{
    m_state.btnJour_Click(n);
    render();
}
