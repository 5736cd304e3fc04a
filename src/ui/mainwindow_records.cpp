/*
 * Shows the file-list panel, the link panel and the photograph from m_state, and turns the user's
 * input into calls on its filePanel, linkPanel and records objects, nearly all passed through
 * act(). buildRecordPanels must run first, because it makes the two frames that the later widgets
 * are placed in. renderRecordPanels then copies state to widgets, building a panel's contents when
 * its frame flag is first true. A record move starts from a key press in the file list. From then
 * on a filter on the whole application decides how the move ends, and endRecordMove takes the
 * filter and the special pointer away again.
 */
#include "ui/mainwindow.h"

#include "app/filepanel.h"
#include "app/linkpanel.h"
#include "app/recordcommands.h"
#include "pictures/form2.h"
#include "pictures/geometry.h"
#include "chart/palette.h"
#include "ui/chartwidget.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QToolButton>

// The consultant's records in the main window: the file-list panel (records and photographs),
// the link panel, the photograph box, and the move of a record by CTRL.

namespace {

QColor bgr(quint32 v)
{
    return palette::fromBgr(v);
}

// Walks up the parent chain starting with the object itself, so a widget counts as within itself.
// A null object or a null ancestor gives false.
bool within(const QObject *o, const QWidget *ancestor)
{
    for (; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

// Sees every event of the application while a record is being moved.
class MoveFilter : public QObject
{
public:
    // Must be set before the filter is installed, since calling an empty std::function throws. Its
    // result is the filter's answer: true stops the event from reaching the watched object.
    std::function<bool(QObject *, QEvent *)> fn;
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override { return fn(watched, event); }
};

bool isEnter(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

// Fills a list again when its state was refilled, then shows the state's selection.
void renderList(QListWidget *w, const ListBoxState &s, int &generation)
{
    // clear() and setCurrentRow() would otherwise emit currentRowChanged, which the panels treat
    // as a click by the user. The block ends when the function returns.
    QSignalBlocker block(w);
    // The caller's counter tells which filling the widget shows. The texts themselves are not
    // compared, so a changed s.List appears only once its generation has changed too.
    if (generation != s.generation) {
        generation = s.generation;
        w->clear();
        w->addItems(s.List);
        // An entry becomes current only when the practitioner selects one: marking "none" as set
        // keeps the view from making the first row current when it next takes the focus.
        w->setCurrentIndex(QModelIndex());
    }
    // Checked on every call, not just after a refill, because the selection can change while the
    // entries stay the same. After a refill the current row is -1, so an index of 2 is set again
    // here.
    if (w->currentRow() != s.ListIndex) {
        w->setCurrentRow(s.ListIndex);
        if (s.ListIndex < 0)
            w->clearSelection();
    }
    if (w->toolTip() != s.toolTip)
        w->setToolTip(s.toolTip);
}

void renderLine(QLineEdit *e, const LabelState &s)
{
    // setText() moves the text cursor to the end, so an unchanged text is left alone. Otherwise a
    // render in the middle of typing would make the cursor jump.
    if (e->text() != s.caption) {
        QSignalBlocker block(e);
        e->setText(s.caption);
    }
}

} // namespace

// m_photo must already exist when this runs. Both frames get the same rectangle, so they cover the
// same place when shown.
void MainWindow::buildRecordPanels(QWidget *central)
{
    // The panels' frames hold their places over the notes from the start; what they show is made
    // when a panel is first opened.
    m_fileFrame = new QFrame(central);
    m_fileFrame->setObjectName(QStringLiteral("Frame_FileFichier"));
    m_fileFrame->setGeometry(geometry::rect(2040, 3960, 2655, 3735));
    setColors(m_fileFrame, Qt::black, bgr(0xFFC0C0), true);
    m_fileFrame->hide();

    m_linkFrame = new QFrame(central);
    m_linkFrame->setObjectName(QStringLiteral("Frame_Internet"));
    m_linkFrame->setGeometry(geometry::rect(2040, 3960, 2655, 3735));
    setColors(m_linkFrame, Qt::black, bgr(0xC0FFC0), true);
    m_linkFrame->hide();

    // Without tracking, a widget gets move events only while a mouse button is held, and
    // Picture_PHOTO_MouseMove would miss plain hovering.
    m_photo->setMouseTracking(true);
    m_photo->installEventFilter(this);
}

// Called once, while m_fileList is still null; the widgets are then kept for as long as the frame
// lives.
void MainWindow::buildFilePanel()
{
    Form1State &s = m_state;
    m_fileList = new QListWidget(m_fileFrame);
    m_fileList->setObjectName(QStringLiteral("File_Fichier"));
    m_fileList->setGeometry(geometry::rect(0, 0, 2655, 3345));
    m_fileList->setUniformItemSizes(true);
    m_fileList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_fileList->viewport()->setCursor(Form2::cursor());
    m_fileList->viewport()->setMouseTracking(true);
    // Two filters are needed: key presses arrive at the list itself, mouse moves at its viewport.
    // recordPanelEvent tests for each separately.
    m_fileList->installEventFilter(this);
    m_fileList->viewport()->installEventFilter(this);
    connect(m_fileList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row changes made while m_rendering is set come from the state itself and must not go
        // back to it as clicks.
        if (!m_rendering)
            act([this, row] { m_state.filePanel->File_Fichier_Click(row); });
    });
    connect(m_fileList, &QListWidget::itemDoubleClicked, this,
            [this] { act([this] { m_state.filePanel->File_Fichier_DblClick(); }); });

    m_search = new QLineEdit(m_fileFrame);
    m_search->setObjectName(QStringLiteral("Text_Cherche"));
    m_search->setGeometry(geometry::rect(0, 3360, 2175, 345));
    m_search->setFont(geometry::font(QStringLiteral("Arial Narrow"), 14.25));
    m_search->setToolTip(s.filePanel->Text_Cherche.toolTip);
    setColors(m_search, Qt::black, bgr(0xC0FFC0), true);
    // textEdited is emitted for the user's edits and not for setText(), so a text written by
    // renderLine does not start another search.
    connect(m_search, &QLineEdit::textEdited, this,
            [this](const QString &t) { act([this, t] { m_state.filePanel->Text_Cherche_Change(t); }); });
    connect(m_search, &QLineEdit::returnPressed, this,
            [this] { act([this] { m_state.filePanel->File_Fichier_DblClick(); }); });

    CaptionLabel *count = makeCaption(QStringLiteral("Label_Nbr_Fiche"), geometry::rect(2160, 3360, 495, 345),
                                      geometry::font(QStringLiteral("Arial Narrow"), 12, false, true), m_fileFrame,
                                      s.filePanel->Label_Nbr_Fiche);
    // A count of five digits or more is shown whole in a smaller font, as the nakshatra's name.
    count->setProperty("fitFont", count->font());
    count->render();
    m_count = count;
    // The token of a record being moved: never seen, the pointer shows its picture instead.
    makeLabel(QStringLiteral("Label_deplace"), geometry::rect(0, 0, 375, 255), font(), m_fileFrame)->hide();
}

void MainWindow::buildLinkPanel()
{
    Form1State &s = m_state;
    m_links = new QListWidget(m_linkFrame);
    m_links->setObjectName(QStringLiteral("List_Internet"));
    m_links->setGeometry(geometry::rect(0, 0, 2680, 3375));
    m_links->setFont(geometry::font(QStringLiteral("Arial"), 11.25));
    m_links->viewport()->setCursor(Form2::cursor());
    setColors(m_links, Qt::white, bgr(0x800000), true);
    connect(m_links, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_rendering)
            act([this, row] { m_state.linkPanel->List_Internet_Click(row); });
    });
    connect(m_links, &QListWidget::itemDoubleClicked, this,
            [this] { act([this] { m_state.linkPanel->List_Internet_DblClick(); }); });
    m_newUrl = new QLineEdit(m_linkFrame);
    m_newUrl->setObjectName(QStringLiteral("Text_New_URL"));
    m_newUrl->setGeometry(geometry::rect(0, 3360, 2535, 375));
    m_newUrl->setFont(geometry::font(QStringLiteral("Arial Narrow"), 14.25));
    m_newUrl->setToolTip(s.linkPanel->Text_New_URL.toolTip);
    // The filter lets recordPanelEvent see each key before the box does, so that it can save on
    // Enter or refuse a character.
    m_newUrl->installEventFilter(this);
    // Keeps the caption equal to what was typed. If it lagged behind, renderLine would find a
    // difference and put the old text back.
    connect(m_newUrl, &QLineEdit::textEdited, this,
            [this](const QString &t) { act([this, t] { m_state.linkPanel->Text_New_URL.caption = t; }); });
}

// Each panel is built if needed, then filled, and only then shown, so it never appears with old
// contents. Once built, a panel is also kept up to date while hidden.
void MainWindow::renderRecordPanels()
{
    const Form1State &s = m_state;
    // The key alone is not enough: a new photograph can arrive under the same key, and then just
    // the generation differs.
    if (m_photoKey != s.records->Picture_PHOTO || m_photoGeneration != s.records->photoGeneration()) {
        m_photoKey = s.records->Picture_PHOTO;
        m_photoGeneration = s.records->photoGeneration();
        if (Form2::has(s.records->Picture_PHOTO))
            m_photo->setPixmap(Form2::pixmap(s.records->Picture_PHOTO, m_photo->size()));
        else
            m_photo->setPixmap(QPixmap::fromImage(s.records->photoImage()));
    }
    if (m_photo->toolTip() != s.records->photoToolTip())
        m_photo->setToolTip(s.records->photoToolTip());

    if (s.filePanel->Frame_FileFichier && !m_fileList)
        buildFilePanel();
    if (m_fileList) {
        const FileListBoxState &list = s.filePanel->File_Fichier;
        const QPalette pal = m_fileList->palette();
        if (pal.color(QPalette::Base) != list.back || pal.color(QPalette::Text) != list.fore)
            setColors(m_fileList, list.fore, list.back, true);
        renderList(m_fileList, list, m_fileGeneration);
        // Runs on every render, but the default scroll hint moves the view only if the selected
        // entry is out of sight.
        if (list.ListIndex >= 0)
            m_fileList->scrollToItem(m_fileList->item(list.ListIndex));
        renderLine(m_search, s.filePanel->Text_Cherche);
    }
    m_fileFrame->setVisible(s.filePanel->Frame_FileFichier);

    if (s.linkPanel->Frame_Internet && !m_links)
        buildLinkPanel();
    if (m_links) {
        renderList(m_links, s.linkPanel->List_Internet, m_linkGeneration);
        renderLine(m_newUrl, s.linkPanel->Text_New_URL);
    }
    m_linkFrame->setVisible(s.linkPanel->Frame_Internet);
}

// Returning true means the event is dealt with and the widget must not see it; false lets the
// widget handle it as usual.
bool MainWindow::recordPanelEvent(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (m_fileList && watched == m_fileList && type == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (isEnter(k)) {
            act([this] { m_state.filePanel->File_Fichier_DblClick(); });
            return true;
        }
        if (k->key() == Qt::Key_Control || k->key() == Qt::Key_Delete) {
            // The file panel decides whether the key starts a move, so recordMoving() is asked
            // only after the key has been passed on.
            act([this, k] { m_state.filePanel->File_Fichier_KeyDown(k->key()); });
            if (m_state.filePanel->recordMoving()) {
                startRecordMove();
            }
            return true;
        }
        return false;
    }
    if (m_fileList && watched == m_fileList->viewport() && type == QEvent::MouseMove) {
        // The panel is given the pixel position times 15: a pointer at (10, 4) is reported as
        // (150, 60).
        const QPointF p = static_cast<QMouseEvent *>(event)->position() * 15.0;
        m_state.filePanel->File_Fichier_MouseMove(p.x(), p.y());
        return false;
    }
    if (m_newUrl && watched == m_newUrl && type == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (isEnter(k)) {
            act([this] { m_state.linkPanel->Sauve_URL(); });
            return true;
        }
        // Every key that types, erasing ones included; Tab only leaves the box.
        if (!k->text().isEmpty() && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) {
            // The lambda writes this local by reference and it is read straight afterwards, so
            // act() must run the call before it returns. A refused key gives true here, which
            // keeps the character out of the box.
            bool accepted = true;
            act([&] { accepted = m_state.linkPanel->Text_New_URL_KeyPress(k->text()[0]); });
            return !accepted;
        }
        return false;
    }
    if (watched == m_photo) {
        if (type == QEvent::MouseButtonDblClick) {
            act([this] { m_state.records->Picture_PHOTO_DblClick(); });
            return true;
        }
        if (type == QEvent::MouseMove)
            act([this] { m_state.records->Picture_PHOTO_MouseMove(); });
    }
    return false;
}

void MainWindow::startRecordMove()
{
    if (m_moveFilter)
        return; // CTRL again during a move: the move under way goes on
    auto *filter = new MoveFilter(this);
    filter->fn = [this](QObject *watched, QEvent *event) { return recordMoveEvent(watched, event); };
    m_moveFilter = filter;
    // Installed on the application because the pointer leaves the file list during a move, and the
    // events then go to other widgets.
    qApp->installEventFilter(filter);
    // Override pointers are stacked, so this one needs exactly one restoreOverrideCursor(), made
    // in endRecordMove. The early return above prevents a second push.
    QApplication::setOverrideCursor(QCursor(Form2::pixmap(QStringLiteral("Image_Deplace"))));
    // The photo button keeps the standard pointer from the first move on.
    findChild<QToolButton *>(QStringLiteral("Bouton_Image"))->setCursor(Qt::ArrowCursor);
}

bool MainWindow::recordMoveEvent(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    auto *target = qobject_cast<QWidget *>(watched);
    // Mouse events also pass through objects that are not widgets, such as the native window.
    // Those are let through, so that the move is judged on the widget under the pointer.
    if (!target || (type != QEvent::MouseMove && type != QEvent::MouseButtonPress))
        return false;
    // Over the chart or the photo button the move is called off at once.
    const QWidget *photoButton = findChild<QToolButton *>(QStringLiteral("Bouton_Image"));
    if (type == QEvent::MouseMove) {
        if (within(target, m_chart) || within(target, photoButton)) {
            act([this] { m_state.filePanel->cancelRecordMove(); });
            endRecordMove();
        }
        return false;
    }
    // The click drops the record on the control under the pointer.
    const QString name = target->objectName();
    // The name compared is that of the widget hit, without looking at its parents. A click on
    // anything else calls the move off.
    if (name == QLatin1String("Charge_1") || name == QLatin1String("Charge_2"))
        act([this] { m_state.filePanel->Charge_DragDrop(); });
    else
        act([this] { m_state.filePanel->cancelRecordMove(); });
    endRecordMove();
    // The press is swallowed, so the control under the pointer does not also react to it as an
    // ordinary click.
    return true;
}

void MainWindow::endRecordMove()
{
    // Makes a call without a move under way harmless, and keeps the pointer from being restored
    // twice.
    if (!m_moveFilter)
        return;
    qApp->removeEventFilter(m_moveFilter);
    // This can run from inside the filter's own fn, so the object must outlive the current call;
    // deleting it directly would destroy the function being executed.
    m_moveFilter->deleteLater();
    m_moveFilter = nullptr;
    QApplication::restoreOverrideCursor();
}
