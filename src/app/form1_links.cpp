#include "app/form1state.h"

#include "records/links.h"
#include "records/record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The link panel: the addresses of INTERNET.DAT, read at each opening and written whole at each
// change; an address opens in the web browser.

namespace {

// Before the first write after a reading that failed, the file as it is goes under a free name
// beside it (set in kept), so that nothing it held is lost. False when it could not be kept: then
// nothing may be written.
bool keepUnreadLinkFile(Form1State &s, QString &kept)
{
    const QString path = s.files.fichierInternet;
    kept.clear();
    if (!s.linkFileUnread || !QFileInfo::exists(path)) {
        s.linkFileUnread = false;
        return true;
    }
    kept = records::freeBackupName(path);
    if (!QFile::copy(path, kept)) {
        s.showMessage(QStringLiteral("La liste des adresses web n'est pas enregistrée : le fichier illisible\r\n%1\r\n"
                                     "n'a pas pu être gardé sous le nom\r\n%2")
                          .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(kept)));
        return false;
    }
    s.linkFileUnread = false;
    return true;
}

// Writes the list; when the file refuses, says so and shows the list as the file holds it. A file
// kept before the write is named in the message.
void writeLinks(Form1State &s, const QString &kept)
{
    const QString keptText = kept.isEmpty() ? QString()
                                            : QStringLiteral("Le fichier illisible des adresses web est gardé sous "
                                                             "le nom\r\n%1").arg(QDir::toNativeSeparators(kept));
    if (const QString why = s.files.writeLinks(s.List_Internet.List); !why.isEmpty()) {
        const QString failure = ResourceFolder::writeFailure(s.files.fichierInternet, why);
        s.showMessage(kept.isEmpty() ? failure : failure + QStringLiteral("\r\n") + keptText);
        s.readLinkFile();
    } else if (!kept.isEmpty()) {
        s.showMessage(keptText + QStringLiteral("\r\nLa liste affichée est enregistrée dans\r\n%1")
                                     .arg(QDir::toNativeSeparators(s.files.fichierInternet)));
    }
}

} // namespace

void Form1State::readLinkFile()
{
    QString why;
    const std::optional<QStringList> links = files.readLinks(&why);
    List_Internet.List = links.value_or(QStringList());
    List_Internet.ListIndex = -1;
    ++List_Internet.generation;
    linkFileUnread = !links;
    if (!links)
        showMessage(QFileInfo::exists(files.fichierInternet)
                        ? why + QStringLiteral("\r\nLe fichier est laissé tel quel ; il sera gardé sous un autre nom "
                                               "avant que la liste soit enregistrée.")
                        : why);
}

void Form1State::Bouton_Internet_Click()
{
    Command_reset.picture = QStringLiteral("Image_Web_Efface");
    unloadPalaisDuDestin();
    List_Internet.List.clear();
    List_Internet.ListIndex = -1;
    ++List_Internet.generation;
    if (Frame_Internet) {
        Frame_Internet = false;
        Command_reset.toolTip = QStringLiteral("Initialise");
        Command_reset.picture = QStringLiteral("reset_efface_0");
        return;
    }
    Command_reset.toolTip = QStringLiteral("Supprime l'URL sélectionnée");
    Frame_Internet = true;
    readLinkFile();
    focusRequest = QStringLiteral("Text_New_URL");
}

void Form1State::List_Internet_Click(int index)
{
    List_Internet.ListIndex = index >= 0 && index < List_Internet.List.size() ? index : -1;
    List_Internet.toolTip = List_Internet.ListIndex >= 0 ? List_Internet.List[index] : QString();
}

void Form1State::List_Internet_DblClick()
{
    const int i = List_Internet.ListIndex;
    if (i < 0 || i >= List_Internet.List.size())
        return;
    const QString entry = List_Internet.List[i];
    const std::optional<QUrl> url = records::webAddress(entry);
    if (!url) {
        timedMessage(QStringLiteral("« %1 » n'est pas une adresse web (http ou https) : elle n'est pas ouverte.").arg(entry),
                     2.3);
        return;
    }
    if (sv.launcher)
        sv.launcher->openUrl(*url);
}

bool Form1State::Text_New_URL_KeyPress(QChar typed)
{
    if (typed == u'"')
        return false; // the link file cannot hold it
    couleur_Disk_Rouge_Vert();
    return true;
}

void Form1State::Sauve_URL()
{
    // INTERNET.DAT is Windows-1252: an address it cannot hold is kept in the box, not mangled.
    if (const QStringList bad = records::unencodableCharacters(Text_New_URL.caption); !bad.isEmpty()) {
        showMessage(QStringLiteral("L'adresse n'est pas enregistrée : ces caractères ne peuvent pas être "
                                   "enregistrés : %1").arg(bad.join(u' ')));
        return;
    }
    QString kept;
    if (!keepUnreadLinkFile(*this, kept))
        return;
    List_Internet.List << records::linkAsSaved(Text_New_URL.caption); // the list shows what the file holds
    Text_New_URL.caption = QStringLiteral("www.");
    ++List_Internet.generation;
    writeLinks(*this, kept);
}

void Form1State::Efface_Url()
{
    const int i = List_Internet.ListIndex;
    if (i < 0 || i >= List_Internet.List.size()) {
        timedMessage(QStringLiteral("Veuillez sélectionnez une adresse à effacer !"), 2.3);
        return;
    }
    titreDialogue = QStringLiteral("EFFACER");
    messageDialogue = QStringLiteral("VOULEZ-VOUS EFFACER: ") + QStringLiteral("\r\n") + List_Internet.List[i].toUpper()
                      + QStringLiteral(" ?");
    boiteDialogue();
    QString kept;
    if (reponseDialogue != 1 || !keepUnreadLinkFile(*this, kept))
        return;
    List_Internet.List.removeAt(i);
    List_Internet.ListIndex = -1;
    ++List_Internet.generation;
    writeLinks(*this, kept);
    List_Internet.toolTip.clear();
}
