#include "ui/mainwindow.h"

#include "app/appconfig.h"
#include "app/chartarrows.h"
#include "app/documentcommands.h"
#include "app/printcommands.h"
#include "ui/captionlabel.h"
#include "ui/chartwidget.h"
#include "ui/notebox.h"
#include "pictures/form2.h"
#include "pictures/geometry.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// The pixel ratio of the screen the window is (or will be shown) on.
qreal screenRatio(const QWidget *w)
{
    const QScreen *s = w->screen();
    return s ? s->devicePixelRatio() : w->devicePixelRatioF();
}

} // namespace

MainWindow::MainWindow(Form1State &state, QWidget *parent)
    : QMainWindow(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(appconfig::applicationTitle() + QStringLiteral(" - M.I.R.V.A.N.E"));
    buildMenus();
    buildControls();
    m_state.changed = [this] { render(); };
    m_state.printing->setScreenPixelRatio(devicePixelRatioF());
    connectChartAndAbout();
    render();
}

MainWindow::~MainWindow()
{
    m_closing = true;
    m_state.changed = nullptr;
    endRecordMove();
}

void MainWindow::act(const std::function<void()> &fn)
{
    if (m_rendering || m_closing)
        return;
    fn();
    render();
}

bool MainWindow::event(QEvent *e)
{
    const bool result = QMainWindow::event(e);
    // Shown on, or moved to, a screen of another pixel ratio than the pictures were drawn for.
    if ((e->type() == QEvent::Show || e->type() == QEvent::ScreenChangeInternal)
        && property("pictureRatio").toReal() != screenRatio(this))
        render();
    return result;
}

// The record panels' controls are watched here (mainwindow_records.cpp).
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (m_fileFrame && recordPanelEvent(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    // Closing the window always asks first; on OK the program ends through the state's quit.
    bool mayClose = false;
    act([&] { mayClose = m_state.QueryUnload(); });
    if (mayClose)
        e->accept();
    else
        e->ignore();
}

void MainWindow::applyButton(QToolButton *w, const ButtonState &s)
{
    const QString key = w->property("pictureKey").toString();
    if (key != s.picture) {
        w->setIcon(s.picture.isEmpty() ? QIcon() : Form2::icon(s.picture));
        w->setProperty("pictureKey", s.picture);
    }
    if (w->toolTip() != s.toolTip)
        w->setToolTip(s.toolTip);
    w->setVisible(s.visible);
    w->setEnabled(s.enabled);
}

void MainWindow::render()
{
    if (m_rendering || m_closing)
        return;
    m_rendering = true;
    Form1State &s = m_state;

    if (centralWidget()->palette().color(QPalette::Window) != s.backColor && s.backColor.isValid()) {
        colours::set(centralWidget(), {{QPalette::Window, s.backColor}});
        centralWidget()->setAutoFillBackground(true);
    }
    m_chart->setBackground(s.Picture_KUNDALI, s.kundaliGeneration);
    for (CaptionLabel *c : m_captions)
        c->render();
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        applyButton(it.key(), *it.value());
    for (auto it = m_actionStates.cbegin(); it != m_actionStates.cend(); ++it) {
        QAction *a = it.key();
        if (!a)
            continue;
        QSignalBlocker block(a);
        if (a->isCheckable())
            a->setChecked(it.value()->checked);
        a->setEnabled(it.value()->enabled);
    }
    renderPictures();
    renderEntry();
    renderTexts();
    {
        QSignalBlocker block(m_age);
        m_age->setRange(s.HScroll_age.minimum, s.HScroll_age.maximum);
        if (!m_age->isSliderDown())
            m_age->setValue(s.HScroll_age.value);
    }
    m_messageLabel->setText(s.Label_message.caption);
    m_message->setVisible(s.frame_messageSauve);
    if (s.frame_messageSauve)
        m_message->raise();
    renderPreview();
    renderRecordPanels();

    const QString focusTo = s.focusRequest;
    s.focusRequest.clear();
    m_rendering = false;
    // Moved once the window shows the state, so that the control left runs its own handling
    // (a date field left after a single digit takes today's value).
    if (!focusTo.isEmpty())
        if (QWidget *w = findChild<QWidget *>(focusTo))
            w->setFocus(Qt::OtherFocusReason);
    syncSecondaryWindows();
    renderArrows();
    applyKeepInFront();
}

// Pictures are drawn when first shown, for the pixel ratio of the window's screen; again only
// for another picture or another ratio.
void MainWindow::renderPictures()
{
    const Form1State &s = m_state;
    const qreal ratio = screenRatio(this);
    setProperty("pictureRatio", ratio);
    auto setPicture = [ratio](QLabel *l, const QString &key) {
        if (l->property("pictureKey").toString() == key && l->property("pictureRatio").toReal() == ratio)
            return;
        l->setProperty("pictureKey", key);
        l->setProperty("pictureRatio", ratio);
        l->setPixmap(key.isEmpty() ? QPixmap() : Form2::pixmap(key, l->size(), ratio));
    };
    for (int i : {1, 2, 4, 5}) {
        const LabelState &t = s.ImageTriDeva[i];
        if (t.left >= 0)
            m_triDeva[i]->move(geometry::px(t.left), geometry::px(t.top));
        if (t.visible)
            setPicture(m_triDeva[i], i < 3 ? QStringLiteral("TriDeva_C") : QStringLiteral("TriDeva_T"));
        m_triDeva[i]->setVisible(t.visible);
    }
    setPicture(m_titleImage, s.Image_Titre);
    setPicture(m_image1, s.Image1);
    setPicture(m_image2, s.Image2);
    if (s.Image_cal_Julien.visible)
        setPicture(m_julianImage, QStringLiteral("Image_cal_Julien"));
    m_julianImage->setVisible(s.Image_cal_Julien.visible);
}

// The birth-date fields and the name boxes.
void MainWindow::renderEntry()
{
    Form1State &s = m_state;
    ComboState *combos[] = {&s.Combo_jourNaiss, &s.Combo_moisNaiss, &s.Combo_AnNaiss1, &s.Combo_AnNaiss2};
    for (int i = 0; i < 4; ++i) {
        QLineEdit *e = m_combos[i]->lineEdit();
        QSignalBlocker block(m_combos[i]);
        QSignalBlocker blockEdit(e);
        // The list's current entry follows the text, so that leaving the field (editingFinished)
        // does not make up a choice from the list.
        const int idx = m_combos[i]->findText(combos[i]->text);
        if (idx != m_combos[i]->currentIndex()) {
            const bool same = e->text() == combos[i]->text;
            const int pos = e->cursorPosition();
            m_combos[i]->setCurrentIndex(idx);
            if (same) {
                e->setText(combos[i]->text);
                e->setCursorPosition(pos);
            }
        }
        if (e->text() != combos[i]->text)
            e->setText(combos[i]->text);
    }
    auto setLine = [](QLineEdit *e, const LabelState &st) {
        if (e->text() != st.caption) {
            QSignalBlocker block(e);
            // A name set by the program (a record's) is shown whole, and may be edited at that
            // length; the limit first, or the text would be cut.
            e->setMaxLength(std::max<int>(kTypedNameLength, st.caption.size()));
            e->setText(st.caption);
            e->setCursorPosition(0); // a name wider than the box shows its start
        }
    };
    setLine(m_firstName, s.Text_prenom);
    setLine(m_lastName, s.Text_nom);
}

void MainWindow::renderTexts()
{
    const Form1State &s = m_state;
    // shown: the text last passed between the box and the state, when the box keeps it; the same
    // text again (the note the box itself gave the state) is not copied out of the box to compare.
    auto setText = [](QPlainTextEdit *e, const LabelState &st, QString *shown = nullptr) {
        const bool same = shown && st.caption.constData() == shown->constData() && st.caption.size() == shown->size();
        if (!same) {
            QString t = st.caption;
            t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            if (e->toPlainText() != t) {
                QSignalBlocker block(e);
                if (auto *note = qobject_cast<NoteBox *>(e))
                    note->setNoteText(t);
                else
                    e->setPlainText(t);
            }
        }
        if (shown)
            *shown = st.caption;
        if (st.back.isValid() && st.back.alpha() > 0 && e->palette().color(QPalette::Base) != st.back)
            colours::set(e, {{QPalette::Base, st.back}});
    };
    setText(m_note, s.Text_Note, &m_noteCaption);
    setText(m_zodiacText, s.Text_zodiac);
    setText(m_weekdayText, s.Text_jourdeSemaine);
    if (s.Text_definition_palais.visible && m_definitionFont) {
        m_definition->setFont(*m_definitionFont);
        m_definitionFont.reset();
    }
    setText(m_definition, s.Text_definition_palais);
    m_definition->setVisible(s.Text_definition_palais.visible);
}
