/*
 * One panel and one list serve two uses, the records of the active folder and the photos. No flag
 * says which: the list's back colour does, and the methods that load, move or delete ask
 * photoMode() before they build a path. Each opening button also closes the panel, and opening
 * sets path, pattern and colours around a refill of the list. Selecting an entry copies its name
 * to the record commands. Moving a record takes two steps, the Control key to arm it and a drop to
 * carry it out.
 */
#include "app/filepanel.h"

#include "app/form1state.h"
#include "app/linkpanel.h"
#include "app/recordcommands.h"
#include "app/windowcommands.h"

#include "app/chartarrows.h"
#include "app/printcommands.h"
#include "chart/palette.h"
#include "records/textfile.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

// Blue C0, green FF, red FF, a pale yellow. It doubles as the mark of photo mode, so the record
// list must keep a different back colour.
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
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::French, QLocale::France));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    keyed.reserve(names.size());
    // std::move is only a cast here: the string is moved when the pair is built, after its key
    // exists. The emptied slots of names stay in place and are refilled in sorted order below.
    for (QString &n : names)
        keyed.emplace_back(collator.sortKey(n), std::move(n));
    // Names that differ in case only keep one order, whatever the folder's.
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        const int c = a.first.compare(b.first);
        return c < 0 || (c == 0 && a.second < b.second);
    });
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[size_t(i)].second);
}

} // namespace

FilePanel::FilePanel(Form1State &main)
    : m_main(main)
{
    File_Fichier.fore = Qt::white;
    Text_Cherche.toolTip = QStringLiteral("Cherche une fiche.");
    Label_Nbr_Fiche.toolTip = QStringLiteral("total de vos fichiers");
    Label_Nbr_Fiche.fore = palette::fromBgr(0x00FFFF);
    Label_Nbr_Fiche.back = Qt::black;
    Label_Nbr_Fiche.opaque = Label_Nbr_Fiche.framed = true;
}

// The reset button belongs to the main window and follows the state of this panel, so whatever
// opens or closes the panel calls this too. Tooltips are read as UTF-8 because they hold accents.
void FilePanel::setReset(const char *picture, const char *toolTip)
{
    m_main.Command_reset.picture = QLatin1String(picture);
    m_main.Command_reset.toolTip = QString::fromUtf8(toolTip);
}

// An empty string stands for no selection, which is what callers test before joining the name to a
// folder.
QString FilePanel::selectedEntry() const
{
    const FileListBoxState &l = File_Fichier;
    return l.ListIndex >= 0 && l.ListIndex < l.List.size() ? l.List[l.ListIndex] : QString();
}

// The tag keeps the record colour as a decimal BGR number, for example "65535" for 0x00FFFF,
// because opening the photos overwrites the back colour; Charge_Click restores it from there.
void FilePanel::setRecordListBack(const QColor &back)
{
    File_Fichier.back = back;
    File_Fichier.tag = QString::number(palette::toBgr(back));
    // Black text means the photos were opened last. The new back colour has just ended photo mode,
    // so an open panel must close, or its photo names would be handled as records.
    if (File_Fichier.fore == QColor(Qt::black)) {
        Frame_FileFichier = false;
        setReset("reset_efface_0", "Initialise");
    }
}

// Closing the panel leaves the colour alone, so this can be true while nothing is open;
// Frame_FileFichier tells whether the panel is shown.
bool FilePanel::photoMode() const
{
    return File_Fichier.back == palette::fromBgr(kPhotoListBack);
}

void FilePanel::refreshFileList()
{
    // In the order of a French reader: accents and case count only between names otherwise equal.
    File_Fichier.List = QDir(File_Fichier.Path).entryList(File_Fichier.Pattern, QDir::Files, QDir::Unsorted);
    sortFrench(File_Fichier.List);
    // The old index could point to another file in the new list, so a caller that still needs the
    // name takes it before refreshing.
    File_Fichier.ListIndex = -1;
    ++File_Fichier.generation;
    Label_Nbr_Fiche.caption = QString::number(File_Fichier.List.size());
}

// ------------------------------------------------------------------------------ the buttons

void FilePanel::Charge_Click(int i)
{
    if (i != 1 && i != 2)
        return;
    m_main.linkPanel->Frame_Internet = false;
    m_main.windows->unloadPalaisDuDestin();
    const QString one = m_main.files.dossierRessources + QStringLiteral("DATA1/");
    const QString two = m_main.files.dossierRessources + QStringLiteral("DATA2/");
    // The two folders swap roles before the panel is tested: the clicked one becomes active and
    // the other the destination of moves. With the panel open on folder 1, a click on 2 makes
    // DATA2 active and hides the panel; a second click lists it.
    m_main.files.dossierData = i == 1 ? one : two;
    m_main.files.dossierDataAutre = i == 1 ? two : one;
    m_main.Charge[1].picture = i == 1 ? QStringLiteral("DOSSIER_1") : QStringLiteral("DOSSIER_2");
    m_main.Charge[1].toolTip = i == 1 ? QStringLiteral("Dossier 1 Actif") : QStringLiteral("Dossier 1 Inactif");
    m_main.Charge[2].picture = i == 1 ? QStringLiteral("DOSSIER_4") : QStringLiteral("DOSSIER_3");
    m_main.Charge[2].toolTip = i == 1 ? QStringLiteral("Dossier 2 Inactif") : QStringLiteral("Dossier 2 Actif");
    m_main.printing->apercu_impression_Invisible();
    m_main.Text_definition_palais.visible = false;
    Text_Cherche.caption.clear();
    if (Frame_FileFichier) {
        Frame_FileFichier = false;
        setReset("reset_efface_0", "Initialise");
        return;
    }
    File_Fichier.fore = Qt::white;
    Frame_FileFichier = true;
    setReset("reset_efface_1", "Efface le fichier sélectionné");
    File_Fichier.toolTip.clear();
    Label_Nbr_Fiche.toolTip = QStringLiteral("Total de vos fichiers");
    m_main.focusRequest = QStringLiteral("Text_Cherche");
    // Path and Pattern must be set before the refresh, which reads both.
    File_Fichier.Path = m_main.files.dossierData;
    File_Fichier.Pattern = recordPattern();
    refreshFileList();
    // This also leaves photo mode. The tag must have been filled by then, as an empty one reads as
    // 0.
    File_Fichier.back = palette::fromBgr(File_Fichier.tag.toUInt());
}

void FilePanel::Bouton_Image_Click()
{
    Text_Cherche.caption.clear();
    m_main.linkPanel->Frame_Internet = false;
    m_main.printing->apercu_impression_Invisible();
    m_main.Text_definition_palais.visible = false;
    Label_Nbr_Fiche.caption.clear();
    Label_Nbr_Fiche.toolTip.clear();
    File_Fichier.toolTip.clear();
    if (Frame_FileFichier) {
        Frame_FileFichier = false;
        setReset("reset_efface_0", "Initialise");
        return;
    }
    setReset("Image_efface_Photo", "Supprime l'image sélectionnée");
    Frame_FileFichier = true;
    File_Fichier.Path = m_main.files.dossierImage;
    m_main.focusRequest = QStringLiteral("Text_Cherche");
    // Back and text colours change together: photoMode() tests the first, setRecordListBack() the
    // second.
    File_Fichier.back = palette::fromBgr(kPhotoListBack);
    File_Fichier.fore = Qt::black;
    File_Fichier.Pattern = photoPattern();
    refreshFileList();
}

// ------------------------------------------------------------------------------ the list

void FilePanel::File_Fichier_Click(int index)
{
    // An index outside the list, such as the -1 of a failed search, clears the selection but
    // leaves fichierSelection with its last name.
    File_Fichier.ListIndex = index >= 0 && index < File_Fichier.List.size() ? index : -1;
    if (File_Fichier.ListIndex < 0)
        return;
    m_main.records->fichierSelection = File_Fichier.List[File_Fichier.ListIndex];
    File_Fichier.toolTip = photoMode() ? QStringLiteral("SUPPR supprime l'image")
                                       : QStringLiteral("CTRL déplace le fichier, SUPPR supprime le fichier");
}

void FilePanel::File_Fichier_DblClick()
{
    const QString entry = selectedEntry();
    // The list keeps its entries and selection after the panel is hidden, hence the test of both.
    if (!Frame_FileFichier || entry.isEmpty())
        return;
    m_main.records->fichierSelection = entry;
    if (!photoMode()) {
        // The load erases the arrows itself, and only once the file has been read.
        m_main.records->loadRecord(m_main.files.dossierData + entry);
        return;
    }
    m_main.arrows->efface_fleche();
    m_main.nomPhoto = entry;
    m_main.records->AffichePhotoAjustee(m_main.files.dossierImage + entry);
    m_main.couleur_Disk_Rouge_Vert();
    closeFilePanel();
}

// The list, its selection and its colours stay; only the display, the search text and the reset
// button change.
void FilePanel::closeFilePanel()
{
    Frame_FileFichier = false;
    Text_Cherche.caption.clear();
    setReset("reset_efface_0", "Initialise");
}

void FilePanel::File_Fichier_KeyDown(int key)
{
    // Control only arms the move, for a selected record and never for a photo; the file moves when
    // Charge_DragDrop receives the drop.
    if (key == Qt::Key_Control) {
        if (!photoMode() && !selectedEntry().isEmpty())
            m_recordMoving = true;
    } else if (key == Qt::Key_Delete) {
        Efface_fichier();
    }
}

void FilePanel::File_Fichier_MouseMove(double x, double y)
{
    m_sourisX = qRound(x);
    m_sourisY = qRound(y + 180);
}

void FilePanel::Text_Cherche_Change(const QString &text)
{
    Text_Cherche.caption = text;
    // Each change searches again from the top, so the first name starting with the text is
    // selected; an empty text or a miss deselects.
    m_indexTrouve = SearchListBox(File_Fichier.List, text, -1, false);
    File_Fichier_Click(m_indexTrouve);
}

int FilePanel::SearchListBox(const QStringList &list, const QString &searchPattern, int startIndex, bool exactMatch)
{
    if (searchPattern.isEmpty() || list.isEmpty())
        return -1;
    const int n = int(list.size());
    // The search starts after startIndex and wraps round, testing that entry last: with 5 entries
    // and startIndex 3 the order is 4, 0, 1, 2, 3. A startIndex outside the list starts at 0.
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

void FilePanel::Charge_DragDrop()
{
    if (!m_recordMoving)
        return;
    // Disarmed before the move, so one press of Control serves a single drop.
    m_recordMoving = false;
    deplace_fichier();
}

void FilePanel::cancelRecordMove()
{
    m_recordMoving = false;
}

void FilePanel::deplace_fichier()
{
    const QString entry = selectedEntry();
    if (entry.isEmpty() || photoMode())
        return;
    m_main.records->fichierSelection = entry;
    const QString from = m_main.files.dossierData + entry;
    const QString to = m_main.files.dossierDataAutre + entry;
    QString why;
    // Checked first, so that a vanished record never causes its namesake in the other folder to be
    // set aside.
    if (!QFile::exists(from)) {
        why = QStringLiteral("il n'existe plus");
    } else {
        // The file of the same name there goes only once the record is there in full: it is set
        // aside, and put back if the move fails.
        const QString aside = to + QStringLiteral(".remplace");
        const QFileInfo there(to);
        // exists() follows links and is false for a broken one, though the name is still taken;
        // isSymLink() catches that case.
        const bool replaces = there.exists() || there.isSymLink();
        // moveFile returns an empty text on success and the reason otherwise. An aside file
        // already present, say "a.zvk.remplace" for "a.zvk", stops the move rather than being
        // overwritten.
        if (replaces && (QFileInfo(aside).exists() || !textfile::moveFile(to, aside).isEmpty())) {
            why = QStringLiteral("la fiche du même nom dans l'autre dossier ne peut pas être remplacée");
        } else if (why = textfile::moveFile(from, to, moveBy); why.isEmpty()) {
            if (replaces)
                QFile::remove(aside);
        } else if (replaces && !textfile::moveFile(aside, to).isEmpty()) {
            why += QStringLiteral(" ; la fiche du même nom reste sous le nom « %1 »").arg(QFileInfo(aside).fileName());
        }
    }
    if (!why.isEmpty())
        m_main.showMessage(QStringLiteral("La fiche « %1 » n'a pas été déplacée : %2.").arg(entry, why));
    // Done after a failure too: a record that no longer exists leaves the list.
    refreshFileList();
}

void FilePanel::Efface_fichier()
{
    const QString entry = selectedEntry();
    if (!Frame_FileFichier || entry.isEmpty()) {
        m_main.timedMessage(QStringLiteral("Veuillez sélectionnez un fichier à effacer !"), 2);
        return;
    }
    m_main.records->fichierSelection = entry;
    // The mode picks the folder, and the path is fixed before the question is asked.
    const QString path = (photoMode() ? m_main.files.dossierImage : m_main.files.dossierData) + entry;
    m_main.titreDialogue = QStringLiteral("EFFACER");
    m_main.messageDialogue =
        QStringLiteral("VOULEZ-VOUS EFFACER: ") + QStringLiteral("\r\n") + entry.toUpper() + QStringLiteral(" ?");
    m_main.boiteDialogue();
    // Only the answer 1 deletes; any other leaves the file and the selection alone.
    if (m_main.reponseDialogue == 1) {
        // A QFile object rather than the static remove, because errorString() then gives the
        // reason for a failure.
        QFile f(path);
        if (!f.remove())
            m_main.showMessage(QStringLiteral("Le fichier « %1 » n'a pas été effacé : %2.")
                                   .arg(entry, textfile::frenchReason(f.errorString())));
        refreshFileList();
    }
    Label_Nbr_Fiche.caption = QString::number(File_Fichier.List.size());
}
