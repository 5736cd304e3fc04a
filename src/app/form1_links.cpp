#include "app/form1state.h"

#include "records/links.h"
#include "records/record.h"

// The link panel: the addresses of INTERNET.DAT, read at each opening and written whole at each
// change; an address opens in the web browser.

namespace {

// Writes the list; when the file refuses, says so and shows the list as the file holds it.
void writeLinks(Form1State &s)
{
    if (const QString why = s.files.writeLinks(s.List_Internet.List); !why.isEmpty()) {
        s.showMessage(ResourceFolder::writeFailure(s.files.fichierInternet, why));
        s.readLinkFile();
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
    if (!links)
        showMessage(why);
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
    List_Internet.List << records::linkAsSaved(Text_New_URL.caption); // the list shows what the file holds
    Text_New_URL.caption = QStringLiteral("www.");
    ++List_Internet.generation;
    writeLinks(*this);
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
    if (reponseDialogue != 1)
        return;
    List_Internet.List.removeAt(i);
    List_Internet.ListIndex = -1;
    ++List_Internet.generation;
    writeLinks(*this);
    List_Internet.toolTip.clear();
}
