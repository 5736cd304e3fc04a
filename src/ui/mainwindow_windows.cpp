/*
 * Runs the main window's side of its secondary windows: each sync function hands followState a
 * state object, a maker that builds and connects the widget, and a renderer that copies state into
 * it. Control goes round in a loop: a widget's signal is wrapped in act(), which gets a call on
 * m_state, and a later sync shows the result. Handlers look the state up again when they fire,
 * because it can be unloaded before its widget is deleted. Chart arrows, the print preview and the
 * keep-in-front flag are applied separately, each remembering what it last applied so that
 * repeated renders cost little.
 */
#include "ui/mainwindow.h"

#include "app/affichecyclestate.h"
#include "app/chartarrows.h"
#include "app/choixagestate.h"
#include "app/flechestate.h"
#include "app/frmcalendstate.h"
#include "app/frmseigneurjourstate.h"
#include "app/optionimpressionstate.h"
#include "app/palaisdudestinstate.h"
#include "app/printcommands.h"
#include "app/windowcommands.h"
#include "chart/arrows.h"
#include "ui/affichecycle.h"
#include "ui/aproposdialog.h"
#include "ui/chartwidget.h"
#include "ui/choixage.h"
#include "ui/flechewindow.h"
#include "ui/frmcalend.h"
#include "ui/frmseigneurjour.h"
#include "ui/optionimpression.h"
#include "ui/palaisdudestin.h"
#include "ui/secondarywindow.h"
#include "pictures/geometry.h"

#include <QAction>
#include <QLabel>
#include <QPainter>

// The main window's secondary windows, the arrows on its chart and the keep-in-front setting.

void MainWindow::connectChartAndAbout()
{
    connect(m_chart, &ChartWidget::pressed, this, [this](QPointF t, Qt::MouseButton b) {
        act([this, t, b] { m_state.arrows->Picture_KUNDALI_MouseDown(b, t.x(), t.y()); });
    });
    connect(m_chart, &ChartWidget::moved, this, [this](QPointF t, Qt::MouseButtons b) {
        // Tested before act(), so plain mouse travel over the chart does no state work. Press and
        // release have no such test and reach the state in both cases.
        if (!m_state.arrows->arrowOptionsVisible())
            return; // nothing happens while the options window is hidden
        act([this, t, b] { m_state.arrows->Picture_KUNDALI_MouseMove(b, t.x(), t.y()); });
    });
    connect(m_chart, &ChartWidget::released, this, [this](QPointF t, Qt::MouseButton b) {
        act([this, t, b] { m_state.arrows->Picture_KUNDALI_MouseUp(b, t.x(), t.y()); });
    });
    // action() can give null, in which case the About box simply has no menu connection.
    if (QAction *about = action(QStringLiteral("MnuPropos")))
        connect(about, &QAction::triggered, this, [this] { showAPropos(*this); });
}

void MainWindow::syncFlecheWindow()
{
    Form1State &s = m_state;
    followState(
        m_fleche, s.arrows->Fleche(),
        [this] {
            auto *w = new FlecheWindow(this);
            connect(w, &FlecheWindow::colourClicked, this,
                    [this](int i) { act([this, i] { m_state.arrows->Fleche()->Label_couleur_Click(i); }); });
            connect(w, &FlecheWindow::widthPressed, this, [this](Qt::MouseButton b, double y) {
                act([this, b, y] { m_state.arrows->Fleche()->Picture1_MouseDown(b, y); });
            });
            connect(w, &FlecheWindow::styleClicked, this,
                    [this](int i) { act([this, i] { m_state.arrows->Fleche()->Option_Fleche_Click(i); }); });
            connect(w, &FlecheWindow::eraseClicked, this,
                    [this] { act([this] { m_state.arrows->Fleche_Command1_Click(); }); });
            // Unloading from the widget's own signal works because followState deletes the widget
            // with deleteLater, after the signal has returned.
            connect(w, &FlecheWindow::closed, this, [this] { act([this] { m_state.arrows->Fleche_Unload(); }); });
            return w;
        },
        [](FlecheWindow &w, const FlecheState &st) {
            w.render(st);
            if (w.isVisible() != st.visible)
                w.setVisible(st.visible);
        });
}

void MainWindow::syncChoixAge()
{
    // The render lambda below borrows s by reference. That holds because followState runs it
    // before returning and s refers to the member m_state.
    Form1State &s = m_state;
    followState(
        m_choixAge, s.windows->choix_age,
        [this] {
            auto *w = new ChoixAge(this);
            connect(w, &ChoixAge::headingHovered, this,
                    [this] { act([this] { m_state.windows->choix_age->Label_choix_age_MouseMove(); }); });
            connect(w, &ChoixAge::cellHovered, this,
                    [this](int k) { act([this, k] { m_state.windows->choix_age->Label2_MouseMove(k); }); });
            connect(w, &ChoixAge::arrowHovered, this, [this](bool next) {
                // One signal serves both arrows: next true goes to the Image1 handler, false to
                // the Image2 handler, and the click handler below splits in the same way.
                act([this, next] {
                    next ? m_state.windows->choix_age->Image1_MouseMove()
                         : m_state.windows->choix_age->Image2_MouseMove();
                });
            });
            connect(w, &ChoixAge::arrowClicked, this, [this](bool next) {
                act([this, next] {
                    next ? m_state.windows->choix_age->PageAgeSuivante()
                         : m_state.windows->choix_age->previousAgePage();
                });
            });
            // A chosen cell goes to m_state.windows, not to the age window's own state as the
            // hover and paging calls do.
            connect(w, &ChoixAge::cellClicked, this,
                    [this](int k) { act([this, k] { m_state.windows->chooseAge(k); }); });
            connect(w, &ChoixAge::closed, this, [this] { act([this] { m_state.windows->unloadChoixAge(); }); });
            return w;
        },
        [&s](ChoixAge &w, const ChoixAgeState &st) { w.sync(st, s); });
}

// Brings each secondary window level with its state in one pass. The preview and the arrows are
// not drawn from here; they have their own render functions.
void MainWindow::syncSecondaryWindows()
{
    Form1State &s = m_state;
    syncFlecheWindow();

    followState(
        m_afficheCycle, s.windows->Affiche_cycle,
        [this] {
            auto *w = new AfficheCycle(this);
            connect(w, &AfficheCycle::closed, this, [this] { act([this] { m_state.windows->unloadAfficheCycle(); }); });
            return w;
        },
        [](AfficheCycle &w, const AfficheCycleState &st) { w.sync(st); });

    syncChoixAge();

    followState(
        m_palaisDuDestin, s.windows->Palais_du_destin,
        [this] {
            auto *w = new PalaisDuDestin(this);
            connect(w, &PalaisDuDestin::closed, this,
                    [this] { act([this] { m_state.windows->unloadPalaisDuDestin(); }); });
            return w;
        },
        [this](PalaisDuDestin &w, const PalaisDuDestinState &st) {
            w.setCaptions(st.Label_Palais_du_destin);
            // Acts only on a change of visibility, so a window already showing is neither moved
            // nor shown again by later renders.
            if (st.visible && !w.isVisible()) {
                // The mark lives on the widget. Hiding and showing keeps the place the user gave
                // the window, while a widget made anew after an unload is centred again.
                if (!w.property("placed").toBool()) {
                    // centred on the main window the first time it is shown
                    const QRect owner = frameGeometry();
                    // The centre of the owner less half the window's size gives the top-left
                    // corner: centre (500, 400) and a 200 by 100 window give (400, 350).
                    w.move(owner.center() - QPoint(w.width() / 2, w.height() / 2));
                    w.setProperty("placed", true);
                }
                w.show();
            } else if (!st.visible && w.isVisible()) {
                w.hide();
            }
        });

    followState(
        m_frmCalend, s.windows->frmCalend,
        [this] {
            // The widget gets its state here and render() takes none. The dereference is valid
            // because followState calls the maker only while the state exists.
            auto *w = new FrmCalend(*m_state.windows->frmCalend, this);
            connect(w, &FrmCalend::closed, this, [this] { act([this] { m_state.windows->unloadCalendar(); }); });
            return w;
        },
        [](FrmCalend &w, const FrmCalendState &) { w.render(); });
    syncPrintWindows();
}

// Shows the print preview inside the main window, with its size, picture and visibility each taken
// from the printing state.
void MainWindow::renderPreview()
{
    const PrintCommands::PreviewPicture &p = m_state.printing->previewPicture();
    const QSize size(geometry::px(p.width), geometry::px(p.height));
    if (m_preview->size() != size)
        m_preview->resize(size);
    // Converting the image to a pixmap is the costly step, so it is done only when the generation
    // number differs from the one last shown.
    if (m_previewGeneration != p.generation) {
        m_previewGeneration = p.generation;
        m_preview->setPixmap(QPixmap::fromImage(p.image));
    }
    // Raised at each render while visible, so that sibling widgets do not cover it.
    m_preview->setVisible(m_state.printing->Picture2);
    if (m_state.printing->Picture2)
        m_preview->raise();
}

// Places a tool window at its design place from the main window's top-left corner, once.
static void placeOnce(QWidget &w, const QWidget &owner, int left, int top)
{
    if (w.property("placed").toBool())
        return;
    // Counted from the frame's corner, title bar included, not from the client area.
    w.move(owner.frameGeometry().topLeft() + QPoint(geometry::px(left), geometry::px(top)));
    w.setProperty("placed", true);
}

void MainWindow::syncPrintWindows()
{
    followState(
        m_options, m_state.printing->Option_impression(),
        [this] {
            auto *w = new OptionImpression(this);
            connect(w, &OptionImpression::boxClicked, this, [this](int box, bool ticked) {
                act([=, this] { m_state.printing->sectionBoxClick(box, ticked); });
            });
            connect(w, &OptionImpression::scrollMoved, this, [this](int v) {
                act([this, v] {
                    // The widget outlives its state until the next sync, so a late signal can find
                    // no state here.
                    if (m_state.printing->Option_impression())
                        m_state.printing->Option_impression()->setHScrollValue(v);
                });
            });
            connect(w, &OptionImpression::yearRangeFocused, this,
                    [this] { act([this] { m_state.printing->yearRangeFocus(); }); });
            connect(w, &OptionImpression::resetClicked, this, [this] {
                act([this] {
                    if (m_state.printing->Option_impression())
                        m_state.printing->Option_impression()->Btn_remise1_Click();
                });
            });
            connect(w, &OptionImpression::printClicked, this,
                    [this] { act([this] { m_state.printing->Image_Impression_Click(); }); });
            connect(w, &OptionImpression::closed, this,
                    [this] { act([this] { m_state.printing->Option_impression_Unload(); }); });
            return w;
        },
        [this](OptionImpression &w, const OptionImpressionState &st) {
            // Placed before render(), which is what makes the window visible; the other order
            // would show it elsewhere first and then move it.
            if (st.visible)
                placeOnce(w, *this, 9570, 3420);
            w.render(st);
        });

    // Must come before followState, so that the window is rendered from the updated state.
    if (m_state.printing->FrmSeigneurJour())
        m_state.printing->FrmSeigneurJour()->follow(); // the viewed age or the birth date changed
    followState(
        m_frmSeigneurJour, m_state.printing->FrmSeigneurJour(),
        [this] {
            auto *w = new FrmSeigneurJour(this);
            connect(w, &FrmSeigneurJour::printClicked, this,
                    [this] { act([this] { m_state.printing->Btn_Imprime_Click(); }); });
            connect(w, &FrmSeigneurJour::hideClicked, this,
                    [this] { act([this] { m_state.printing->Btn_Fermez_Click(); }); });
            connect(w, &FrmSeigneurJour::closed, this,
                    [this] { act([this] { m_state.printing->unloadSeigneurJour(); }); });
            return w;
        },
        [this](FrmSeigneurJour &w, const FrmSeigneurJourState &st) {
            if (st.visible)
                placeOnce(w, *this, 5565, 2520);
            w.sync(st);
        });
}

// Paints arrows onto the chart's layer incrementally: those already painted stay there, and
// m_paintedCount tells how many of the list they are.
void MainWindow::renderArrows()
{
    const Form1State &s = m_state;
    if (m_paintedGeneration != s.kundaliGeneration) {
        // setting the chart picture again cleared the layer
        m_paintedGeneration = s.kundaliGeneration;
        // Zero makes the block below paint the whole list again on the emptied layer.
        m_paintedCount = 0;
    }
    const auto &fixed = s.arrows->arrowsOnChart();
    // With 3 painted and 5 in the list, only indexes 3 and 4 are drawn. While the layer is null
    // the count stays as it is, so the arrows remain due for a later render.
    if (fixed.size() > m_paintedCount && !m_chart->layer().isNull()) {
        QPainter p(&m_chart->layer());
        for (size_t i = m_paintedCount; i < fixed.size(); ++i)
            arrows::paint(p, fixed[i]);
        m_paintedCount = fixed.size();
        m_chart->update();
    }
    // The arrow being dragged is handed to the chart widget apart from the layer, so it can change
    // or vanish without repainting the fixed ones.
    if (const ChartArrows::RubberBand &band = s.arrows->rubberBand(); band.shown)
        m_chart->setRubberBand(band.line, band.colour, band.width);
    else
        m_chart->clearRubberBand();
}

void MainWindow::applyKeepInFront()
{
    const bool inFront = m_state.MnuDevant.checked;
    // Leaves early when nothing changed, since changing the flag hides the window and would make
    // it flicker.
    if (inFront == m_keptInFront)
        return;
    m_keptInFront = inFront;
    // Read before setWindowFlag, which hides a visible window; afterwards the answer would be
    // lost. A window that was hidden stays hidden.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, inFront);
    if (shown)
        show();
    // Once no longer kept in front, the window goes behind the others instead of staying on top of
    // the stack.
    if (!inFront)
        lower();
}
