/*
 * Holds the main window's state: it gives the controls their starting values, runs the start-up
 * sequence, regenerates the chart and shows questions and messages. The constructor builds the
 * helper objects, then Form_Load prepares folders, settings and the default birth date before
 * computing the first chart. Command2_Click later repeats the chart steps in the same order for
 * the current date. Both rely on HScroll_age.tag, where "VERT" means the cycles match the inputs
 * and "ROUGE" that they are stale; change_couleurAge turns that state into colours and enabled
 * menus. Dialogs, timers and quitting go through optional services in sv, tested before use.
 */
#include "app/form1state.h"

#include "app/affichecyclestate.h"
#include "app/agesoflife.h"
#include "app/appconfig.h"
#include "app/chartarrows.h"
#include "app/choixagestate.h"
#include "app/dateentry.h"
#include "app/documentcommands.h"
#include "app/filepanel.h"
#include "app/frmcalendstate.h"
#include "app/grandcycle.h"
#include "app/linkpanel.h"
#include "app/palaisdudestinstate.h"
#include "app/printcommands.h"
#include "app/recordcommands.h"
#include "app/themesettings.h"
#include "app/windowcommands.h"
#include "chart/dates.h"
#include "chart/palette.h"
#include "cycles/round.h"

namespace {

QColor bgr(quint32 v)
{
    return palette::fromBgr(v);
}

constexpr quint32 kGrey = 0x808080;
constexpr quint32 kCycleValid = 0xC0FFC0;
// Read as blue-green-red this is a light red; read as red-green-blue it would be a light blue. The
// two values above look the same either way, so only this one shows a mix-up of the byte order.
constexpr quint32 kCycleStale = 0xC0C0FF;

} // namespace

// Each helper receives this object while it is still being built, so a helper's constructor must
// not count on the control values set in the body below. Members are initialised in the order the
// class declares them, whatever the order of this list.
Form1State::Form1State(Services services)
    : sv(std::move(services))
    , filePanel(std::make_unique<FilePanel>(*this))
    , linkPanel(std::make_unique<LinkPanel>(*this))
    , records(std::make_unique<RecordCommands>(*this))
    , themes(std::make_unique<ThemeSettings>(*this))
    , windows(std::make_unique<WindowCommands>(*this))
    , entry(std::make_unique<DateEntry>(*this))
    , arrows(std::make_unique<ChartArrows>(*this))
    , documents(std::make_unique<DocumentCommands>(*this))
    , grandCycle(std::make_unique<GrandCycle>(*this))
    , agesOfLife(std::make_unique<AgesOfLife>(*this))
    , printing(std::make_unique<PrintCommands>(*this))
{
    // Design-time values of the controls.
    for (int k = 1; k <= 12; ++k) {
        // The twelve positions are numbered from 1, here and in the other loops over these labels;
        // index 0 is not touched.
        LabelState &s = Label_Solaire[k];
        s.caption = QString::number(k);
        s.tag = QString::number(k);
        s.visible = false;

        Label_annee[k].visible = false;
        Label_annee[k].bold = true;
        // Positions 2, 3 and 4 get the first colour; 1 and 5 to 12 get the second.
        Label_annee[k].fore = bgr((k >= 2 && k <= 4) ? 0x0040C0 : 0x0000C0);

        Label_mois[k].visible = false;
        Label_mois[k].fore = bgr(kGrey);
        Label_MoisDate[k].caption = QStringLiteral("Date");
        Label_MoisDate[k].fore = bgr(kGrey);
        Label_Dasha[k].fore = palette::qb(6);
        Label_DashaDate[k].fore = bgr(kGrey);
    }
    Label_age.caption = QStringLiteral("1");
    Label_age.toolTip = QStringLiteral("Choisissez un âge.");
    Label_age.framed = true;
    Label_Lal_Kitab.fore = Qt::white;
    Label_Lal_Kitab.back = bgr(0xDC8E2C);
    Label_Lal_Kitab.opaque = true;
    Label_Lal_Kitab.framed = true;
    Label_cal_julien.caption = QStringLiteral("Naissance 1600 - 2199");
    Image_cal_Julien.visible = false;
    Text_definition_palais.visible = false;
    for (auto &m : ImageTriDeva)
        m.visible = false;
    Command2.toolTip = QStringLiteral("Génère les cycles");
    Command_Disk_Vert.toolTip = QStringLiteral("Sauve");
    Command_Disk_Vert.back = Qt::white;
    Command_reset.toolTip = QStringLiteral("Initialise");
    Command_categorie.toolTip = QStringLiteral("Affiche la catégorie des palais.");
    Command_categorie.picture = QStringLiteral("Image_categorie");
    Btn_cycle_partiel.toolTip = QStringLiteral("Affiche les 3 cycles uniquement.");
    Btn_cycle_partiel.picture = QStringLiteral("Btn_cycle_partiel");
    Bouton_seigneurjour.toolTip = QStringLiteral("Seigneur du jour");
    Bouton_Internet.picture = QStringLiteral("Image_Internet");
    Bouton_Internet.toolTip = QStringLiteral("Internet");
    Bouton_Image.picture = QStringLiteral("Image_Bouton_Image");
    Bouton_Image.toolTip = QStringLiteral("Fichier image");
    Combo_jourNaiss.items.clear();
    // Padded to two digits, so 1 becomes "01", the same form as the birth date strings that
    // Form_Load passes to these fields.
    for (int d = 1; d <= 31; ++d)
        Combo_jourNaiss.items << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
    for (int m = 1; m <= 12; ++m)
        Combo_moisNaiss.items << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    // Centuries 16 to 21 with years 00 to 99 give 1600 to 2199, the range announced in
    // Label_cal_julien. Change the two together.
    for (int c = 16; c <= 21; ++c)
        Combo_AnNaiss1.items << QString::number(c);
    for (int y = 0; y <= 99; ++y)
        Combo_AnNaiss2.items << QStringLiteral("%1").arg(y, 2, 10, QLatin1Char('0'));
}

// Defined here because deleting through std::unique_ptr needs the complete helper types, which the
// includes above supply.
Form1State::~Form1State() = default;

// ------------------------------------------------------------------------------ start-up

bool Form1State::Form_Load()
{
    // A second copy is refused before anything is created.
    if (sv.otherCopyRunning && sv.otherCopyRunning()) {
        if (sv.dialogs)
            sv.dialogs->message(appconfig::applicationTitle(),
                                QStringLiteral("Le logiciel M.I.R.V.A.N.E est déjà actif !"));
        return false;
    }
    // The default links.
    const QStringList links = appconfig::defaultLinks();
    // Shifts a list counted from 0 to an array counted from 1. QStringList::value gives an empty
    // string past the end, so a list shorter than ten is accepted.
    for (int i = 1; i <= 10; ++i)
        lienDefaut[i] = links.value(i - 1);
    // Button pictures (the chart boxes take their cursor from the picture store in the widgets).
    Command_Disk_Vert.picture = QStringLiteral("Diskette_0");
    // More than a picture: Command_reset_Click compares this name to choose its action, and
    // "reset_efface_0" selects a full reset.
    Command_reset.picture = QStringLiteral("reset_efface_0");
    // The full view of the chart.
    grandCycle->modeCyclePartiel = 0;
    // The resource folder and its file names.
    cree_repertoire();
    // The settings: theme and abbreviated lord names.
    themes->Fichier_config();
    if (decalageAbrege == 9) {
        Mnu_abrege.checked = true;
        for (int k = 1; k <= 12; ++k)
            Label_Dasha[k].fontSize = Label_annee[k].fontSize = Label_mois[k].fontSize = 14;
    }
    // The theme's colours and pictures; CONFIG.CFG written clean.
    themes->Choix_Couleur_Kundali();
    // The link file, only when missing.
    if (!ResourceFolder::FileExists(files.fichierInternet))
        if (const QString why = files.writeLinks(lienDefaut); !why.isEmpty())
            writeFailed(files.fichierInternet, why);
    // The default photograph and the record folder buttons.
    records->showDefaultPhoto();
    Charge[1].picture = QStringLiteral("DOSSIER_1");
    Charge[1].toolTip = QStringLiteral("Dossier 1 Actif");
    Charge[2].picture = QStringLiteral("DOSSIER_4");
    Charge[2].toolTip = QStringLiteral("Dossier 2 Inactif");
    // The age bar covers the ten rounds of the grand cycle (the text and start-age tables are
    // constants of the pure libraries).
    HScroll_age.maximum = cycles::maxAge;
    // The default birth date, then the four fields (their change handling runs).
    jourNaiss = QStringLiteral("01");
    MoisNaiss = QStringLiteral("01");
    AnNaiss1 = QStringLiteral("19");
    AnNaiss2 = QStringLiteral("00");
    DateNaiss = QStringLiteral("01/01/1900");
    jourMoisNaiss = QStringLiteral("01/01");
    // The indexes 0 to 3 stand for day, month, century and year of the century. The variables
    // already hold the whole default date at the first call, so change handling does not start
    // from a half-filled one.
    entry->setComboText(0, jourNaiss);
    entry->setComboText(1, MoisNaiss);
    entry->setComboText(2, AnNaiss1);
    entry->setComboText(3, AnNaiss2);
    // Everything printed; no photograph; age 1.
    imprimeGrandCycle = imprimeSeigneurMois = imprimeNote = imprimePhoto = imprimePalaisDestin = true;
    nomPhoto.clear();
    ageConsultant = 1;
    valeurAge = 1;
    AnNaissSigne = QStringLiteral("1900");
    // The first year of age.
    if (const auto birth = dates::parse(DateNaiss))
        agesOfLife->setYearOfAge(*birth, HScroll_age.value);
    // Stale cycles, so that the first computation marks them valid.
    HScroll_age.tag = QStringLiteral("ROUGE");
    // The first chart.
    Position_solaire();
    seigneur_annee();
    Seigneur_Mois();
    grandCycle->Maha_Dasha();
    agesOfLife->defile_MahaDasha();
    Dinaka_Punanka_Text();
    agesOfLife->cycle20ans();
    change_couleurAge(QStringLiteral("vert"));
    grandCycle->triDeva();
    return true;
}

void Form1State::cree_repertoire()
{
    files.cree_repertoire(programFolder);
}

// Stays silent while nothingSaved is set; otherwise the path and the reason are joined into one
// message.
void Form1State::writeFailed(const QString &path, const QString &why)
{
    if (nothingSaved)
        return;
    showMessage(ResourceFolder::writeFailure(path, why));
}

void Form1State::showMessage(const QString &text)
{
    // Without a dialog service the text is dropped, and the caller is not told.
    if (sv.dialogs)
        sv.dialogs->message(appconfig::applicationTitle(), text);
}

void Form1State::setChartPicture()
{
    Picture_KUNDALI = QStringLiteral("Image_Kundali_%1").arg(numTheme);
    // Advances on every call, even when the theme and so the picture name are unchanged.
    ++kundaliGeneration;
}

void Form1State::MnuDevant_Click()
{
    // checked: kept above other windows; unchecked: sent behind them (the window applies it)
    MnuDevant.checked = !MnuDevant.checked;
}

// ------------------------------------------------------------------------------ Generate

void Form1State::Command2_Click()
{
    setChartPicture();
    windows->unloadChoixAge();
    change_couleurAge(QStringLiteral("vert"));
    grandCycle->CyclePartiel_annule();
    // Set explicitly because change_couleurAge leaves the menus alone when the tag was already
    // "VERT".
    Mnuperiode.enabled = true;
    windows->unloadPalaisDuDestin();
    // Must come before the computations below: it hides the Label_Solaire labels and blanks the
    // year captions, so running it later would wipe whatever those steps had put there.
    cycle();
    Position_solaire();
    seigneur_annee();
    Seigneur_Mois();
    grandCycle->Maha_Dasha();
    agesOfLife->defile_MahaDasha();
    grandCycle->triDeva();
}

void Form1State::cycle()
{
    for (int k = 1; k <= 12; ++k) {
        Label_Solaire[k].visible = false;
        // All twelve captions become "1", unlike the 1 to 12 given by the constructor; the tag,
        // which also received the position number, is left alone.
        Label_Solaire[k].caption = QStringLiteral("1");
    }
    resetAgeMarks();
    change_couleurAge(QStringLiteral("vert"));
}

void Form1State::resetAgeMarks()
{
    for (int k = 1; k <= 12; ++k) {
        Label_annee[k].caption.clear();
        // The month and Dasha date rows lose the grey set by the constructor and take the same
        // colour as Label_Dasha. Label_annee loses only its caption and keeps its colour and bold.
        Label_Dasha[k].fore = Label_DashaDate[k].fore = Label_mois[k].fore = palette::qb(6);
        Label_MoisDate[k].fore = bgr(kGrey);
        Label_Dasha[k].bold = Label_mois[k].bold = false;
    }
}

void Form1State::change_couleurAge(const QString &couleur)
{
    // Callers may pass "vert" or "VERT"; the tag is stored in capitals because the comparisons
    // here and in initial_Text are case-sensitive.
    const QString c = couleur.toUpper();
    // The menu entries that read the cycles: enabled only while they are true.
    const auto enableCycleMenus = [this](bool on) {
        // MnuPersonalite_Click also tests its own enabled flag, so this switch blocks the report
        // itself and not just the menu entry.
        for (ActionState *m : {&Mnuperiode, &MnuImprime, &MnuApercu_Impression, &Mnu_palaisdestin, &MnuPersonalite})
            m->enabled = on;
    };
    // Only a change of state acts: "vert" on a tag already "VERT" alters nothing. That is why
    // Form_Load and loadRecord set the tag to "ROUGE" just before asking for "vert".
    if (c == QLatin1String("VERT") && HScroll_age.tag == QLatin1String("ROUGE")) {
        Command2.picture = QStringLiteral("CycleBouton_0");
        Command2.toolTip = QStringLiteral("Cycle vrai !");
        enableCycleMenus(true);
        Label_age.back = bgr(kCycleValid);
        Label_age.opaque = true;
    } else if (c == QLatin1String("ROUGE") && HScroll_age.tag == QLatin1String("VERT")) {
        Command2.picture = QStringLiteral("CycleBouton_1");
        Command2.toolTip = QStringLiteral("Cycle faux !");
        enableCycleMenus(false);
        windows->unloadPalaisDuDestin();
        Label_age.back = bgr(kCycleStale);
        Label_age.opaque = true;
    }
    // Written even when neither branch ran, so a first call on an empty tag records the state
    // without touching colours or menus.
    HScroll_age.tag = c;
}

// ------------------------------------------------------------------------------ questions, exit, messages

void Form1State::boiteDialogue()
{
    // Callers fill titreDialogue and messageDialogue first, then act only on 1. With no dialog
    // service the answer is 2, so nothing is saved, erased or quit without a confirmation.
    reponseDialogue = sv.dialogs ? sv.dialogs->okCancel(titreDialogue, messageDialogue) : 2;
}

void Form1State::Quitter_Mirvane()
{
    titreDialogue = QStringLiteral("QUITTER");
    messageDialogue = QStringLiteral("Voulez-vous vraiment quitter le logiciel ?\r\n\r\n"
                                     "Les modifications non sauvegardées seront perdues.");
    boiteDialogue();
    if (reponseDialogue == 1 && sv.quit)
        sv.quit();
}

bool Form1State::QueryUnload()
{
    Quitter_Mirvane();
    // The close request is refused whatever the answer; a confirmed exit goes through sv.quit
    // instead.
    return false;
}

void Form1State::timedMessage(const QString &text, double seconds)
{
    // Each message takes a new number. If message 1 is shown for 2.3 seconds and message 2 arrives
    // one second later, the first timer finds 2 instead of its own 1 and leaves the panel to the
    // second timer.
    const int mine = ++messageGeneration;
    Label_message.caption = text;
    frame_messageSauve = true;
    // With no timer, nothing would hide the panel later, so the flag drops at once; the caption
    // keeps the text.
    if (seconds <= 0 || !sv.timers) {
        frame_messageSauve = false;
        return;
    }
    sv.timers->after(seconds, [this, mine] {
        if (mine != messageGeneration)
            return; // a newer message is on show and hides the panel itself
        frame_messageSauve = false;
        if (changed)
            changed();
    });
}
