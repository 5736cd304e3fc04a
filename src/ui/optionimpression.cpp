/*
 * Builds the print options window from fixed design coordinates and keeps it a plain view of
 * OptionImpressionState. The constructor creates the controls once, then render() copies the state
 * into them and finally sets the window's visibility. User actions leave only as signals, and the
 * window changes no state itself. Since render() also moves the scroll bar and the ticks, it
 * blocks their signals so that its own writes do not come back as user actions.
 */
#include "ui/optionimpression.h"

#include "app/optionimpressionstate.h"
#include "pictures/form2.h"
#include "pictures/geometry.h"
#include "ui/colours.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// Sets the text colour through the palette, and the background only when one is given. An invalid
// or fully transparent back colour leaves the background as it is.
void setColours(QWidget *w, const QColor &fore, const QColor &back)
{
    if (back.isValid() && back.alpha() > 0) {
        w->setAutoFillBackground(true);
        colours::set(w, {{QPalette::WindowText, fore}, {QPalette::Window, back}});
    } else {
        colours::set(w, {{QPalette::WindowText, fore}});
    }
}

// Writes only what differs from the label's present look, so repeated renders cause no needless
// repaints.
void showLabel(QLabel *w, const LabelState &s)
{
    if (w->text() != s.caption)
        w->setText(s.caption);
    if (w->toolTip() != s.toolTip)
        w->setToolTip(s.toolTip);
    // The background is compared only for an opaque label. A transparent one shows its parent's,
    // and a difference there must not trigger a palette change at each render.
    if (w->palette().color(QPalette::WindowText) != s.fore
        || (s.opaque && w->palette().color(QPalette::Window) != s.back))
        setColours(w, s.fore, s.opaque ? s.back : QColor());
}

} // namespace

// The place {-1, -1} means none: the main window positions this window before its first showing.
// The final true asks for a filled background, in the palette's colour until render() sets the
// state's.
OptionImpression::OptionImpression(QWidget *owner)
    : ToolWindow(owner, {"Option_impression", QStringLiteral("Option Impression"), 3300, 2895, {-1, -1}, true})
{
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("Label_option_impression"));
    m_title->setGeometry(geometry::rect(0, 0, 3375, 495));
    m_title->setFont(geometry::font(QStringLiteral("MS Sans Serif"), 13.5));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFrameShape(QFrame::Box);

    const QFont arial12 = geometry::font(QStringLiteral("Arial"), 12);
    // Index order is not left-to-right order: label 2 sits in the middle, at 1540, between label 0
    // at 240 and label 1 at 2280. The indexes must match Label_age in the state.
    const QRect ages[3] = {geometry::rect(240, 540, 855, 255), geometry::rect(2280, 540, 975, 255),
                           geometry::rect(1540, 540, 380, 255)};
    for (int i = 0; i < 3; ++i) {
        m_age[i] = new QLabel(this);
        m_age[i]->setObjectName(QStringLiteral("Label_age_%1").arg(i));
        m_age[i]->setGeometry(ages[i]);
        m_age[i]->setFont(i == 2 ? geometry::font(QStringLiteral("Arial"), 12, true) : arial12);
        m_age[i]->setAlignment(Qt::AlignCenter);
    }
    for (const auto &[name, r] : {std::pair{"Image2", geometry::rect(1160, 600, 105, 195)},
                                  std::pair{"Image3", geometry::rect(2160, 600, 105, 195)}}) {
        auto *deco = new QLabel(this);
        deco->setObjectName(QLatin1String(name));
        deco->setGeometry(r);
        deco->setPixmap(Form2::pixmap(QStringLiteral("Option_deco"), r.size()));
    }
    const QFont narrow12 = geometry::font(QStringLiteral("Arial Narrow"), 12);
    const QRect yearRects[2] = {geometry::rect(120, 840, 975, 255), geometry::rect(2280, 840, 975, 240)};
    for (int i = 0; i < 2; ++i) {
        m_yearLabels[i] = new QLabel(this);
        m_yearLabels[i]->setObjectName(QStringLiteral("Label_afficheAnnee_%1").arg(i));
        m_yearLabels[i]->setGeometry(yearRects[i]);
        m_yearLabels[i]->setFont(narrow12);
        m_yearLabels[i]->setAlignment(i == 0 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }

    m_resetButton = new QToolButton(this);
    m_resetButton->setObjectName(QStringLiteral("Btn_remise1"));
    m_resetButton->setGeometry(geometry::rect(240, 1200, 200, 280));
    m_resetButton->setIcon(Form2::icon(QStringLiteral("Btn_remise")));
    m_resetButton->setIconSize(m_resetButton->size() - QSize(2, 2));
    m_resetButton->setToolTip(QStringLiteral("Revient à l'âge."));
    m_resetButton->setFocusPolicy(Qt::StrongFocus); // takes the focus when clicked
    // The filter, here and on the scroll bar, lets eventFilter() see these two controls take the
    // focus.
    m_resetButton->installEventFilter(this);
    connect(m_resetButton, &QToolButton::clicked, this, &OptionImpression::resetClicked);

    m_scroll = new QScrollBar(Qt::Horizontal, this);
    m_scroll->setObjectName(QStringLiteral("HScroll_annee"));
    m_scroll->setGeometry(geometry::rect(480, 1200, 2520, 280));
    // Starting limits only; render() replaces them with the state's. Connecting valueChanged
    // afterwards keeps this set-up from being reported.
    m_scroll->setRange(1, 350);
    // A click in the trough moves one year, the same as an arrow.
    m_scroll->setPageStep(1);
    m_scroll->setFocusPolicy(Qt::StrongFocus);
    m_scroll->installEventFilter(this);
    connect(m_scroll, &QScrollBar::valueChanged, this, &OptionImpression::scrollMoved);

    buildBoxes();
}

// The ticks of what the sheet prints, and the print button.
void OptionImpression::buildBoxes()
{
    struct Box
    {
        const char *caption, *toolTip;
        QRect r;
    };
    // The position in this table is the box number used everywhere: in boxName(), in boxClicked
    // and in the state's checks. Reordering the rows would tie captions to the wrong choices.
    const Box boxes[6] = {
        {"G.Cycle", "Imprimez le Grand Cycle.", geometry::rect(0, 1680, 960, 300)},
        {"Photo", "Imprimez la photo.", geometry::rect(1080, 1680, 780, 300)},
        {"Période", "Imprimez les périodes.", geometry::rect(2040, 1680, 975, 300)},
        {"S.Mois", "Imprimez le Ségneur du Mois.", geometry::rect(0, 2040, 960, 300)},
        {"Note", "Imprimez vos notes.", geometry::rect(1080, 2040, 735, 300)},
        {"P. du destin", "Imprimez le palais du destin.", geometry::rect(2040, 2040, 1260, 300)},
    };
    const QFont narrow1125 = geometry::font(QStringLiteral("Arial Narrow"), 11.25);
    for (int i = 0; i < 6; ++i) {
        auto *c = new QCheckBox(QString::fromUtf8(boxes[i].caption), this);
        c->setObjectName(QLatin1String(OptionImpressionState::boxName(i)));
        c->setToolTip(QString::fromUtf8(boxes[i].toolTip));
        c->setGeometry(boxes[i].r);
        c->setFont(narrow1125);
        c->setChecked(true);
        c->setBackgroundRole(QPalette::Window); // a button fills with its button colour otherwise
        // clicked, unlike toggled, is not emitted by setChecked(), so only the user's own clicks
        // are reported.
        connect(c, &QCheckBox::clicked, this, [this, i](bool ticked) { emit boxClicked(i, ticked); });
        m_boxes[i] = c;
    }

    m_print = new QToolButton(this);
    m_print->setObjectName(QStringLiteral("Image_Impression"));
    m_print->setGeometry(geometry::rect(1320, 2400, 480, 480));
    m_print->setIcon(Form2::icon(QStringLiteral("Image_Impression")));
    m_print->setIconSize(m_print->size());
    m_print->setAutoRaise(true);
    m_print->setToolTip(QStringLiteral("Imprimez votre Kundali avec vos choix."));
    connect(m_print, &QToolButton::clicked, this, &OptionImpression::printClicked);
}

// Can be called at any time and repeatedly; the state wins over what the controls show, except for
// a slider being dragged.
void OptionImpression::render(const OptionImpressionState &s)
{
    if (palette().color(QPalette::Window) != s.backColor) {
        setColours(this, Qt::black, s.backColor);
        // The boxes carry their own palette and fill, so they need the new colour as well as the
        // window.
        for (QCheckBox *c : m_boxes)
            setColours(c, Qt::black, s.backColor);
    }
    showLabel(m_title, s.Label_option_impression);
    for (int i = 0; i < 3; ++i)
        showLabel(m_age[i], s.Label_age[size_t(i)]);
    for (int i = 0; i < 2; ++i)
        showLabel(m_yearLabels[i], s.Label_afficheAnnee[size_t(i)]);
    {
        // Narrowing the range can itself change the value: 90 under a new maximum of 80 becomes
        // 80. Unblocked, that would reach the state as a scroll by the user.
        const QSignalBlocker block(m_scroll);
        m_scroll->setRange(s.HScroll_annee.minimum, s.HScroll_annee.maximum);
        // While the user holds the slider its position is left alone, or a render during the drag
        // would pull it from under the mouse.
        if (!m_scroll->isSliderDown())
            m_scroll->setValue(s.HScroll_annee.value);
    }
    for (int i = 0; i < 6; ++i) {
        const QSignalBlocker block(m_boxes[i]);
        m_boxes[i]->setChecked(s.checks[size_t(i)]);
    }
    // Last, so that the window appears with its contents already up to date.
    if (isVisible() != s.visible)
        setVisible(s.visible);
}

void OptionImpression::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The background picture goes first, because the separators are drawn over it.
    p.drawPixmap(0, 0, Form2::pixmap(QStringLiteral("Option_fond"), size()));
    // Etched separators: a dark line with a white one beside it.
    const auto etched = [&](QRect dark, QPoint offset) {
        p.fillRect(dark, QColor(0x40, 0x40, 0x40));
        p.fillRect(dark.translated(offset), Qt::white);
    };
    const int w = width();
    etched(QRect(0, geometry::px(1560), w, 1), QPoint(0, 1));
    etched(QRect(0, geometry::px(2390), w, 1), QPoint(0, 1));
    // The vertical lines run between the two horizontal ones and, at 1000 and 1920, divide the
    // tick boxes into three columns of two.
    const int top = geometry::px(1570), bottom = geometry::px(2390);
    etched(QRect(geometry::px(1000), top, 1, bottom - top), QPoint(1, 0));
    etched(QRect(geometry::px(1920), top, 1, bottom - top), QPoint(1, 0));
}

bool OptionImpression::eventFilter(QObject *watched, QEvent *event)
{
    // Only a focus the practitioner gives counts: a click, Tab, a shortcut. The window's
    // opening and activation hand the focus back to a control without that meaning.
    if ((watched == m_scroll || watched == m_resetButton) && event->type() == QEvent::FocusIn) {
        // The cast is valid because a FocusIn event is a QFocusEvent.
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        if (why == Qt::MouseFocusReason || why == Qt::TabFocusReason || why == Qt::BacktabFocusReason
            || why == Qt::ShortcutFocusReason)
            emit yearRangeFocused();
    }
    // The event is passed on, not consumed, so the control still takes the focus normally after
    // the signal.
    return QWidget::eventFilter(watched, event);
}
