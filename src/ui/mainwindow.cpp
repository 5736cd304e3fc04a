#include "ui/mainwindow.h"

#include "app/appconfig.h"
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

// Offsets of the labels inside a chart box, in twips from the box's top left corner.
QRect inBox(int box, int dx, int dy, int w, int h)
{
    const QRect b = geometry::chartBox(box);
    return QRect(b.x() + geometry::px(dx), b.y() + geometry::px(dy), geometry::px(w), geometry::px(h));
}

const QPoint kSolaire[13] = {{},           {3440, 1680}, {5070, 1680}, {6700, 1680}, {6700, 3285},
                             {6700, 4890}, {6700, 6480}, {5070, 6480}, {3440, 6480}, {1800, 6480},
                             {1800, 4890}, {1800, 3285}, {1800, 1680}};

// A focus change between controls: not a popup opening or closing over the control (its list,
// a menu) nor another window taking or giving back the focus; the control keeps it in this window.
bool betweenControls(QEvent *event)
{
    const Qt::FocusReason r = static_cast<QFocusEvent *>(event)->reason();
    return r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason;
}

// A name box takes this many characters typed; a longer name that a record holds is shown whole.
constexpr int kTypedNameLength = 25;
// The pixel ratio of the screen the window is (or will be shown) on.
qreal screenRatio(const QWidget *w)
{
    const QScreen *s = w->screen();
    return s ? s->devicePixelRatio() : w->devicePixelRatioF();
}

} // namespace

void MainWindow::setColors(QWidget *w, const QColor &fore, const QColor &back, bool opaque)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, fore);
    pal.setColor(QPalette::Text, fore);
    if (opaque) {
        pal.setColor(QPalette::Window, back);
        pal.setColor(QPalette::Base, back);
    }
    w->setPalette(pal);
    w->setAutoFillBackground(opaque);
}

MainWindow::MainWindow(Form1State &state, QWidget *parent)
    : QMainWindow(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(appconfig::applicationTitle() + QStringLiteral(" - M.I.R.V.A.N.E"));
    buildMenus();
    buildControls();
    m_state.changed = [this] { render(); };
    m_state.screenPixelRatio = devicePixelRatioF();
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

QLabel *MainWindow::makeLabel(const QString &name, const QRect &r, const QFont &f, QWidget *parent,
                              Qt::Alignment align)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(r);
    l->setFont(f);
    l->setAlignment(align);
    l->setWordWrap(false);
    return l;
}

QToolButton *MainWindow::makeButton(const QString &name, const QRect &r, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setGeometry(r);
    b->setIconSize(r.size() - QSize(4, 4));
    b->setAutoRaise(false);
    // A click takes the focus, so the field left runs its leaving rule before the command.
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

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
    Form1State &s = m_state;
    QMenu *menu = menuBar()->addMenu(QStringLiteral("Menu"));
    menu->setObjectName(QStringLiteral("MnuBouton_Menu"));
    connect(makeAction(QStringLiteral("MnuDevant"), QStringLiteral("M.I.R.V.A.N.E  devant"), menu, true),
            &QAction::triggered, this, [this] { act([this] { m_state.MnuDevant_Click(); }); });
    connect(makeAction(QStringLiteral("MnuPersonalite"), QStringLiteral("Description de la personnalité"), menu),
            &QAction::triggered, this, [this] { act([this] { m_state.MnuPersonalite_Click(); }); });
    connect(makeAction(QStringLiteral("Mnucelebrites"), QStringLiteral("Date de Naiss des Célébrités"), menu),
            &QAction::triggered, this, [this] { act([this] { m_state.Mnucelebrites_Click(); }); });
    menu->addSeparator();
    connect(makeAction(QStringLiteral("MnuAide"), QStringLiteral("Aide"), menu), &QAction::triggered, this,
            [this] { act([this] { m_state.MnuAide_Click(); }); });
    makeAction(QStringLiteral("MnuPropos"), QStringLiteral("À propos"), menu);
    menu->addSeparator();
    QAction *quit = makeAction(QStringLiteral("MnuQuitter"), QStringLiteral("Quitter"), menu);
    quit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    connect(quit, &QAction::triggered, this, [this] { act([this] { m_state.Quitter_Mirvane(); }); });

    QMenu *look = menuBar()->addMenu(QStringLiteral("Apparence"));
    QMenu *colours = look->addMenu(QStringLiteral("&Couleur M.I.R.V.A.N.E"));
    colours->setObjectName(QStringLiteral("MnuCouleur_Mirvane"));
    const char *themes[] = {"MnuAzur_cycle", "MnuAzur_Aum", "MnuMauve_cycle", "MnuMauve_Aum"};
    const char *captions[] = {"Azur (cycle)", "Azur (Aum)", "Mauve (cycle)", "Mauve (Aum)"};
    for (int t = 0; t < 4; ++t)
        connect(makeAction(QLatin1String(themes[t]), QString::fromUtf8(captions[t]), colours, true),
                &QAction::triggered, this, [this, t] { act([this, t] { m_state.themeMenu(t); }); });
    connect(makeAction(QStringLiteral("Mnu_abrege"), QStringLiteral("Divinités en abrégé"), look, true),
            &QAction::triggered, this, [this] { act([this] { m_state.Mnu_abrege_Click(); }); });

    QMenu *tools = menuBar()->addMenu(QStringLiteral("Outils"));
    tools->setObjectName(QStringLiteral("MnuBouton_Outil"));
    connect(makeAction(QStringLiteral("Mnu_Julien"), QStringLiteral("Cal.Julien < 2000"), tools, true),
            &QAction::triggered, this, [this] { act([this] { m_state.Mnu_Julien_Click(); }); });
    connect(makeAction(QStringLiteral("MnuFleche"), QStringLiteral("Dessiner  les Flêches"), tools, true),
            &QAction::triggered, this, [this] { act([this] { m_state.MnuFleche_Click(); }); });
    connect(makeAction(QStringLiteral("MnuCalendrier"), QStringLiteral("Calendrier"), tools), &QAction::triggered,
            this, [this] { act([this] { m_state.MnuCalendrier_Click(); }); });
    connect(makeAction(QStringLiteral("MnuCalculatrice"), QStringLiteral("Calculatrice"), tools), &QAction::triggered,
            this, [this] { act([this] { m_state.MnuCalculatrice_Click(); }); });
    connect(makeAction(QStringLiteral("MnuBlocNotes"), QStringLiteral("Bloc-Notes"), tools), &QAction::triggered,
            this, [this] { act([this] { m_state.MnuBlocNotes_Click(); }); });

    QMenu *show = menuBar()->addMenu(QStringLiteral("Afficher"));
    connect(makeAction(QStringLiteral("Mnuperiode"), QStringLiteral("Affiche les périodes"), show, true),
            &QAction::triggered, this, [this] { act([this] { m_state.Mnuperiode_Click(); }); });
    connect(makeAction(QStringLiteral("Mnu_palaisdestin"), QStringLiteral("Palais du destin"), show, true),
            &QAction::triggered, this, [this] { act([this] { m_state.Mnu_palaisdestin_Click(); }); });

    QMenu *print = menuBar()->addMenu(QStringLiteral("Impression"));
    print->setObjectName(QStringLiteral("MnuBouton_impression"));
    connect(makeAction(QStringLiteral("MnuImprime"), QStringLiteral("Imprime"), print), &QAction::triggered, this,
            [this] { act([this] { m_state.MnuImprime_Click(); }); });
    connect(makeAction(QStringLiteral("MnuApercu_Impression"), QStringLiteral("Aperçu / impression / Option"), print,
                       true),
            &QAction::triggered, this, [this] { act([this] { m_state.MnuApercu_Impression_Click(); }); });

    const std::pair<const char *, const ActionState *> states[] = {
        {"Mnu_Julien", &s.Mnu_Julien},       {"Mnu_abrege", &s.Mnu_abrege},
        {"MnuAzur_cycle", &s.MnuAzur_cycle}, {"MnuAzur_Aum", &s.MnuAzur_Aum},
        {"MnuMauve_cycle", &s.MnuMauve_cycle}, {"MnuMauve_Aum", &s.MnuMauve_Aum},
        {"Mnuperiode", &s.Mnuperiode},       {"MnuImprime", &s.MnuImprime},
        {"MnuApercu_Impression", &s.MnuApercu_Impression}, {"Mnu_palaisdestin", &s.Mnu_palaisdestin},
        {"MnuFleche", &s.MnuFleche},         {"MnuDevant", &s.MnuDevant},
        {"MnuCalendrier", &s.MnuCalendrier}, {"MnuPersonalite", &s.MnuPersonalite},
        {"MnuQuitter", &s.MnuQuitter},       {"Mnucelebrites", &s.Mnucelebrites},
        {"MnuAide", &s.MnuAide},             {"MnuPropos", &s.MnuPropos},
        {"MnuCalculatrice", &s.MnuCalculatrice}, {"MnuBlocNotes", &s.MnuBlocNotes}};
    for (const auto &[name, st] : states)
        m_actionStates.insert(m_actions.value(QLatin1String(name)), st);
}

void MainWindow::buildControls()
{
    Form1State &s = m_state;
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("Form1_client"));
    central->setFixedSize(geometry::px(12090), geometry::px(7740));
    setCentralWidget(central);

    const QFont narrow12 = geometry::font(QStringLiteral("Arial Narrow"), 12);
    const QFont narrow1275 = geometry::font(QStringLiteral("Arial Narrow"), 12.75);
    const QFont narrow975 = geometry::font(QStringLiteral("Arial Narrow"), 9.75);
    const QFont arial = geometry::font(QStringLiteral("Arial"), 11.25);

    // Decorations of the theme.
    m_image2 = makeLabel(QStringLiteral("Image2"), geometry::rect(0, 0, 4695, 990), arial, central);
    m_titre = makeLabel(QStringLiteral("Image_Titre"), geometry::rect(120, 60, 4455, 870), arial, central);
    m_image1 = makeLabel(QStringLiteral("Image1"), geometry::rect(0, 7700 - 420, 1400, 420), arial, central);
    m_image1->lower();
    m_image2->lower();

    // The consultant.
    m_photo = makeLabel(QStringLiteral("Picture_PHOTO"), geometry::rect(0, 1000, 1950, 2700), arial, central);
    m_photo->setAutoFillBackground(true);
    setColors(m_photo, Qt::black, Qt::white, true);
    m_photo->setCursor(Form2::cursor());

    m_prenom = new QLineEdit(central);
    m_prenom->setObjectName(QStringLiteral("Text_prenom"));
    m_prenom->setGeometry(geometry::rect(2040, 1000, 2655, 375));
    m_prenom->setMaxLength(kTypedNameLength);
    m_prenom->setPlaceholderText(QStringLiteral("Prénom"));
    m_prenom->setFont(arial);
    m_nom = new QLineEdit(central);
    m_nom->setObjectName(QStringLiteral("Text_nom"));
    m_nom->setGeometry(geometry::rect(2040, 1400, 2655, 375));
    m_nom->setMaxLength(kTypedNameLength);
    m_nom->setPlaceholderText(QStringLiteral("Nom"));
    m_nom->setFont(arial);
    for (QLineEdit *e : {m_prenom, m_nom}) {
        e->installEventFilter(this);
        const int which = e == m_prenom ? 0 : 1;
        connect(e, &QLineEdit::textEdited, this, [this, which](const QString &t) {
            act([this, which, t] { (which == 0 ? m_state.Text_prenom : m_state.Text_nom).caption = t; });
        });
    }

    m_labels.insert(makeLabel(QStringLiteral("Label_cal_julien"), geometry::rect(2040, 1800, 2400, 255),
                              geometry::font(QStringLiteral("Arial"), 9), central),
                    &s.Label_cal_julien);
    m_julien = makeLabel(QStringLiteral("Image_cal_Julien"), geometry::rect(4440, 1800, 255, 255), arial, central);
    m_julien->installEventFilter(this);

    const char *comboNames[] = {"Combo_jourNaiss", "Combo_moisNaiss", "Combo_AnNaiss1", "Combo_AnNaiss2"};
    const int comboX[] = {2040, 2700, 3360, 4020};
    ComboState *comboStates[] = {&s.Combo_jourNaiss, &s.Combo_moisNaiss, &s.Combo_AnNaiss1, &s.Combo_AnNaiss2};
    for (int i = 0; i < 4; ++i) {
        auto *c = new QComboBox(central);
        c->setObjectName(QLatin1String(comboNames[i]));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setGeometry(geometry::rect(comboX[i], 2070, 640, 375));
        c->setFont(arial);
        c->addItems(comboStates[i]->items);
        c->lineEdit()->setMaxLength(2);
        c->setCompleter(nullptr); // no inline completion: the field shows what was typed
        c->lineEdit()->installEventFilter(this);
        c->installEventFilter(this);
        if (i == 0)
            c->setToolTip(QStringLiteral("Entrez le jour de naissance"));
        if (i == 1)
            c->setToolTip(QStringLiteral("Entrez le mois de naissance"));
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, i](const QString &t) {
            act([this, i, t] { m_state.setComboText(i, t); });
        });
        connect(c, &QComboBox::activated, this, [this, i, c](int index) {
            const QString item = c->itemText(index);
            act([this, i, item] { m_state.Combo_Click(i, item); });
        });
        m_combos[i] = c;
    }

    struct Caption
    {
        const char *name;
        QRect r;
        QFont f;
        const LabelState *st;
    };
    const Caption captions[] = {
        {"Label_jourdeSemaine", geometry::rect(2040, 2490, 1290, 345), narrow12, &s.Label_jourdeSemaine},
        {"Label_divinite", geometry::rect(3405, 2490, 1290, 345), narrow12, &s.Label_divinite},
        {"Label_dinanka_Purnanka", geometry::rect(2040, 2880, 2655, 345), narrow12, &s.Label_dinanka_Purnanka},
        {"Label_zodiac", geometry::rect(2040, 3270, 2655, 345), geometry::font(QStringLiteral("Arial Narrow"), 12, true), &s.Label_zodiac},
        {"Label_nomNakshatra", geometry::rect(2040, 3660, 1740, 300), narrow12, &s.Label_nomNakshatra},
        {"Label_Nak", geometry::rect(3825, 3660, 870, 300), narrow12, &s.Label_Nak},
    };
    for (const Caption &c : captions)
        m_labels.insert(makeLabel(QLatin1String(c.name), c.r, c.f, central), c.st);
    // The longest nakshatra names are shown whole in a smaller font; the label keeps its place.
    findChild<QLabel *>(QStringLiteral("Label_nomNakshatra"))->setProperty("fitFont", narrow12);

    auto makeText = [&](const char *name, const QRect &r, bool readOnly, QPlainTextEdit *t = nullptr) {
        if (!t)
            t = new QPlainTextEdit(central);
        t->setObjectName(QLatin1String(name));
        t->setGeometry(r);
        t->setReadOnly(readOnly);
        t->setFont(geometry::font(QStringLiteral("Arial"), 9.75));
        return t;
    };
    m_zodiacText = makeText("Text_zodiac", geometry::rect(0, 3750, 1950, 1140), true);
    m_weekdayText = makeText("Text_jourdeSemaine", geometry::rect(0, 4920, 1950, 1290), true);
    m_note = makeText("Text_Note", geometry::rect(2040, 4005, 2655, 3690), false, new NoteBox(central));
    m_note->setTabChangesFocus(false);
    m_note->installEventFilter(this);
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        if (m_rendering)
            return;
        QString t = m_note->toPlainText();
        t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        m_state.Text_Note.caption = t;
    });

    // The file-list and link panels, over the notes.
    buildRecordPanels(central);

    // Buttons of the left column.
    struct Btn
    {
        const char *name;
        QRect r;
        ButtonState *st;
    };
    const Btn buttons[] = {
        {"Bouton_Internet", geometry::rect(0, 6240, 495, 495), &s.Bouton_Internet},
        {"Bouton_Image", geometry::rect(480, 6240, 495, 495), &s.Bouton_Image},
        {"Charge_2", geometry::rect(960, 6240, 495, 495), &s.Charge[2]},
        {"Charge_1", geometry::rect(1440, 6240, 495, 495), &s.Charge[1]},
        {"Command_categorie", geometry::rect(960, 6720, 495, 495), &s.Command_categorie},
        {"Command_reset", geometry::rect(1440, 6720, 495, 495), &s.Command_reset},
        {"Command_Disk_Vert", geometry::rect(1440, 7200, 495, 495), &s.Command_Disk_Vert},
        {"Command2", geometry::rect(10200, 7200, 495, 495), &s.Command2},
        {"Command_DateNow", geometry::rect(10680, 7200, 495, 495), &s.Command_DateNow},
        {"Btn_cycle_partiel", geometry::rect(11220, 7200, 300, 460), &s.Btn_cycle_partiel},
        {"Bouton_seigneurjour", geometry::rect(11760, 7200, 300, 460), &s.Bouton_seigneurjour},
    };
    for (const Btn &b : buttons)
        m_buttons.insert(makeButton(QLatin1String(b.name), b.r, central), b.st);
    auto button = [this](const char *name) { return findChild<QToolButton *>(QLatin1String(name)); };
    connectRecordButtons();
    connect(button("Command2"), &QToolButton::clicked, this, [this] { act([this] { m_state.Command2_Click(); }); });
    connect(button("Command_categorie"), &QToolButton::clicked, this,
            [this] { act([this] { m_state.categorie_couleur(); }); });
    connect(button("Command_reset"), &QToolButton::clicked, this,
            [this] { act([this] { m_state.Command_reset_Click(); }); });
    connect(button("Command_DateNow"), &QToolButton::clicked, this,
            [this] { act([this] { m_state.Command_DateNow_Click(); }); });
    connect(button("Btn_cycle_partiel"), &QToolButton::clicked, this,
            [this] { act([this] { m_state.Btn_cycle_partiel_Click(); }); });
    connect(button("Bouton_seigneurjour"), &QToolButton::clicked, this,
            [this] { act([this] { m_state.Bouton_seigneurjour_Click(); }); });

    // The chart and its boxes.
    m_chart = new ChartWidget(central);
    m_chart->setGeometry(geometry::rect(4695, 0, 7365, 7180));
    for (int k = 1; k <= 12; ++k) {
        const QPoint p = kSolaire[k];
        m_solaire[k] = makeLabel(QStringLiteral("Label_Solaire_%1").arg(k), geometry::rect(p.x(), p.y(), 260, 300),
                                 geometry::font(QStringLiteral("Arial"), 11.25), m_chart);
        m_dasha[k] = makeLabel(QStringLiteral("Label_Dasha_%1").arg(k), inBox(k, 330, 40, 1270, 330), narrow1275,
                               m_chart);
        m_dashaDate[k] = makeLabel(QStringLiteral("Label_DashaDate_%1").arg(k), inBox(k, 330, 360, 1270, 255),
                                   narrow975, m_chart);
        m_annee[k] = makeLabel(QStringLiteral("Label_annee_%1").arg(k), inBox(k, 80, 640, 1480, 330),
                               geometry::font(QStringLiteral("Arial Narrow"), 12.75, true), m_chart);
        m_mois[k] = makeLabel(QStringLiteral("Label_mois_%1").arg(k), inBox(k, 60, 990, 1240, 330), narrow1275,
                              m_chart);
        m_moisDate[k] = makeLabel(QStringLiteral("Label_MoisDate_%1").arg(k), inBox(k, 60, 1310, 1240, 255),
                                  narrow975, m_chart);
        for (QLabel *l : {m_solaire[k], m_dasha[k], m_mois[k]}) {
            l->setCursor(Form2::cursor());
            l->installEventFilter(this);
        }
        m_labels.insert(m_solaire[k], &s.Label_Solaire[k]);
        m_labels.insert(m_dasha[k], &s.Label_Dasha[k]);
        m_labels.insert(m_dashaDate[k], &s.Label_DashaDate[k]);
        m_labels.insert(m_annee[k], &s.Label_annee[k]);
        m_labels.insert(m_mois[k], &s.Label_mois[k]);
        m_labels.insert(m_moisDate[k], &s.Label_MoisDate[k]);
    }
    for (int i : {1, 2, 4, 5}) {
        m_triDeva[i] = makeLabel(QStringLiteral("ImageTriDeva_%1").arg(i), geometry::rect(0, 0, 270, 270), arial, m_chart);
        m_triDeva[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_triDeva[i]->hide();
    }
    m_definition = new QPlainTextEdit(m_chart);
    m_definition->setObjectName(QStringLiteral("Text_definition_palais"));
    m_definition->setGeometry(geometry::rect(2100, 2020, 3220, 3160));
    m_definition->setReadOnly(true);
    m_definition->setFrameShape(QFrame::NoFrame);
    m_definition->setFont(geometry::font(QStringLiteral("Arial"), 12));
    m_definition->hide();

    // The row under the chart.
    m_labels.insert(makeLabel(QStringLiteral("Label_Lal_Kitab"), geometry::rect(4680, 7230, 1920, 420), narrow12, central),
                    &s.Label_Lal_Kitab);
    m_labels.insert(makeLabel(QStringLiteral("Label_anneedefile"), geometry::rect(6690, 7170, 960, 255), narrow12, central),
                    &s.Label_anneedefile);
    m_labels.insert(
        makeLabel(QStringLiteral("Label_anneedefile_Suite"), geometry::rect(6690, 7410, 960, 255), narrow12, central),
        &s.Label_anneedefile_Suite);
    QLabel *age = makeLabel(QStringLiteral("Label_age"), geometry::rect(7750, 7230, 660, 390), narrow1275, central);
    age->installEventFilter(this);
    m_labels.insert(age, &s.Label_age);
    m_age = new QScrollBar(Qt::Horizontal, central);
    m_age->setObjectName(QStringLiteral("HScroll_age"));
    m_age->setGeometry(geometry::rect(8440, 7200, 1760, 495));
    m_age->setFocusPolicy(Qt::StrongFocus);
    m_age->setSingleStep(1);
    m_age->setPageStep(1);
    m_age->installEventFilter(this);
    connect(m_age, &QScrollBar::valueChanged, this, [this](int v) {
        if (m_rendering)
            return;
        if (m_age->isSliderDown())
            act([this, v] { m_state.HScroll_age_Scroll(v); });
        else
            act([this, v] { m_state.setHScrollValue(v); });
    });
    connect(m_age, &QScrollBar::sliderReleased, this,
            [this] { act([this] { m_state.setHScrollValue(m_age->value()); }); });

    // The timed message panel, over the chart.
    m_message = new QFrame(central);
    m_message->setObjectName(QStringLiteral("frame_messageSauve"));
    m_message->setGeometry(geometry::rect(6600, 3000, 4100, 1100));
    m_message->setFrameShape(QFrame::Box);
    m_message->setAutoFillBackground(true);
    setColors(m_message, Qt::black, QColor(255, 255, 192), true);
    m_messageLabel = makeLabel(QStringLiteral("Label_message"), QRect(QPoint(4, 4), m_message->size() - QSize(8, 8)),
                               geometry::font(QStringLiteral("Arial"), 12, true), m_message);
    m_messageLabel->setWordWrap(true);
    m_message->hide();

    // The print preview, over the right part of the chart: the drawing inside a sunken border.
    using Preview = Form1State::PreviewPicture;
    m_preview = new QLabel(central);
    m_preview->setObjectName(QStringLiteral("Picture2"));
    m_preview->setGeometry(geometry::rect(Preview::left, Preview::top, Preview::width, s.Picture2_box.height));
    m_preview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_preview->setLineWidth(geometry::px(Preview::border));
    m_preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_preview->setAutoFillBackground(true);
    setColors(m_preview, Qt::black, Qt::white, true);
    m_preview->hide();
}

int MainWindow::comboIndex(QObject *o) const
{
    for (int i = 0; i < 4; ++i)
        if (m_combos[i] == o || (m_combos[i] && m_combos[i]->lineEdit() == o))
            return i;
    return -1;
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

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (m_fileFrame && recordPanelEvent(watched, event))
        return true;
    const QEvent::Type type = event->type();
    if (const int field = comboIndex(watched); field >= 0) {
        // The combo box is its line edit's focus proxy and hands key and focus events to it
        // directly, past the filter: take them where they arrive, on either object.
        if (type == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            const QString text = k->text();
            if (!text.isEmpty() && text[0].isPrint()) {
                bool accept = false;
                act([&] { accept = m_state.Combo_KeyPress(field, text[0]); });
                return !accept;
            }
            if (k->key() == Qt::Key_Backspace)
                return true; // discarded, like every key that is not a digit
        } else if (type == QEvent::FocusOut && betweenControls(event)) {
            act([&] { m_state.Combo_LostFocus(field); });
        } else if (type == QEvent::FocusIn && betweenControls(event)) {
            QLineEdit *e = m_combos[field]->lineEdit();
            QMetaObject::invokeMethod(e, [e] { e->selectAll(); }, Qt::QueuedConnection);
        }
        return QMainWindow::eventFilter(watched, event);
    }
    if (watched == m_prenom || watched == m_nom || watched == m_note) {
        if (type == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            // Tab and Backtab only move the focus out of a name box: no edit.
            const bool leaves = watched != m_note && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab);
            if (!k->text().isEmpty() && !leaves) {
                bool accepted = true;
                act([&] { accepted = m_state.nameOrNoteKey(k->text()[0]); });
                if (!accepted)
                    return true;
            } else if (k->key() == Qt::Key_Delete) {
                act([this] { m_state.nameOrNoteKey(); });
            }
        } else if (type == QEvent::FocusOut && watched != m_note && betweenControls(event)) {
            const int which = watched == m_prenom ? 0 : 1;
            act([this, which] { m_state.Text_LostFocus(which); });
        }
        return QMainWindow::eventFilter(watched, event);
    }
    if (watched == m_age && type == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            act([this] { m_state.HScroll_age_Enter(); });
            return true;
        }
        // Qt's scroll bar inverts its controls for the wheel; the arrow keys keep their direction.
        if (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right) {
            m_age->triggerAction(k->key() == Qt::Key_Right ? QAbstractSlider::SliderSingleStepAdd
                                                            : QAbstractSlider::SliderSingleStepSub);
            return true;
        }
        return QMainWindow::eventFilter(watched, event);
    }
    if (watched == m_julien && type == QEvent::Enter) {
        m_julien->setToolTip(m_state.Image_cal_Julien_toolTip());
        return false;
    }
    if (auto *label = qobject_cast<QLabel *>(watched)) {
        for (int k = 1; k <= 12; ++k) {
            if (label == m_solaire[k] && type == QEvent::MouseButtonDblClick) {
                act([this, k] { m_state.Label_Solaire_DblClick(k); });
                return true;
            }
            if (label == m_dasha[k] && type == QEvent::MouseButtonPress) {
                act([this, k] { m_state.Label_Dasha_Click(k); });
                return true;
            }
            if (label == m_mois[k] && type == QEvent::MouseButtonPress) {
                act([this, k] { m_state.Label_mois_Click(k); });
                return true;
            }
        }
        if (label->objectName() == QLatin1String("Label_age") && type == QEvent::MouseButtonPress) {
            act([this] { m_state.Label_age_Click(); });
            return true;
        }
    }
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

void MainWindow::apply(QLabel *w, const LabelState &s)
{
    auto it = m_applied.find(w);
    const LabelState *last = it == m_applied.end() ? nullptr : &*it;
    if (!last || last->caption != s.caption)
        w->setText(s.caption);
    if (!last || last->toolTip != s.toolTip)
        w->setToolTip(s.toolTip);
    if (!last || last->fore != s.fore || last->back != s.back || last->opaque != s.opaque)
        setColors(w, s.fore, s.back, s.opaque);
    if (!last || last->framed != s.framed)
        w->setFrameShape(s.framed ? QFrame::Box : QFrame::NoFrame);
    if (!last || last->bold != s.bold || last->fontSize != s.fontSize) {
        QFont f = w->font();
        f.setBold(s.bold);
        if (s.fontSize > 0)
            f.setPointSizeF(s.fontSize);
        w->setFont(f);
    }
    if (const QVariant fit = w->property("fitFont"); fit.isValid() && (!last || last->caption != s.caption
                                                                        || last->bold != s.bold)) {
        QFont f = fit.value<QFont>();
        f.setBold(s.bold);
        const int room = w->contentsRect().width() - 2;
        while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(s.caption) > room)
            f.setPointSizeF(f.pointSizeF() - 0.25);
        w->setFont(f);
    }
    if (!last || last->left != s.left || last->top != s.top)
        if (s.left >= 0 && s.top >= 0)
            w->move(geometry::px(s.left), geometry::px(s.top));
    if (!last || last->visible != s.visible)
        w->setVisible(s.visible);
    m_applied.insert(w, s);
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

    QPalette pal = centralWidget()->palette();
    if (pal.color(QPalette::Window) != s.backColor && s.backColor.isValid()) {
        pal.setColor(QPalette::Window, s.backColor);
        centralWidget()->setPalette(pal);
        centralWidget()->setAutoFillBackground(true);
    }
    m_chart->setBackground(s.Picture_KUNDALI, s.kundaliGeneration);
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it)
        apply(it.key(), *it.value());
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
    // Pictures are drawn when first shown, for the pixel ratio of the window's screen; again only
    // for another picture or another ratio.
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
    setPicture(m_titre, s.Image_Titre);
    setPicture(m_image1, s.Image1);
    setPicture(m_image2, s.Image2);
    if (s.Image_cal_Julien.visible)
        setPicture(m_julien, QStringLiteral("Image_cal_Julien"));
    m_julien->setVisible(s.Image_cal_Julien.visible);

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
    setLine(m_prenom, s.Text_prenom);
    setLine(m_nom, s.Text_nom);
    auto setText = [](QPlainTextEdit *e, const LabelState &st) {
        QString t = st.caption;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (e->toPlainText() != t) {
            QSignalBlocker block(e);
            if (auto *note = qobject_cast<NoteBox *>(e))
                note->setNoteText(t);
            else
                e->setPlainText(t);
        }
        QPalette p = e->palette();
        if (st.back.isValid() && st.back.alpha() > 0 && p.color(QPalette::Base) != st.back) {
            p.setColor(QPalette::Base, st.back);
            e->setPalette(p);
        }
    };
    setText(m_note, s.Text_Note);
    setText(m_zodiacText, s.Text_zodiac);
    setText(m_weekdayText, s.Text_jourdeSemaine);
    setText(m_definition, s.Text_definition_palais);
    m_definition->setVisible(s.Text_definition_palais.visible);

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
