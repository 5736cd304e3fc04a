/*
 * Builds the main window's menus and controls and connects them to the Form1State procedures. The
 * constructor calls buildMenus() and then buildControls(), which walks a table of rows, makes one
 * control or group of panels for each, and afterwards looks the controls up by object name to
 * finish and connect them. User actions mostly pass through act(), which runs the state's
 * procedure and then renders; the notes box writes to the state directly and renders only when the
 * save button's picture changes. The registries filled here (m_actions, m_actionStates,
 * m_captions, m_buttons) are what render() later walks to show the state. Row order and object
 * names therefore both carry meaning and have to agree between the methods.
 */
#include "ui/mainwindow.h"

#include "app/agesoflife.h"
#include "app/chartarrows.h"
#include "app/dateentry.h"
#include "app/documentcommands.h"
#include "app/filepanel.h"
#include "app/grandcycle.h"
#include "app/linkpanel.h"
#include "app/printcommands.h"
#include "app/recordcommands.h"
#include "app/themesettings.h"
#include "app/windowcommands.h"
#include "pictures/form2.h"
#include "pictures/geometry.h"
#include "ui/captionlabel.h"
#include "ui/chartwidget.h"
#include "ui/datefield.h"
#include "ui/eventhook.h"
#include "ui/notebox.h"

#include <utility>

#include <QAction>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolButton>

// The main window's controls: the table of their places, fonts and kinds, and what each forwards.

namespace {

// Offsets of the labels inside a chart box, in twips from the box's top left corner.
QRect inBox(int box, int dx, int dy, int w, int h)
{
    // The box is already in pixels while the offsets are in twips, so only the offsets and the
    // size are converted before adding.
    const QRect b = geometry::chartBox(box);
    return QRect(b.x() + geometry::px(dx), b.y() + geometry::px(dy), geometry::px(w), geometry::px(h));
}

// Top left corners of the Label_Solaire captions, measured from the chart's corner. Index 0 is a
// placeholder because boxes are numbered 1 to 12. They run clockwise round a ring: 1 to 3 go right
// along the top row, 4 to 6 down the right side, 7 to 9 left along the bottom and 10 to 12 up the
// left side, 12 being the top left corner.
const QPoint kPalaceBoxes[13] = {{},           {3440, 1680}, {5070, 1680}, {6700, 1680}, {6700, 3285},
                                 {6700, 4890}, {6700, 6480}, {5070, 6480}, {3440, 6480}, {1800, 6480},
                                 {1800, 4890}, {1800, 3285}, {1800, 1680}};

using Takes = CaptionLabel::Takes;

} // namespace

// A row of the controls table, in the order the controls are made (their stacking and Tab order).
struct MainWindow::Control
{
    // The kind decides which of the fields below makeControl() reads. Text and Note both make a
    // plain text box, read-only for Text and editable for Note; RecordPanels and Chart rows carry
    // no name.
    enum Kind { Picture, Caption, Name, Date, Text, Note, RecordPanels, Button, Chart };
    Kind kind;
    QString name;
    QRect place; // pixels
    QFont font;
    // True makes the chart widget the parent, so the place is then measured from the chart's
    // corner instead of the client area's.
    bool onChart = false;
    // Points into the state and is dereferenced without a check, so a Caption row must have it
    // set.
    const LabelState *caption = nullptr; // Caption
    // A caption's click function is connected only when this is Clicks or DoubleClicks; with
    // Nothing it is ignored.
    Takes takes = Takes::Nothing;
    std::function<void()> click = {}; // the state's procedure for a click on a caption or a button
    // Points into the state; m_buttons keeps this pointer after the row is gone, and each render
    // reads it again.
    ButtonState *button = nullptr;
    // Only the list of items is read when the field is made; the text shown comes later from
    // renderEntry().
    const ComboState *combo = nullptr; // Date
    QString hint = {};                 // Name: the text shown while empty

    // The base of the other factories: the aggregate sets the first four members and the rest keep
    // their defaults, so a factory fills in just what its kind needs.
    static Control of(Kind kind, const QString &name, const QRect &place, const QFont &font, bool onChart = false)
    {
        Control c{kind, name, place, font};
        c.onChart = onChart;
        return c;
    }
    // Takes the address of st, so the argument must be a lasting member of the state; a temporary
    // would leave the row with a dangling pointer.
    static Control label(const QString &name, const QRect &place, const QFont &font, const LabelState &st,
                         bool onChart = false, Takes takes = Takes::Nothing, std::function<void()> click = {})
    {
        Control c = of(Caption, name, place, font, onChart);
        c.caption = &st;
        c.takes = takes;
        c.click = std::move(click);
        return c;
    }
    static Control nameBox(const QString &name, const QRect &place, const QFont &font, const QString &hint)
    {
        Control c = of(Name, name, place, font);
        c.hint = hint;
        return c;
    }
    static Control date(const QString &name, const QRect &place, const QFont &font, const ComboState &st)
    {
        Control c = of(Date, name, place, font);
        c.combo = &st;
        return c;
    }
    // The font is left at its default because a button shows an icon and makeControl() does not
    // read the font for this kind.
    static Control tool(const QString &name, const QRect &place, ButtonState &st, std::function<void()> click = {})
    {
        Control c = of(Button, name, place, QFont());
        c.button = &st;
        c.click = std::move(click);
        return c;
    }
};

QLabel *MainWindow::makeLabel(const QString &name, const QRect &r, const QFont &f, QWidget *parent, Qt::Alignment align)
{
    auto *l = new QLabel(parent);
    setUpLabel(l, name, r, f, align);
    return l;
}

// Adding the label to m_captions is what keeps it up to date: render() calls render() on each
// entry without passing any state. The parent owns the label; the vector only points to it.
CaptionLabel *MainWindow::makeCaption(const QString &name, const QRect &r, const QFont &f, QWidget *parent,
                                      const LabelState &st, CaptionLabel::Takes takes)
{
    auto *l = new CaptionLabel(st, parent, takes);
    setUpLabel(l, name, r, f, Qt::AlignCenter);
    m_captions.push_back(l);
    return l;
}

QToolButton *MainWindow::makeButton(const QString &name, const QRect &r, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setGeometry(r);
    // Leaves two pixels on each side of the icon: a button of 30 by 30 pixels gets an icon of 26
    // by 26.
    b->setIconSize(r.size() - QSize(4, 4));
    b->setAutoRaise(false);
    // A click takes the focus, so the field left runs its leaving rule before the command.
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// The name is the key under which registerActionStates() and action() find the entry, so it must
// be spelled the same there. Qt flips the mark of a checkable action itself on a click; the render
// that follows in act() sets it again from the state, which therefore has the last word.
QAction *MainWindow::makeAction(const QString &name, const QString &text, QMenu *menu, bool checkable)
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    a->setCheckable(checkable);
    menu->addAction(a);
    m_actions.insert(name, a);
    return a;
}

void MainWindow::buildMenus()
{
    QMenu *menu = menuBar()->addMenu(QStringLiteral("Menu"));
    menu->setObjectName(QStringLiteral("MnuBouton_Menu"));
    connect(makeAction(QStringLiteral("MnuDevant"), QStringLiteral("M.I.R.V.A.N.E  devant"), menu, true),
            &QAction::triggered, this, [this] { act([this] { m_state.MnuDevant_Click(); }); });
    connect(makeAction(QStringLiteral("MnuPersonalite"), QStringLiteral("Description de la personnalité"), menu),
            &QAction::triggered, this, [this] { act([this] { m_state.MnuPersonalite_Click(); }); });
    connect(makeAction(QStringLiteral("Mnucelebrites"), QStringLiteral("Date de Naiss des Célébrités"), menu),
            &QAction::triggered, this, [this] { act([this] { m_state.documents->Mnucelebrites_Click(); }); });
    menu->addSeparator();
    connect(makeAction(QStringLiteral("MnuAide"), QStringLiteral("Aide"), menu), &QAction::triggered, this,
            [this] { act([this] { m_state.documents->MnuAide_Click(); }); });
    // Gets no handler in this method; it can be reached through action() by its name.
    makeAction(QStringLiteral("MnuPropos"), QStringLiteral("À propos"), menu);
    menu->addSeparator();
    QAction *quit = makeAction(QStringLiteral("MnuQuitter"), QStringLiteral("Quitter"), menu);
    quit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    // This path calls the state's quit procedure directly, while the window's close box goes
    // through closeEvent() and QueryUnload().
    connect(quit, &QAction::triggered, this, [this] { act([this] { m_state.Quitter_Mirvane(); }); });

    QMenu *look = menuBar()->addMenu(QStringLiteral("Apparence"));
    QMenu *colours = look->addMenu(QStringLiteral("&Couleur M.I.R.V.A.N.E"));
    colours->setObjectName(QStringLiteral("MnuCouleur_Mirvane"));
    const char *themes[] = {"MnuAzur_cycle", "MnuAzur_Aum", "MnuMauve_cycle", "MnuMauve_Aum"};
    const char *captions[] = {"Azur (cycle)", "Azur (Aum)", "Mauve (cycle)", "Mauve (Aum)"};
    // The position in the two arrays is also the number given to themeMenu(): t = 2 makes
    // MnuMauve_cycle with the text "Mauve (cycle)" and calls themeMenu(2). Reordering the arrays
    // would change which theme an entry selects. t is captured by value because the handlers run
    // long after the loop.
    for (int t = 0; t < 4; ++t)
        connect(makeAction(QLatin1String(themes[t]), QString::fromUtf8(captions[t]), colours, true),
                &QAction::triggered, this, [this, t] { act([this, t] { m_state.themes->themeMenu(t); }); });
    connect(makeAction(QStringLiteral("Mnu_abrege"), QStringLiteral("Divinités en abrégé"), look, true),
            &QAction::triggered, this, [this] { act([this] { m_state.themes->Mnu_abrege_Click(); }); });

    QMenu *tools = menuBar()->addMenu(QStringLiteral("Outils"));
    tools->setObjectName(QStringLiteral("MnuBouton_Outil"));
    connect(makeAction(QStringLiteral("Mnu_Julien"), QStringLiteral("Cal.Julien < 2000"), tools, true),
            &QAction::triggered, this, [this] { act([this] { m_state.Mnu_Julien_Click(); }); });
    connect(makeAction(QStringLiteral("MnuFleche"), QStringLiteral("Dessiner  les Flêches"), tools, true),
            &QAction::triggered, this, [this] { act([this] { m_state.arrows->MnuFleche_Click(); }); });
    connect(makeAction(QStringLiteral("MnuCalendrier"), QStringLiteral("Calendrier"), tools), &QAction::triggered, this,
            [this] { act([this] { m_state.windows->MnuCalendrier_Click(); }); });
    connect(makeAction(QStringLiteral("MnuCalculatrice"), QStringLiteral("Calculatrice"), tools), &QAction::triggered,
            this, [this] { act([this] { m_state.documents->MnuCalculatrice_Click(); }); });
    connect(makeAction(QStringLiteral("MnuBlocNotes"), QStringLiteral("Bloc-Notes"), tools), &QAction::triggered, this,
            [this] { act([this] { m_state.documents->MnuBlocNotes_Click(); }); });

    QMenu *show = menuBar()->addMenu(QStringLiteral("Afficher"));
    connect(makeAction(QStringLiteral("Mnuperiode"), QStringLiteral("Affiche les périodes"), show, true),
            &QAction::triggered, this, [this] { act([this] { m_state.windows->Mnuperiode_Click(); }); });
    connect(makeAction(QStringLiteral("Mnu_palaisdestin"), QStringLiteral("Palais du destin"), show, true),
            &QAction::triggered, this, [this] { act([this] { m_state.windows->Mnu_palaisdestin_Click(); }); });

    QMenu *print = menuBar()->addMenu(QStringLiteral("Impression"));
    print->setObjectName(QStringLiteral("MnuBouton_impression"));
    connect(makeAction(QStringLiteral("MnuImprime"), QStringLiteral("Imprime"), print), &QAction::triggered, this,
            [this] { act([this] { m_state.printing->MnuImprime_Click(); }); });
    connect(
        makeAction(QStringLiteral("MnuApercu_Impression"), QStringLiteral("Aperçu / impression / Option"), print, true),
        &QAction::triggered, this, [this] { act([this] { m_state.printing->MnuApercu_Impression_Click(); }); });

    // Comes last because it looks the actions up in m_actions, which makeAction() has been filling
    // above.
    registerActionStates();
}

// Each menu entry and the state it renders.
void MainWindow::registerActionStates()
{
    Form1State &s = m_state;
    // The addresses of state members are kept for the life of the window and read on each render,
    // so the state must outlive the window's use of them. A new entry that should follow the
    // state's enabled and checked flags needs a row here as well as its makeAction() call.
    const std::pair<const char *, const ActionState *> states[] = {{"Mnu_Julien", &s.Mnu_Julien},
                                                                   {"Mnu_abrege", &s.Mnu_abrege},
                                                                   {"MnuAzur_cycle", &s.MnuAzur_cycle},
                                                                   {"MnuAzur_Aum", &s.MnuAzur_Aum},
                                                                   {"MnuMauve_cycle", &s.MnuMauve_cycle},
                                                                   {"MnuMauve_Aum", &s.MnuMauve_Aum},
                                                                   {"Mnuperiode", &s.Mnuperiode},
                                                                   {"MnuImprime", &s.MnuImprime},
                                                                   {"MnuApercu_Impression", &s.MnuApercu_Impression},
                                                                   {"Mnu_palaisdestin", &s.Mnu_palaisdestin},
                                                                   {"MnuFleche", &s.MnuFleche},
                                                                   {"MnuDevant", &s.MnuDevant},
                                                                   {"MnuCalendrier", &s.MnuCalendrier},
                                                                   {"MnuPersonalite", &s.MnuPersonalite},
                                                                   {"MnuQuitter", &s.MnuQuitter},
                                                                   {"Mnucelebrites", &s.Mnucelebrites},
                                                                   {"MnuAide", &s.MnuAide},
                                                                   {"MnuPropos", &s.MnuPropos},
                                                                   {"MnuCalculatrice", &s.MnuCalculatrice},
                                                                   {"MnuBlocNotes", &s.MnuBlocNotes}};
    // An unknown name gives a null action here, and render() skips null keys.
    for (const auto &[name, st] : states)
        m_actionStates.insert(m_actions.value(QLatin1String(name)), st);
}

// Later rows lie above earlier siblings and follow them in Tab order, so moving a row changes
// both. Three orders are also required by makeControl(): Picture_PHOTO before RecordPanels, the
// notes before the panels that cover them, and the Chart row before any row placed on the chart.
// The click functions call the state's procedures bare; makeControl() wraps them in act().
std::vector<MainWindow::Control> MainWindow::controlsTable()
{
    Form1State &s = m_state;
    const QFont narrow12 = geometry::font(QStringLiteral("Arial Narrow"), 12);
    const QFont arial = geometry::font(QStringLiteral("Arial"), 11.25);
    const QFont arial975 = geometry::font(QStringLiteral("Arial"), 9.75);
    using C = Control;
    using geometry::rect;
    // The entry column starts at 2040 and its full-width rows are 2655 wide, so they end at 4695,
    // where the chart begins. The four date fields are 640 wide in steps of 660, which leaves gaps
    // of 20 and ends the last one at 4660. Image1 is written as 7700 - 420 so that its bottom edge
    // falls at 7700.
    std::vector<Control> t = {
        // Decorations of the theme, the consultant.
        C::of(C::Picture, "Image2", rect(0, 0, 4695, 990), arial),
        C::of(C::Picture, "Image_Titre", rect(120, 60, 4455, 870), arial),
        C::of(C::Picture, "Image1", rect(0, 7700 - 420, 1400, 420), arial),
        C::of(C::Picture, "Picture_PHOTO", rect(0, 1000, 1950, 2700), arial),
        C::nameBox("Text_prenom", rect(2040, 1000, 2655, 375), arial, "Prénom"),
        C::nameBox("Text_nom", rect(2040, 1400, 2655, 375), arial, "Nom"),
        C::label("Label_cal_julien", rect(2040, 1800, 2400, 255), geometry::font("Arial", 9), s.Label_cal_julien,
                 false),
        C::of(C::Picture, "Image_cal_Julien", rect(4440, 1800, 255, 255), arial),
        C::date("Combo_jourNaiss", rect(2040, 2070, 640, 375), arial, s.Combo_jourNaiss),
        C::date("Combo_moisNaiss", rect(2700, 2070, 640, 375), arial, s.Combo_moisNaiss),
        C::date("Combo_AnNaiss1", rect(3360, 2070, 640, 375), arial, s.Combo_AnNaiss1),
        C::date("Combo_AnNaiss2", rect(4020, 2070, 640, 375), arial, s.Combo_AnNaiss2),
        C::label("Label_jourdeSemaine", rect(2040, 2490, 1290, 345), narrow12, s.Label_jourdeSemaine, false),
        C::label("Label_divinite", rect(3405, 2490, 1290, 345), narrow12, s.Label_divinite, false),
        C::label("Label_dinanka_Purnanka", rect(2040, 2880, 2655, 345), narrow12, s.Label_dinanka_Purnanka, false),
        C::label("Label_zodiac", rect(2040, 3270, 2655, 345), geometry::font("Arial Narrow", 12, true), s.Label_zodiac,
                 false),
        C::label("Label_nomNakshatra", rect(2040, 3660, 1740, 300), narrow12, s.Label_nomNakshatra, false),
        C::label("Label_Nak", rect(3825, 3660, 870, 300), narrow12, s.Label_Nak, false),
        C::of(C::Text, "Text_zodiac", rect(0, 3750, 1950, 1140), arial975),
        C::of(C::Text, "Text_jourdeSemaine", rect(0, 4920, 1950, 1290), arial975),
        C::of(C::Note, "Text_Note", rect(2040, 4005, 2655, 3690), arial975),
        C::of(C::RecordPanels, {}, {}, {}), // the file-list and link panels, over the notes
        // Buttons of the left column and of the row under the chart.
        C::tool("Bouton_Internet", rect(0, 6240, 495, 495), s.Bouton_Internet,
                [this] { m_state.linkPanel->Bouton_Internet_Click(); }),
        C::tool("Bouton_Image", rect(480, 6240, 495, 495), s.Bouton_Image,
                [this] { m_state.filePanel->Bouton_Image_Click(); }),
        C::tool("Charge_2", rect(960, 6240, 495, 495), s.Charge[2], [this] { m_state.filePanel->Charge_Click(2); }),
        C::tool("Charge_1", rect(1440, 6240, 495, 495), s.Charge[1], [this] { m_state.filePanel->Charge_Click(1); }),
        C::tool("Command_categorie", rect(960, 6720, 495, 495), s.Command_categorie,
                [this] { m_state.categorie_couleur(); }),
        C::tool("Command_reset", rect(1440, 6720, 495, 495), s.Command_reset,
                [this] { m_state.Command_reset_Click(); }),
        C::tool("Command_Disk_Vert", rect(1440, 7200, 495, 495), s.Command_Disk_Vert,
                [this] { m_state.records->Confirme_Sauvegarde(); }),
        C::tool("Command2", rect(10200, 7200, 495, 495), s.Command2, [this] { m_state.Command2_Click(); }),
        C::tool("Command_DateNow", rect(10680, 7200, 495, 495), s.Command_DateNow,
                [this] { m_state.agesOfLife->Command_DateNow_Click(); }),
        C::tool("Btn_cycle_partiel", rect(11220, 7200, 300, 460), s.Btn_cycle_partiel,
                [this] { m_state.grandCycle->Btn_cycle_partiel_Click(); }),
        C::tool("Bouton_seigneurjour", rect(11760, 7200, 300, 460), s.Bouton_seigneurjour,
                [this] { m_state.printing->Bouton_seigneurjour_Click(); }),
        C::of(C::Chart, {}, rect(4695, 0, 7365, 7180), {}),
    };
    // Appended after the list because these rows need m_chart as their parent, and the Chart row
    // that creates it is the last one above. Placed earlier, they would get a null parent and
    // become separate windows.
    addChartControls(t);
    return t;
}

// The chart's boxes, the tri-deva marks, the palace definition and the row under the chart.
void MainWindow::addChartControls(std::vector<Control> &t)
{
    // Two coordinate systems meet in this method. Rows with onChart set are placed from the
    // chart's corner, the four rows inserted at the end from the client area's: Label_Lal_Kitab at
    // y 7230 lies just under the chart, which ends at 7180.
    Form1State &s = m_state;
    const QFont narrow12 = geometry::font(QStringLiteral("Arial Narrow"), 12);
    const QFont narrow1275 = geometry::font(QStringLiteral("Arial Narrow"), 12.75);
    const QFont narrow975 = geometry::font(QStringLiteral("Arial Narrow"), 9.75);
    const QFont arial = geometry::font(QStringLiteral("Arial"), 11.25);
    using C = Control;
    using geometry::rect;
    // Makes six captions for each of the twelve boxes, 72 in all. k is at once the index into the
    // state's arrays, the box number and the suffix of the object name, and dressControls() finds
    // some of these labels again by that suffix.
    for (int k = 1; k <= 12; ++k) {
        const QString n = QString::number(k);
        const QPoint p = kPalaceBoxes[k];
        // This caption takes its place from kPalaceBoxes, while the other five are offsets inside
        // geometry::chartBox(k). It is also the one that answers to a double click instead of a
        // click.
        t.push_back(C::label("Label_Solaire_" + n, rect(p.x(), p.y(), 260, 300), arial, s.Label_Solaire[k], true,
                             Takes::DoubleClicks, [this, k] { m_state.Label_Solaire_DblClick(k); }));
        // The name and date captions overlap slightly: this one spans 40 to 370 from the top of
        // the box and its date starts at 360. The date is made later and so lies above. Label_mois
        // and Label_MoisDate do the same at 1320 and 1310.
        t.push_back(C::label("Label_Dasha_" + n, inBox(k, 330, 40, 1270, 330), narrow1275, s.Label_Dasha[k], true,
                             Takes::Clicks, [this, k] { m_state.grandCycle->Label_Dasha_Click(k); }));
        t.push_back(
            C::label("Label_DashaDate_" + n, inBox(k, 330, 360, 1270, 255), narrow975, s.Label_DashaDate[k], true));
        t.push_back(C::label("Label_annee_" + n, inBox(k, 80, 640, 1480, 330),
                             geometry::font("Arial Narrow", 12.75, true), s.Label_annee[k], true));
        t.push_back(C::label("Label_mois_" + n, inBox(k, 60, 990, 1240, 330), narrow1275, s.Label_mois[k], true,
                             Takes::Clicks, [this, k] { m_state.grandCycle->Label_mois_Click(k); }));
        t.push_back(
            C::label("Label_MoisDate_" + n, inBox(k, 60, 1310, 1240, 255), narrow975, s.Label_MoisDate[k], true));
    }
    // Indices 0 and 3 are not used, so those entries of m_triDeva stay null and loops over it must
    // use the same four numbers. The marks start at the corner; renderPictures() moves them once
    // the state gives a left position of zero or more.
    for (int i : {1, 2, 4, 5})
        t.push_back(C::of(C::Picture, QStringLiteral("ImageTriDeva_%1").arg(i), rect(0, 0, 270, 270), arial, true));
    // Made after the captions and the tri-deva marks, so that it covers them where they overlap.
    t.push_back(
        C::of(C::Text, "Text_definition_palais", rect(2100, 2020, 3220, 3160), geometry::font("Arial", 12), true));
    // The row under the chart.
    t.insert(t.end(), {C::label("Label_Lal_Kitab", rect(4680, 7230, 1920, 420), narrow12, s.Label_Lal_Kitab, false),
                       C::label("Label_anneedefile", rect(6690, 7170, 960, 255), narrow12, s.Label_anneedefile, false),
                       C::label("Label_anneedefile_Suite", rect(6690, 7410, 960, 255), narrow12,
                                s.Label_anneedefile_Suite, false),
                       C::label("Label_age", rect(7750, 7230, 660, 390), narrow1275, s.Label_age, false, Takes::Clicks,
                                [this] { m_state.windows->Label_age_Click(); })});
}

// Makes the control of a row; the caller keeps it by its name.
void MainWindow::makeControl(const Control &c, QWidget *central)
{
    // The chosen parent owns the new control. A row with onChart set relies on m_chart having been
    // made by an earlier row.
    QWidget *parent = c.onChart ? static_cast<QWidget *>(m_chart) : central;
    switch (c.kind) {
    case Control::Picture:
        makeLabel(c.name, c.place, c.font, parent);
        break;
    case Control::Caption: {
        CaptionLabel *l = makeCaption(c.name, c.place, c.font, parent, *c.caption, c.takes);
        // The function is copied into the connection because the table, and c with it, is
        // destroyed when the loop in buildControls() ends.
        if (c.takes == Takes::Clicks)
            connect(l, &CaptionLabel::clicked, this, [this, fn = c.click] { act(fn); });
        if (c.takes == Takes::DoubleClicks)
            connect(l, &CaptionLabel::doubleClicked, this, [this, fn = c.click] { act(fn); });
        break;
    }
    case Control::Name: {
        auto *e = new QLineEdit(parent);
        e->setObjectName(c.name);
        e->setGeometry(c.place);
        // Limits what can be typed; renderEntry() raises the limit when a record holds a longer
        // name.
        e->setMaxLength(kTypedNameLength);
        e->setPlaceholderText(c.hint);
        e->setFont(c.font);
        break;
    }
    case Control::Date: {
        // No signals are connected here: the handlers need the field's index from 0 to 3, which
        // connectEntry() supplies.
        auto *d = new DateField(c.combo->items, c.font, parent);
        d->setObjectName(c.name);
        d->setGeometry(c.place);
        break;
    }
    case Control::Text:
    case Control::Note: {
        QPlainTextEdit *t = c.kind == Control::Note ? new NoteBox(parent) : new QPlainTextEdit(parent);
        t->setObjectName(c.name);
        t->setGeometry(c.place);
        t->setReadOnly(c.kind == Control::Text);
        // This font is held back in m_definitionFont; renderTexts() applies it and empties the
        // optional the first time the definition is visible.
        if (c.name == QLatin1String("Text_definition_palais"))
            m_definitionFont = c.font;
        else
            t->setFont(c.font);
        break;
    }
    case Control::RecordPanels:
        // Works only because the Picture_PHOTO row comes earlier in the table; dressControls()
        // later uses m_photo without a check.
        m_photo = findChild<QLabel *>(QStringLiteral("Picture_PHOTO")); // the panels watch the photograph
        buildRecordPanels(central);
        break;
    case Control::Button: {
        QToolButton *b = makeButton(c.name, c.place, parent);
        // From here on render() passes the button and its state to applyButton(), which sets icon,
        // tooltip, visibility and enabling.
        m_buttons.insert(b, c.button);
        if (c.click)
            connect(b, &QToolButton::clicked, this, [this, fn = c.click] { act(fn); });
        break;
    }
    case Control::Chart:
        m_chart = new ChartWidget(parent);
        m_chart->setGeometry(c.place);
        break;
    }
}

// The order is fixed: dressControls() and connectEntry() look up controls the table has made, and
// the overlays are made last so that they lie above the chart and the other children of the client
// area.
void MainWindow::buildControls()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("Form1_client"));
    central->setFixedSize(geometry::px(12090), geometry::px(7740));
    setCentralWidget(central);
    // The returned vector is a temporary that lives until the loop ends, so nothing may keep a
    // reference to a row; makeControl() copies what must last.
    for (const Control &c : controlsTable())
        makeControl(c, central);
    dressControls();
    connectEntry();
    buildAgeBar(central);
    buildOverlays(central);
}

// What the table does not say: the members kept, the pictures' stacking, pointers and colours.
void MainWindow::dressControls()
{
    // Searches the whole window, including children of the chart. A name that is not in the table
    // gives null, and the results are used unchecked.
    auto label = [this](const char *name) { return findChild<QLabel *>(QLatin1String(name)); };
    m_image2 = label("Image2");
    m_titleImage = label("Image_Titre");
    m_image1 = label("Image1");
    // Each call sends its label to the very bottom, so the order counts: Image2, lowered second,
    // ends up below Image1, and both lie below Image_Titre, which is drawn over Image2.
    m_image1->lower();
    m_image2->lower();
    m_photo->setAutoFillBackground(true);
    setColors(m_photo, Qt::black, Qt::white, true);
    const QCursor pointer = Form2::cursor();
    m_photo->setCursor(pointer);
    m_julianImage = label("Image_cal_Julien");
    // The tooltip is asked of the state as the pointer enters, not on each render, so it is
    // current by the time it can appear. Returning false lets the event go on to the label.
    m_julianImage->installEventFilter(new EventHook(m_julianImage, [this](QObject *, QEvent *event) {
        if (event->type() == QEvent::Enter)
            m_julianImage->setToolTip(m_state.julianIndicatorToolTip());
        return false;
    }));
    // The longest nakshatra names are shown whole in a smaller font; the label keeps its place.
    label("Label_nomNakshatra")->setProperty("fitFont", label("Label_nomNakshatra")->font());
    // The chart's captions that take clicks show the program's pointer.
    for (const char *base : {"Label_Solaire_%1", "Label_Dasha_%1", "Label_mois_%1"})
        for (int k = 1; k <= 12; ++k)
            findChild<QLabel *>(QString::fromLatin1(base).arg(k))->setCursor(pointer);
    for (int i : {1, 2, 4, 5}) {
        m_triDeva[i] = findChild<QLabel *>(QStringLiteral("ImageTriDeva_%1").arg(i));
        // Lets clicks and double clicks pass through a mark to the caption or chart beneath it.
        m_triDeva[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_triDeva[i]->hide();
    }
    m_zodiacText = findChild<QPlainTextEdit *>(QStringLiteral("Text_zodiac"));
    m_weekdayText = findChild<QPlainTextEdit *>(QStringLiteral("Text_jourdeSemaine"));
    m_definition = findChild<QPlainTextEdit *>(QStringLiteral("Text_definition_palais"));
    m_definition->setFrameShape(QFrame::NoFrame);
    // Stays hidden until renderTexts() finds it visible in the state.
    m_definition->hide();
}

// The name boxes, the birth-date fields and the notes forward what the practitioner types.
void MainWindow::connectEntry()
{
    m_firstName = findChild<QLineEdit *>(QStringLiteral("Text_prenom"));
    m_lastName = findChild<QLineEdit *>(QStringLiteral("Text_nom"));
    for (QLineEdit *e : {m_firstName, m_lastName}) {
        const int which = e == m_firstName ? 0 : 1;
        // The key filter sees a key before the box does and may refuse it; textEdited below comes
        // after the text has changed. Both are needed, since pasting with the mouse or dropping
        // text sends no key.
        watchTyping(e, which);
        // Every change by the practitioner (typed, pasted, cut, undone, dropped) marks the record
        // unsaved; the program's own text, set under a signal blocker, emits nothing.
        connect(e, &QLineEdit::textEdited, this, [this, which](const QString &t) {
            // The caption is stored within the action, before act() renders. renderEntry() then
            // finds box and state equal and leaves the box alone; otherwise it would put the old
            // text back and move the cursor to the start.
            act([this, which, t] {
                (which == 0 ? m_state.Text_prenom : m_state.Text_nom).caption = t;
                m_state.couleur_Disk_Rouge_Vert();
            });
        });
    }
    // The order gives each field its index, which the state's entry procedures receive and which
    // renderEntry() matches with its own list of four ComboState members.
    const char *names[] = {"Combo_jourNaiss", "Combo_moisNaiss", "Combo_AnNaiss1", "Combo_AnNaiss2"};
    for (int i = 0; i < 4; ++i) {
        auto *c = findChild<DateField *>(QLatin1String(names[i]));
        if (i == 0)
            c->setToolTip(QStringLiteral("Entrez le jour de naissance"));
        if (i == 1)
            c->setToolTip(QStringLiteral("Entrez le mois de naissance"));
        connect(c, &DateField::typed, this, [this, i](QChar key, bool &accepted) {
            // The answer goes back to the field through the reference, so this must remain a
            // direct, synchronous connection. If act() declines to run, accepted keeps the value
            // the field gave it.
            act([&] { accepted = m_state.entry->Combo_KeyPress(i, key); });
        });
        connect(c, &DateField::left, this, [this, i] { act([this, i] { m_state.entry->Combo_LostFocus(i); }); });
        // textEdited reports the user's edits only, so text set by renderEntry() does not come
        // back here. The state takes the new text before the render, which keeps the cursor in
        // place.
        connect(c->lineEdit(), &QLineEdit::textEdited, this,
                [this, i](const QString &t) { act([this, i, t] { m_state.entry->setComboText(i, t); }); });
        // activated is sent for a choice made by the user, even of the item already current, and
        // not for setCurrentIndex() in renderEntry(). The item's text is passed on, since the
        // state works with text and not with list positions.
        connect(c, &QComboBox::activated, this, [this, i, c](int index) {
            const QString item = c->itemText(index);
            act([this, i, item] { m_state.entry->Combo_Click(i, item); });
        });
        m_combos[i] = c;
    }
    m_note = findChild<QPlainTextEdit *>(QStringLiteral("Text_Note"));
    // Tab types a tab into the notes instead of leaving them, which is why watchTyping() with -1
    // treats Tab as an ordinary key.
    m_note->setTabChangesFocus(false);
    watchTyping(m_note, -1);
    // A change of the note's text outside rendering is the practitioner's (typed, pasted, cut,
    // undone, dropped): it marks the record unsaved. The document tells of the program's own text
    // too, whatever blocks the box's signals.
    connect(m_note->document(), &QTextDocument::contentsChange, this, [this] { m_noteEdited = !m_rendering; });
    // The document's contentsChange arrives before this signal, so m_noteEdited already tells
    // whether the change came from outside a render.
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        if (m_rendering)
            return;
        // The box separates lines with \n and the state with \r\n: "a\nb" is stored as "a\r\nb",
        // and renderTexts() converts it back.
        QString t = m_note->toPlainText();
        t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        // Both strings share one buffer after this assignment. renderTexts() compares the buffer's
        // address and size, so it recognises the box's own text without copying the whole note out
        // again.
        m_state.Text_Note.caption = m_noteCaption = t;
        // Reads the flag and clears it in one step, so that one edit marks the record once and the
        // flag is already down if render() runs below.
        if (std::exchange(m_noteEdited, false)) {
            // rendered only when the picture changes: a typed key has already marked it
            const QString picture = m_state.Command_Disk_Vert.picture;
            m_state.couleur_Disk_Rouge_Vert();
            if (m_state.Command_Disk_Vert.picture != picture)
                render();
        }
    });
}

// The keys typed in a name box (which: 0 first name, 1 name) or in the notes (-1), which the state
// may refuse, and the leaving of a name box.
void MainWindow::watchTyping(QWidget *box, int which)
{
    box->installEventFilter(new EventHook(box, [this, which](QObject *, QEvent *event) {
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            // Tab and Backtab only move the focus out of a name box: no edit.
            const bool leaves = which >= 0 && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab);
            // Keys without text, such as the arrows, skip this branch. For the others the state is
            // asked about the first character before the box has changed.
            if (!k->text().isEmpty() && !leaves) {
                bool accepted = true;
                act([&] { accepted = m_state.nameOrNoteKey(k->text()[0]); });
                // True swallows a refused key, so the box never receives it. accepted starts as
                // true, so a key still gets through when act() declines to run.
                return !accepted;
            }
            // Reached when Delete carries no text. The state is told of the edit but its answer is
            // not used, so the key goes on to the box.
            if (k->key() == Qt::Key_Delete)
                act([this] { m_state.nameOrNoteKey(); });
        } else if (event->type() == QEvent::FocusOut && which >= 0 && focusBetweenControls(event)) {
            // Only the name boxes have a leaving procedure; the notes, with which at -1, never
            // come here.
            act([this, which] { m_state.Text_LostFocus(which); });
        }
        return false;
    }));
}

void MainWindow::buildAgeBar(QWidget *central)
{
    m_age = new QScrollBar(Qt::Horizontal, central);
    m_age->setObjectName(QStringLiteral("HScroll_age"));
    // Fills the space between Label_age, which ends at 8410, and Command2, which starts at 8440 +
    // 1760 = 10200.
    m_age->setGeometry(geometry::rect(8440, 7200, 1760, 495));
    m_age->setFocusPolicy(Qt::StrongFocus);
    m_age->setSingleStep(1);
    // With both steps at 1, a click in the trough moves the age by one just as a click on an arrow
    // does.
    m_age->setPageStep(1);
    m_age->installEventFilter(new EventHook(m_age, [this](QObject *, QEvent *event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter has its own procedure and is taken here, so the scroll bar does not see it.
            act([this] { m_state.agesOfLife->ageBarEnter(); });
            return true;
        }
        // Qt's scroll bar inverts its controls for the wheel; the arrow keys keep their direction.
        if (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right) {
            // The step changes the value, which raises valueChanged below and so reaches the state
            // by the same path as a click. At the end of the range the value stays the same and
            // nothing is sent.
            m_age->triggerAction(k->key() == Qt::Key_Right ? QAbstractSlider::SliderSingleStepAdd
                                                           : QAbstractSlider::SliderSingleStepSub);
            return true;
        }
        return false;
    }));
    connect(m_age, &QScrollBar::valueChanged, this, [this](int v) {
        // Values set by a render come from the state and must not be sent back to it.
        if (m_rendering)
            return;
        // A drag and a settled value go to different procedures. Dragging from 30 to 33 calls
        // HScroll_age_Scroll() for the values passed, and the release then calls
        // setHScrollValue(33). While the slider is down, render() leaves the bar's value alone so
        // that it does not pull against the drag.
        if (m_age->isSliderDown())
            act([this, v] { m_state.agesOfLife->HScroll_age_Scroll(v); });
        else
            act([this, v] { m_state.agesOfLife->setHScrollValue(v); });
    });
    // Needed because the value has already followed the drag, so letting go raises no further
    // valueChanged.
    connect(m_age, &QScrollBar::sliderReleased, this,
            [this] { act([this] { m_state.agesOfLife->setHScrollValue(m_age->value()); }); });
}

// The timed message panel and the print preview, over the chart.
void MainWindow::buildOverlays(QWidget *central)
{
    m_message = new QFrame(central);
    m_message->setObjectName(QStringLiteral("frame_messageSauve"));
    m_message->setGeometry(geometry::rect(6600, 3000, 4100, 1100));
    m_message->setFrameShape(QFrame::Box);
    m_message->setAutoFillBackground(true);
    setColors(m_message, Qt::black, QColor(255, 255, 192), true);
    // The label is inset by 4 pixels on each side, hence the 8 taken off width and height; a panel
    // of 200 by 60 would hold a label of 192 by 52. It reads the panel's size, so the geometry has
    // to be set first.
    m_messageLabel = makeLabel(QStringLiteral("Label_message"), QRect(QPoint(4, 4), m_message->size() - QSize(8, 8)),
                               geometry::font(QStringLiteral("Arial"), 12, true), m_message);
    m_messageLabel->setWordWrap(true);
    // render() shows the panel while frame_messageSauve is set and raises it each time, which puts
    // it above the preview made after it.
    m_message->hide();

    // The drawing inside a sunken border, over the right part of the chart.
    using Preview = PrintCommands::PreviewPicture;
    m_preview = new QLabel(central);
    m_preview->setObjectName(QStringLiteral("Picture2"));
    // The height is read from the printing state once, at this point, while the other three
    // measures are constants.
    m_preview->setGeometry(
        geometry::rect(Preview::left, Preview::top, Preview::width, m_state.printing->previewPicture().height));
    m_preview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_preview->setLineWidth(geometry::px(Preview::border));
    // The drawing starts at the top left corner inside the border and is not centred when it is
    // smaller than the label.
    m_preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_preview->setAutoFillBackground(true);
    setColors(m_preview, Qt::black, Qt::white, true);
    m_preview->hide();
}
