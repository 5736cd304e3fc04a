/*
 * Keeps a label in step with a state object that it refers to but does not own, so the state must
 * outlive the label. render() compares that state with the copy kept from the last pass and calls
 * the setters whose values differ; with no copy yet, it goes through them all. Mouse presses
 * travel the other way, as signals, according to the kind of click chosen at construction.
 */
#include "ui/captionlabel.h"

#include "pictures/geometry.h"
#include "ui/colours.h"

#include <QEvent>

void setUpLabel(QLabel *l, const QString &name, const QRect &r, const QFont &f, Qt::Alignment align)
{
    l->setObjectName(name);
    l->setGeometry(r);
    l->setFont(f);
    l->setAlignment(align);
    l->setWordWrap(false);
}

CaptionLabel::CaptionLabel(const LabelState &state, QWidget *parent, Takes takes)
    : QLabel(parent)
    , m_state(state)
    , m_takes(takes)
{}

bool CaptionLabel::event(QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress && m_takes == Takes::Clicks) {
        emit clicked();
        return true;
    }
    if (e->type() == QEvent::MouseButtonDblClick && m_takes == Takes::DoubleClicks) {
        emit doubleClicked();
        return true;
    }
    return QLabel::event(e);
}

void CaptionLabel::render()
{
    const LabelState &s = m_state;
    const LabelState *last = m_applied ? &*m_applied : nullptr;
    if (!last || last->caption != s.caption)
        setText(s.caption);
    if (!last || last->toolTip != s.toolTip)
        setToolTip(s.toolTip);
    if (!last || last->fore != s.fore || last->back != s.back || last->opaque != s.opaque)
        colours::setForeBack(this, s.fore, s.back, s.opaque);
    if (!last || last->framed != s.framed)
        setFrameShape(s.framed ? QFrame::Box : QFrame::NoFrame);
    if (!last || last->bold != s.bold || last->fontSize != s.fontSize) {
        QFont f = font();
        f.setBold(s.bold);
        // Zero or less keeps the point size the label already has.
        if (s.fontSize > 0)
            f.setPointSizeF(s.fontSize);
        setFont(f);
    }
    // The dynamic property fitFont holds the font to start from when the caption must fit the
    // width. The frame is set earlier because contentsRect() excludes it; 100 pixels inside leave
    // room for 98.
    if (const QVariant fit = property("fitFont");
        fit.isValid() && (!last || last->caption != s.caption || last->bold != s.bold)) {
        QFont f = fit.value<QFont>();
        f.setBold(s.bold);
        const int room = contentsRect().width() - 2;
        // The probe alters f as it measures, so the chosen size has to be written back.
        f.setPointSizeF(geometry::fittedFontSize(f.pointSizeF(), 6, [&](double size) {
            f.setPointSizeF(size);
            return QFontMetrics(f).horizontalAdvance(s.caption) <= room;
        }));
        setFont(f);
    }
    // A negative coordinate leaves the label where it is.
    if (!last || last->left != s.left || last->top != s.top)
        if (s.left >= 0 && s.top >= 0)
            move(geometry::px(s.left), geometry::px(s.top));
    if (!last || last->visible != s.visible)
        setVisible(s.visible);
    m_applied = s;
}
