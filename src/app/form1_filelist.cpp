/*
 * Fills one list box with either record files or photographs and carries out what the user does
 * with the chosen entry. The two folder buttons and the image button open the panel by setting
 * path, pattern and colour and then calling refreshFileList, or close it if it was open. A click
 * or a search sets ListIndex, and the load, move and delete commands read it back through
 * selectedEntry. The list's back colour tells the two modes apart, and the picture name of
 * Command_reset decides what that button does. Moves and deletes end with a fresh reading of the
 * folder, which drops the selection.
 */
#include "app/form1state.h"

#include "app/chartarrows.h"
#include "app/printcommands.h"
#include "chart/palette.h"
#include "records/textfile.h"

#include <QCollator>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <vector>

// The file-list panel: the record files of the active data folder or the photographs of the
// image folder, the search box, the folder and photo buttons, the move of a record to the other
// folder and the delete. Every command acts on the entry selected at that moment.

namespace {

// Doubles as the mode marker: photoMode compares the list's back colour with this value, so the
// record list needs a different colour in its tag.
constexpr quint32 kPhotoListBack = 0xC0FFFF;

const QStringList &recordPattern()
{
    static const QStringList p{QStringLiteral("*.zvk")};
    return p;
}

const QStringList &photoPattern()
{
    static const QStringList p{QStringLiteral("*.gif"), QStringLiteral("*.bmp"), QStringLiteral("*.jpg"),
                               QStringLiteral("*.jpeg")};
    return p;
}

// Sorted by the French collation, on sort keys: a folder of thousands of records sorts at once.
void sortFrench(QStringList &names)
{
    // Built once, at the first sort, and reused by later ones.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::French, QLocale::France));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    // Each key is computed once per name instead of at each comparison. The names are moved into
    // the pairs, so the list holds nothing usable until the last loop moves them back. The key is
    // taken before emplace_back moves the name, so it comes from the intact text.
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    keyed.reserve(names.size());
    for (QString &n : names)
        keyed.emplace_back(collator.sortKey(n), std::move(n));
    // Names that differ in case only keep one order, whatever the folder's.
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        // On equal keys the plain QString order decides: "Anne.zvk" comes before "anne.zvk",
        // because the code of A (65) is below that of a (97). Without it std::sort could leave
        // such a pair in either order.
        const int c = a.first.compare(b.first);
        return c < 0 || (c == 0 && a.second < b.second);
    });
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[size_t(i)].second);
}

// The picture name is more than decoration: Command_reset_Click compares it to choose between a
// reset and a delete, so a new name here needs a branch there.
void setReset(Form1State &s, const char *picture, const char *toolTip)
{
    s.Command_reset.picture = QLatin1String(picture);
    s.Command_reset.toolTip = QString::fromUtf8(toolTip);
}

// The entry selected now, or an empty text.
QString selectedEntry(const Form1State &s)
{
    // ListIndex is -1 when nothing is selected; the upper bound also covers an index left over
    // from a longer list.
    const FileListBoxState &l = s.File_Fichier;
    return l.ListIndex >= 0 && l.ListIndex < l.List.size() ? l.List[l.ListIndex] : QString();
}

} // namespace

// The mode has no variable of its own. Changing the list's back colour for display reasons would
// also change which folder Efface_fichier deletes from and whether records can be moved.
bool Form1State::photoMode() const { return File_Fichier.back == palette::fromBgr(kPhotoListBack); }

// Path and Pattern must be set before the call. The selection is dropped because an old index
// could point at another file in the new list.
void Form1State::refreshFileList()
{
    // In the order of a French reader: accents and case count only between names otherwise equal.
    File_Fichier.List = QDir(File_Fichier.Path).entryList(File_Fichier.Pattern, QDir::Files, QDir::Unsorted);
    sortFrench(File_Fichier.List);
    File_Fichier.ListIndex = -1;
    ++File_Fichier.generation;
    Label_Nbr_Fiche.caption = QString::number(File_Fichier.List.size());
}

// ------------------------------------------------------------------------------ the buttons

void Form1State::Charge_Click(int i)
{
    // Only 1 and 2 are folder buttons; the pictures and tooltips below are written for these two
    // indexes.
    if (i != 1 && i != 2)
        return;
    Frame_Internet = false;
    unloadPalaisDuDestin();
    const QString one = files.dossierRessources + QStringLiteral("DATA1/");
    const QString two = files.dossierRessources + QStringLiteral("DATA2/");
    // The two folders swap roles together, so deplace_fichier has its source in dossierData and
    // its target in dossierDataAutre.
    files.dossierData = i == 1 ? one : two;
    files.dossierDataAutre = i == 1 ? two : one;
    Charge[1].picture = i == 1 ? QStringLiteral("DOSSIER_1") : QStringLiteral("DOSSIER_2");
    Charge[1].toolTip = i == 1 ? QStringLiteral("Dossier 1 Actif") : QStringLiteral("Dossier 1 Inactif");
    Charge[2].picture = i == 1 ? QStringLiteral("DOSSIER_4") : QStringLiteral("DOSSIER_3");
    Charge[2].toolTip = i == 1 ? QStringLiteral("Dossier 2 Inactif") : QStringLiteral("Dossier 2 Actif");
    printing->apercu_impression_Invisible();
    Text_definition_palais.visible = false;
    Text_Cherche.caption.clear();
    // With the panel open, a click changes the active folder but only closes the panel. For
    // example, with folder 1 listed, a click on 2 makes DATA2 active and closes; the next click on
    // 2 lists it.
    if (Frame_FileFichier) {
        Frame_FileFichier = false;
        setReset(*this, "reset_efface_0", "Initialise");
        return;
    }
    File_Fichier.fore = Qt::white;
    Frame_FileFichier = true;
    setReset(*this, "reset_efface_1", "Efface le fichier sélectionné");
    File_Fichier.toolTip.clear();
    Label_Nbr_Fiche.toolTip = QStringLiteral("Total de vos fichiers");
    focusRequest = QStringLiteral("Text_Cherche");
    File_Fichier.Path = files.dossierData;
    File_Fichier.Pattern = recordPattern();
    refreshFileList();
    // The tag keeps the record list's colour as a number, so putting it back also ends photo mode
    // after a visit to the photographs.
    File_Fichier.back = palette::fromBgr(File_Fichier.tag.toUInt());
}

void Form1State::Bouton_Image_Click()
{
    Text_Cherche.caption.clear();
    Frame_Internet = false;
    printing->apercu_impression_Invisible();
    Text_definition_palais.visible = false;
    Label_Nbr_Fiche.caption.clear();
    Label_Nbr_Fiche.toolTip.clear();
    File_Fichier.toolTip.clear();
    // An open panel is closed even when it was showing records; a second click is then needed to
    // see the photographs.
    if (Frame_FileFichier) {
        Frame_FileFichier = false;
        setReset(*this, "reset_efface_0", "Initialise");
        return;
    }
    setReset(*this, "Image_efface_Photo", "Supprime l'image sélectionnée");
    Frame_FileFichier = true;
    File_Fichier.Path = files.dossierImage;
    focusRequest = QStringLiteral("Text_Cherche");
    // From here on photoMode() is true, and double click, Delete and Control take their photograph
    // branches.
    File_Fichier.back = palette::fromBgr(kPhotoListBack);
    File_Fichier.fore = Qt::black;
    File_Fichier.Pattern = photoPattern();
    refreshFileList();
}

// ------------------------------------------------------------------------------ the list

void Form1State::File_Fichier_Click(int index)
{
    // An index outside the list, such as the -1 of a failed search, clears the selection but
    // leaves fichierSelection at its last value.
    File_Fichier.ListIndex = index >= 0 && index < File_Fichier.List.size() ? index : -1;
    if (File_Fichier.ListIndex < 0)
        return;
    fichierSelection = File_Fichier.List[File_Fichier.ListIndex];
    File_Fichier.toolTip = photoMode() ? QStringLiteral("SUPPR supprime l'image")
                                       : QStringLiteral("CTRL déplace le fichier, SUPPR supprime le fichier");
}

void Form1State::File_Fichier_DblClick()
{
    // The entry is a copy, so it outlives any change to the list made by the calls below.
    const QString entry = selectedEntry(*this);
    if (!Frame_FileFichier || entry.isEmpty())
        return;
    fichierSelection = entry;
    if (!photoMode()) {
        // The load erases the arrows itself, and only once the file has been read.
        loadRecord(files.dossierData + entry);
        // No closeFilePanel here: loadRecord calls it at the end of a successful load, and a
        // refused record leaves the list open for another choice.
        return;
    }
    arrows->efface_fleche();
    // Only the file name is kept, without its folder; loadRecord joins it to the image folder
    // again when the record is read.
    nomPhoto = entry;
    AffichePhotoAjustee(files.dossierImage + entry);
    couleur_Disk_Rouge_Vert();
    closeFilePanel();
}

void Form1State::closeFilePanel()
{
    Frame_FileFichier = false;
    Text_Cherche.caption.clear();
    setReset(*this, "reset_efface_0", "Initialise");
}

void Form1State::File_Fichier_KeyDown(int key)
{
    // Control only arms the move. Charge_DragDrop then carries it out, or Label_deplace_DragCancel
    // disarms it; photographs have no other folder to go to.
    if (key == Qt::Key_Control) {
        if (!photoMode() && !selectedEntry(*this).isEmpty())
            deplaceEnCours = true;
    } else if (key == Qt::Key_Delete) {
        Efface_fichier();
    }
}

void Form1State::File_Fichier_MouseMove(double x, double y)
{
    sourisX = qRound(x);
    sourisY = qRound(y + 180);
}

void Form1State::Text_Cherche_Change(const QString &text)
{
    Text_Cherche.caption = text;
    // Each change searches again from the top for a name starting with the text, ignoring case. No
    // match, or an emptied box, gives -1 and so deselects.
    indexTrouve = SearchListBox(File_Fichier.List, text, -1, false);
    File_Fichier_Click(indexTrouve);
}

int Form1State::SearchListBox(const QStringList &list, const QString &searchPattern, int startIndex, bool exactMatch)
{
    if (searchPattern.isEmpty() || list.isEmpty())
        return -1;
    const int n = int(list.size());
    // The search begins after startIndex and wraps round, reaching startIndex last. With 5 entries
    // and startIndex 3 it visits 4, 0, 1, 2, 3; with startIndex 4, first is 5 and the modulo
    // brings it back to 0.
    const int first = startIndex >= 0 && startIndex < n ? startIndex + 1 : 0;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        const bool found = exactMatch ? list[i].compare(searchPattern, Qt::CaseInsensitive) == 0
                                      : list[i].startsWith(searchPattern, Qt::CaseInsensitive);
        if (found)
            return i;
    }
    return -1;
}

// ------------------------------------------------------------------------------ move and delete

void Form1State::Charge_DragDrop()
{
    if (!deplaceEnCours)
        return;
    // Cleared before the move, so one press of Control allows one drop at most.
    deplaceEnCours = false;
    deplace_fichier();
}

void Form1State::Label_deplace_DragCancel() { deplaceEnCours = false; }

void Form1State::deplace_fichier()
{
    const QString entry = selectedEntry(*this);
    if (entry.isEmpty() || photoMode())
        return;
    fichierSelection = entry;
    const QString from = files.dossierData + entry;
    const QString to = files.dossierDataAutre + entry;
    QString why;
    if (!QFile::exists(from)) {
        why = QStringLiteral("il n'existe plus");
    } else {
        // The file of the same name there goes only once the move is sure to be possible:
        // it is set aside, and put back if the rename is refused.
        const QString aside = to + QStringLiteral(".remplace");
        const bool replaces = QFile::exists(to);
        // QFile::rename does not overwrite, so the old file has to leave the name first. An
        // existing .remplace file also stops the move, which keeps its contents. Such a file does
        // not match *.zvk and so is not listed.
        if (replaces && (QFile::exists(aside) || !QFile::rename(to, aside))) {
            why = QStringLiteral("la fiche du même nom dans l'autre dossier ne peut pas être remplacée");
        } else {
            // An object rather than the static rename, because errorString() then gives the reason
            // for the message.
            QFile source(from);
            if (source.rename(to)) {
                if (replaces)
                    QFile::remove(aside);
            } else {
                why = textfile::frenchReason(source.errorString());
                if (replaces)
                    QFile::rename(aside, to);
            }
        }
    }
    if (!why.isEmpty())
        showMessage(QStringLiteral("La fiche « %1 » n'a pas été déplacée : %2.").arg(entry, why));
    // Read again after a failure too: the record may have vanished from the folder, and the list
    // should stop offering it.
    refreshFileList();
}

void Form1State::Efface_fichier()
{
    const QString entry = selectedEntry(*this);
    if (!Frame_FileFichier || entry.isEmpty()) {
        timedMessage(QStringLiteral("Veuillez sélectionnez un fichier à effacer !"), 2);
        return;
    }
    fichierSelection = entry;
    // The path is fixed before the dialog opens, so the file deleted is the one named in the
    // question.
    const QString path = (photoMode() ? files.dossierImage : files.dossierData) + entry;
    titreDialogue = QStringLiteral("EFFACER");
    messageDialogue = QStringLiteral("VOULEZ-VOUS EFFACER: ") + QStringLiteral("\r\n") + entry.toUpper()
                      + QStringLiteral(" ?");
    // The dialog takes its title and text from the two members set above and leaves its answer in
    // reponseDialogue; any value but 1 keeps the file.
    boiteDialogue();
    if (reponseDialogue == 1) {
        QFile f(path);
        if (!f.remove())
            showMessage(QStringLiteral("Le fichier « %1 » n'a pas été effacé : %2.")
                            .arg(entry, textfile::frenchReason(f.errorString())));
        refreshFileList();
    }
    Label_Nbr_Fiche.caption = QString::number(File_Fichier.List.size());
}

void Form1State::Command_reset_Click()
{
    if (Frame_Internet) {
        // While the link panel is open the button deletes a link, whatever else its picture says.
        Efface_Url();
        return;
    }
    // A picture name outside these three does nothing.
    if (Command_reset.picture == QLatin1String("reset_efface_0"))
        reset();
    else if (Command_reset.picture == QLatin1String("reset_efface_1")
             || Command_reset.picture == QLatin1String("Image_efface_Photo"))
        Efface_fichier();
}
