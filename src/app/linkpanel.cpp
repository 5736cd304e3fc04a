/*
 * Keeps the web addresses shown in the panel in step with the link file. Opening the panel reads
 * the file into List_Internet; adding or erasing an address changes that list in memory, then
 * writes it whole. Both changes first pass through keepUnreadLinkFile, because a failed reading
 * leaves the shown list empty, and writing from there would replace contents that were never
 * shown. m_linkFileUnread carries that state from readLinkFile to the next change. Each change of
 * the list's contents also raises its generation.
 */
#include "app/linkpanel.h"

#include "app/form1state.h"
#include "app/windowcommands.h"

#include "records/links.h"
#include "records/photo.h"
#include "records/record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

LinkPanel::LinkPanel(Form1State &main)
    : m_main(main)
{
    Text_New_URL.caption = QStringLiteral("www.");
    Text_New_URL.toolTip = QStringLiteral("Enregistre une adresse web.");
}

// Before the first write after a reading that failed, the file as it is goes under a free name
// beside it (set in kept), so that nothing it held is lost. False when it could not be kept: then
// nothing may be written.
bool LinkPanel::keepUnreadLinkFile(QString &kept)
{
    const QString path = m_main.files.fichierInternet;
    kept.clear();
    // The flag is dropped as well when the file has gone since the failed reading: there is
    // nothing left to copy, so the write may go ahead.
    if (!m_linkFileUnread || !QFileInfo::exists(path)) {
        m_linkFileUnread = false;
        return true;
    }
    // A special file (FIFO, device, folder) is never opened, so it is neither copied nor replaced.
    if (!records::isRegularFile(path)) {
        m_main.showMessage(QStringLiteral("La liste des adresses web n'est pas enregistrée :\r\n%1\r\n"
                                          "n'est pas un fichier ordinaire.")
                               .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    kept = records::freeBackupName(path);
    // QFile::copy does not overwrite, so a name taken in the meantime makes it fail instead of
    // destroying that file. kept is already filled here, so callers may use it only when the
    // method returns true.
    if (!QFile::copy(path, kept)) {
        m_main.showMessage(QStringLiteral("La liste des adresses web n'est pas enregistrée : le fichier illisible\r\n"
                                          "%1\r\nn'a pas pu être gardé sous le nom\r\n%2")
                               .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(kept)));
        return false;
    }
    // Cleared once the copy exists; otherwise each later save would make another one.
    m_linkFileUnread = false;
    return true;
}

// Writes the list; when the file refuses, says so and shows the list as the file holds it. A file
// kept before the write is named in the message.
void LinkPanel::writeLinks(const QString &kept)
{
    const QString keptText = kept.isEmpty() ? QString()
                                            : QStringLiteral("Le fichier illisible des adresses web est gardé sous "
                                                             "le nom\r\n%1")
                                                  .arg(QDir::toNativeSeparators(kept));
    // An empty reason means the write succeeded. After a failure, readLinkFile also sets
    // m_linkFileUnread afresh, so the next change knows whether the file must be kept first.
    if (const QString why = m_main.files.writeLinks(List_Internet.List); !why.isEmpty()) {
        const QString failure = ResourceFolder::writeFailure(m_main.files.fichierInternet, why);
        m_main.showMessage(kept.isEmpty() ? failure : failure + QStringLiteral("\r\n") + keptText);
        readLinkFile();
    } else if (!kept.isEmpty()) {
        m_main.showMessage(keptText
                           + QStringLiteral("\r\nLa liste affichée est enregistrée dans\r\n%1")
                                 .arg(QDir::toNativeSeparators(m_main.files.fichierInternet)));
    }
}

void LinkPanel::readLinkFile()
{
    QString why;
    const std::optional<QStringList> links = m_main.files.readLinks(&why);
    // A failed reading and a file without addresses both show an empty list; m_linkFileUnread is
    // what tells them apart.
    List_Internet.List = links.value_or(QStringList());
    List_Internet.ListIndex = -1;
    ++List_Internet.generation;
    m_linkFileUnread = !links;
    if (links)
        return;
    // The ending added to the reason matches what keepUnreadLinkFile does at the next change: a
    // regular file is copied, anything else found there blocks the write. A path where nothing
    // exists gets the bare reason.
    const QString &path = m_main.files.fichierInternet;
    if (records::isRegularFile(path))
        why += QStringLiteral("\r\nLe fichier est laissé tel quel ; il sera gardé sous un autre nom avant que la "
                              "liste soit enregistrée.");
    else if (QFileInfo::exists(path))
        why += QStringLiteral("\r\nIl est laissé tel quel : aucune adresse ne sera enregistrée à sa place.");
    m_main.showMessage(why);
}

void LinkPanel::Bouton_Internet_Click()
{
    // This picture stays only when the panel opens; the closing branch below replaces it.
    m_main.Command_reset.picture = QStringLiteral("Image_Web_Efface");
    m_main.windows->unloadPalaisDuDestin();
    // Emptied in both directions: a closed panel keeps no addresses, and an opened one is filled
    // again from the file.
    List_Internet.List.clear();
    List_Internet.ListIndex = -1;
    ++List_Internet.generation;
    if (Frame_Internet) {
        Frame_Internet = false;
        m_main.Command_reset.toolTip = QStringLiteral("Initialise");
        m_main.Command_reset.picture = QStringLiteral("reset_efface_0");
        return;
    }
    m_main.Command_reset.toolTip = QStringLiteral("Supprime l'URL sélectionnée");
    Frame_Internet = true;
    readLinkFile();
    m_main.focusRequest = QStringLiteral("Text_New_URL");
}

void LinkPanel::List_Internet_Click(int index)
{
    // An index outside the list deselects. With three addresses, 2 is kept, while 3 or -1 becomes
    // -1 and empties the tooltip.
    List_Internet.ListIndex = index >= 0 && index < List_Internet.List.size() ? index : -1;
    List_Internet.toolTip = List_Internet.ListIndex >= 0 ? List_Internet.List[index] : QString();
}

void LinkPanel::List_Internet_DblClick()
{
    const int i = List_Internet.ListIndex;
    if (i < 0 || i >= List_Internet.List.size())
        return;
    const QString entry = List_Internet.List[i];
    // Entries are free text, so each is parsed when it is opened; one that gives no URL stops here
    // and never reaches the launcher.
    const std::optional<QUrl> url = records::webAddress(entry);
    if (!url) {
        m_main.timedMessage(QStringLiteral("« %1 » n'est pas une adresse web (http ou https) : "
                                           "elle n'est pas ouverte.")
                                .arg(entry),
                            2.3);
        return;
    }
    if (m_main.sv.launcher)
        m_main.sv.launcher->openUrl(*url);
}

bool LinkPanel::Text_New_URL_KeyPress(QChar typed)
{
    if (typed == u'"')
        return false; // the link file cannot hold it
    m_main.couleur_Disk_Rouge_Vert();
    return true;
}

void LinkPanel::Sauve_URL()
{
    // INTERNET.DAT is Windows-1252: an address it cannot hold is kept in the box, not mangled.
    if (const QStringList bad = records::unencodableCharacters(Text_New_URL.caption); !bad.isEmpty()) {
        m_main.showMessage(QStringLiteral("L'adresse n'est pas enregistrée : ces caractères ne peuvent pas être "
                                          "enregistrés : %1")
                               .arg(bad.join(u' ')));
        return;
    }
    QString kept;
    // Nothing has changed yet at this point, so a refusal leaves the list and the typed address as
    // they were.
    if (!keepUnreadLinkFile(kept))
        return;
    List_Internet.List << records::linkAsSaved(Text_New_URL.caption); // the list shows what the file holds
    Text_New_URL.caption = QStringLiteral("www.");
    ++List_Internet.generation;
    writeLinks(kept);
}

void LinkPanel::Efface_Url()
{
    const int i = List_Internet.ListIndex;
    if (i < 0 || i >= List_Internet.List.size()) {
        m_main.timedMessage(QStringLiteral("Veuillez sélectionnez une adresse à effacer !"), 2.3);
        return;
    }
    m_main.titreDialogue = QStringLiteral("EFFACER");
    m_main.messageDialogue = QStringLiteral("VOULEZ-VOUS EFFACER: ") + QStringLiteral("\r\n")
                             + List_Internet.List[i].toUpper() + QStringLiteral(" ?");
    m_main.boiteDialogue();
    QString kept;
    if (m_main.reponseDialogue != 1 || !keepUnreadLinkFile(kept))
        return;
    List_Internet.List.removeAt(i);
    // The rows after i have moved up, so the old index would now select another address: erasing
    // row 1 of three puts the former row 2 in its place.
    List_Internet.ListIndex = -1;
    ++List_Internet.generation;
    writeLinks(kept);
    List_Internet.toolTip.clear();
}
