#include "ui/affichecycle.h"

#include "chart/palette.h"
#include "pictures/geometry.h"
#include "ui/mainwindow.h"

#include <QCloseEvent>
#include <QListWidget>

AfficheCycle::AfficheCycle(MainWindow &main)
    : QWidget(&main, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint)
    , m_main(main)
{
    setObjectName(QStringLiteral("Affiche_cycle"));
    setFixedSize(geometry::px(2775), geometry::px(7860));
    move(geometry::px(15195), geometry::px(2850));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, palette::fromBgr(0xFCCEE0));
    setPalette(pal);
    setAutoFillBackground(true);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List_periode"));
    m_list->setGeometry(geometry::rect(0, 0, 2775, 7860));
    m_list->setFont(geometry::font(QStringLiteral("Arial Narrow"), 12));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);
}

void AfficheCycle::sync()
{
    const Form1State &s = m_main.state();
    if (windowTitle() != s.Affiche_cycle_caption)
        setWindowTitle(s.Affiche_cycle_caption);
    bool refill = m_shown != s.List_periode;
    if (refill) {
        m_list->clear();
        m_list->addItems(s.List_periode);
        m_shown = s.List_periode;
    }
    // The state's selection is shown after each fill and each showing; in between the
    // practitioner may move it in the list.
    const bool showing = s.Affiche_cycle.visible && !isVisible();
    if (refill || showing || m_shownIndex != s.List_periode_index) {
        m_shownIndex = s.List_periode_index;
        const int row = m_shownIndex;
        if (row >= 0 && row < m_list->count()) {
            m_list->setCurrentRow(row);
            m_list->scrollToItem(m_list->item(row));
        } else {
            m_list->setCurrentRow(-1);
            m_list->clearSelection();
        }
    }
    if (isVisible() != s.Affiche_cycle.visible)
        setVisible(s.Affiche_cycle.visible);
}

void AfficheCycle::closeEvent(QCloseEvent *e)
{
    // The close box unloads the window; the next menu click loads and fills it again.
    e->ignore();
    m_main.act([this] { m_main.state().unloadAfficheCycle(); });
}
