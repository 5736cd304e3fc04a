#pragma once
#include "app/controls.h"
#include "app/reportfiles.h"
#include "app/resourcefolder.h"
#include "app/services.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

// The main window's parts with a class of their own are only declared: the files that use one
// include its header.
class AgesOfLife;
class ChartArrows;
class DateEntry;
class DocumentCommands;
class FilePanel;
class GrandCycle;
class LinkPanel;
class PrintCommands;
class RecordCommands;
class ThemeSettings;
class WindowCommands;

// The main window without its widgets: the consultant, the program-wide variables, and one small
// value per control that the procedures write and read back. The procedures keep their own names
// and run in the order the program relies on; the widgets only render this state. Each secondary
// window has a state class of its own, owned by the part it belongs to (see
// app/secondarystate.h).
class Form1State
{
public:
    explicit Form1State(Services services);
    ~Form1State();

    Services sv;
    QString programFolder;         // folder that receives RESSOURCES/ (no trailing separator)
    QString installFolder;         // folder that holds the program, when it differs or is read-only
    bool nothingSaved = false;     // no folder can receive files (said at start): start-up writes say nothing
    std::function<void()> changed; // state changed outside a forwarded action (timers)

    // ---------------------------------------------------------------- program-wide module
    int numTheme = 0;
    int decalageAbrege = 0;
    QColor couleurCalend;
    bool imprimeGrandCycle = false, imprimeSeigneurMois = false, imprimeNote = false, imprimePeriode = false,
         imprimePhoto = false, imprimePalaisDestin = false;
    std::array<QString, 36> periodes;
    std::array<QString, 36> periodesImprime;
    QString texteDinanka, textePurnanka, texteJourSemaine, texteInitiales, texteNakshatra;
    bool flecheDessinee = false;
    int numPalais = 0;
    int numJourSemaine = 0;

    // ---------------------------------------------------------------- consultant
    QString prenomConsultant, nomConsultant;
    QString jourNaiss, MoisNaiss, AnNaiss1, AnNaiss2;
    QString jourMoisNaiss, DateNaiss, AnNaissSigne;
    int AnNaiss = 0;
    // The date the four birth fields name, "dd/mm/yyyy"; whether it exists is the reader's to check.
    QString birthFieldsDate() const;
    QString nomPhoto, texteNote;
    int calJulien = 0;
    QString DateNaiss_J, jourNaiss_J, MoisNaiss_J, AnNaiss_J;

    // ---------------------------------------------------------------- ages
    int ageConsultant = 1;
    int valeurAge = 1;

    // ---------------------------------------------------------------- natal chart
    int num_Zodiac = 0;
    int NumeroZodiac = 0;
    int signeSolaire = 0;
    int degreSolaire = 0;
    std::array<QString, 13> categoriePalais;
    QString codeSigne;
    int numNakshatra = 0; // 0: none yet
    int numSeigneurAn = 0;
    int Annee_defile = 0;
    QString texteSeigneurAn;
    std::array<QString, 13> tabSeigneurMois;
    QString anAnneeDefile, dateAnneeDefile;
    int decalageMois = 0;
    int palaisMois = 0;
    int ageAvant = 0;
    int NombreDivinite = 0;
    int numDinanka = 0, numPurnanka = 0;

    // ---------------------------------------------------------------- question and paths
    QString titreDialogue, messageDialogue;
    int reponseDialogue = 0;
    ResourceFolder files; // RESSOURCES/, its folders, CONFIG.CFG and INTERNET.DAT
    ReportFiles reports;  // personality reports handed to an editor
    std::array<QString, 11> lienDefaut;
    QString couleurFond, couleurAccent;

    // ---------------------------------------------------------------- controls of Form1
    QColor backColor; // Form1.BackColor
    LabelArray Label_Solaire, Label_annee, Label_mois, Label_MoisDate, Label_Dasha, Label_DashaDate;
    LabelState Label_zodiac, Label_nomNakshatra, Label_Nak, Label_jourdeSemaine, Label_divinite, Label_dinanka_Purnanka,
        Label_Lal_Kitab, Label_anneedefile, Label_anneedefile_Suite, Label_age, Label_cal_julien, Label_message;
    LabelState Text_zodiac, Text_jourdeSemaine, Text_definition_palais; // caption = the box's text
    LabelState Text_prenom, Text_nom, Text_Note;
    ComboState Combo_jourNaiss, Combo_moisNaiss, Combo_AnNaiss1, Combo_AnNaiss2;
    LabelState Image_cal_Julien;
    std::array<LabelState, 6> ImageTriDeva; // 1, 2 (kind "C"), 4, 5 (kind "T")
    bool frame_messageSauve = false;        // visible
    QString Picture_KUNDALI;                // picture key of the chart background
    int kundaliGeneration = 0;              // grows each time the chart picture is set (erases arrows)
    ButtonState Command2, Command_Disk_Vert, Command_reset, Command_DateNow, Bouton_seigneurjour, Command_categorie,
        Btn_cycle_partiel, Bouton_Internet, Bouton_Image;
    std::array<ButtonState, 3> Charge;   // 1, 2
    QString Image_Titre, Image1, Image2; // picture keys of the theme decorations
    ScrollState HScroll_age;
    QString focusRequest; // objectName of the control that should take the focus

    // menu entries
    ActionState Mnu_Julien, Mnu_abrege, MnuAzur_cycle, MnuAzur_Aum, MnuMauve_cycle, MnuMauve_Aum, Mnuperiode,
        MnuImprime, MnuApercu_Impression, Mnu_palaisdestin, MnuFleche, MnuDevant, MnuCalendrier, MnuPersonalite,
        MnuQuitter, Mnucelebrites, MnuAide, MnuPropos, MnuCalculatrice, MnuBlocNotes;

    // the main window's panels and commands, always present (app/filepanel.h, app/linkpanel.h,
    // app/recordcommands.h, app/themesettings.h, app/windowcommands.h)
    std::unique_ptr<FilePanel> filePanel;
    std::unique_ptr<LinkPanel> linkPanel;
    std::unique_ptr<RecordCommands> records;
    std::unique_ptr<ThemeSettings> themes;
    std::unique_ptr<WindowCommands> windows; // the periods, age, palace and calendar windows

    // ================================================================ start-up, Generate, themes
    // The whole start-up. False when another copy runs: the message was shown, nothing was created.
    bool Form_Load();
    void cree_repertoire();
    void Command2_Click();
    void cycle();
    void resetAgeMarks(); // the year lord, the month and sub-period marks of the age shown
    void change_couleurAge(const QString &couleur);
    void boiteDialogue();
    void Quitter_Mirvane();
    bool QueryUnload(); // true: the window may close (never: the program ends through quit)
    // Timed message in the panel: shown now, hidden after the seconds unless a newer one is up.
    void timedMessage(const QString &text, double seconds);
    void setChartPicture(); // Picture_KUNDALI = Image_Kundali(numTheme)
    // Tells the practitioner that a file could not be written.
    void writeFailed(const QString &path, const QString &why);
    void showMessage(const QString &text); // a message box with the program's title
    int messageGeneration = 0;
    int noSignMessage = -1; // the timed message that said no sign could be found

    // ================================================================ natal chart
    void Position_solaire();
    void categorie_couleur();
    void Nakshatra();
    void seigneur_annee();
    void Seigneur_Mois();
    void Label_Solaire_DblClick(int index);
    void trouverJourdeSemaine();
    void JG_reset();
    void Mnu_Julien_Click();
    QString julianIndicatorToolTip() const;
    void clearNatalChart(const QString &why); // no sign found: nothing stale is shown as current

    // ================================================================ date entry, names, reset
    std::unique_ptr<DateEntry> entry; // the four birth-date fields (app/dateentry.h)
    void couleur_Disk_Rouge_Vert();
    void reset();
    void Command_reset_Click();
    void nameOrNoteKey();            // a key typed in a name or the note box
    bool nameOrNoteKey(QChar typed); // a character typed there; false: refused (a double quote)
    void Text_LostFocus(int which);  // 0 first name, 1 last name: proper case
    static QString properCase(const QString &text);

    // ================================================================ texts and report
    void Nakshatra_Text();
    void Dinaka_Punanka_Text();
    void initial_Text();
    void MnuPersonalite_Click();
    QString texteLettreInitiale;      // text of the initial looked up last
    int weekdayMessageGeneration = 0; // grows with each "no name" message in Text_jourdeSemaine

    // ================================================================ arrows, documents, keep in front
    std::unique_ptr<ChartArrows> arrows;         // the arrows on the chart and their options window
    std::unique_ptr<DocumentCommands> documents; // help, famous people, notepad, calculator
    void MnuDevant_Click();

    // ================================================================ grand cycle
    // the ring and its start dates, the partial view, the tri-deva marks (app/grandcycle.h)
    std::unique_ptr<GrandCycle> grandCycle;

    // ================================================================ ages of life
    // the age bar, the year of age, the period caption, the periods list (app/agesoflife.h)
    std::unique_ptr<AgesOfLife> agesOfLife;

    // ================================================================ printing
    std::unique_ptr<PrintCommands> printing; // the preview, the print options, the lords of the day
};
