#include "ui/affichecycle.h"

#include "chart/palette.h"
#include "pictures/geometry.h"
#include "app/affichecyclestate.h"

#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QListWidget>

AfficheCycle::AfficheCycle(QWidget *owner)
    // The size less the frame, once it is known.
    : ToolWindow(owner, {"Affiche_cycle", QString(), 2805, 7890, {15195, 2850}, true, palette::fromBgr(0xFCCEE0)},
                 kToolWindowFlags, CloseBox::Stays)
{
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List_periode"));
    m_list->setGeometry(rect()); // the list fills the window
    m_list->setFont(geometry::font(QStringLiteral("Arial Narrow"), 12));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);
    // A line a few pixels too long is cut at the edge, never shortened with an ellipsis that
    // would hide its palace number.
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void AfficheCycle::sync(const AfficheCycleState &s)
{
    if (windowTitle() != s.caption)
        setWindowTitle(s.caption);
    bool refill = m_shown != s.List_periode;
    if (refill) {
        m_list->clear();
        m_list->addItems(s.List_periode);
        m_shown = s.List_periode;
    }
    // The state's selection is shown after each fill and each showing; in between the
    // practitioner may move it in the list.
    const bool showing = s.visible && !isVisible();
    if (refill || showing || m_shownIndex != s.selectedPeriod) {
        m_shownIndex = s.selectedPeriod;
        const int row = m_shownIndex;
        if (row >= 0 && row < m_list->count()) {
            m_list->setCurrentRow(row);
            m_list->scrollToItem(m_list->item(row));
        } else {
            // no line selected, and none that looks so (no current line either)
            m_list->clearSelection();
            m_list->selectionModel()->clearCurrentIndex();
        }
    }
    if (isVisible() != s.visible)
        setVisible(s.visible);
}

void AfficheCycle::fitOutside()
{
    const QSize outside(geometry::px(2805), geometry::px(7890));
    const QSize frame = frameGeometry().size() - size();
    const QSize client = outside - frame;
    if (client != size() && client.isValid())
        setFixedSize(client);
}

void AfficheCycle::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    fitOutside();
}

void AfficheCycle::moveEvent(QMoveEvent *e)
{
    QWidget::moveEvent(e);
    fitOutside(); // the window manager's frame is known once it has placed the window
}

void AfficheCycle::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    m_list->setGeometry(rect());
}
