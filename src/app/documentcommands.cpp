/*
 * Opens the two documents and starts the two tools through the launcher, with a timed message when
 * nothing is found. Both documents are located by documentPath, and both tools go through
 * startFound.
 */
#include "app/documentcommands.h"

#include "app/form1state.h"

DocumentCommands::DocumentCommands(Form1State &main)
    : m_main(main)
{}

QString DocumentCommands::documentPath(const QString &name, bool folderCounts) const
{
    // RESSOURCES/DOCS/ beside the program first (it holds the documents even when the program
    // folder cannot be written), then the one in use.
    QStringList folders;
    // With an empty installFolder the path would begin at the root of the file system, so that
    // folder is left out.
    if (!m_main.installFolder.isEmpty())
        folders << m_main.installFolder + QStringLiteral("/RESSOURCES/DOCS/");
    // No '/' is added here: dossierRessources must already end with one.
    folders << m_main.files.dossierRessources + QStringLiteral("DOCS/");
    for (const QString &folder : folders) {
        const QString path = folder + name;
        // The first match wins: a document beside the program hides one of the same name in the
        // folder in use.
        if (folderCounts ? ResourceFolder::FichDoss_existe(path) : ResourceFolder::FileExists(path))
            return path;
    }
    return {};
}

void DocumentCommands::MnuAide_Click()
{
    if (const QString path = documentPath(QStringLiteral("AIDE MIRVANE.pdf"), true); !path.isEmpty()) {
        // Without a launcher a document that was found is passed over silently; the message below
        // is for a missing one.
        if (m_main.sv.launcher)
            m_main.sv.launcher->openLocalFile(path);
        return;
    }
    m_main.timedMessage(
        QStringLiteral("Le fichier d'aide de M.I.R.V.A.N.E est inexistant !\r\nFichier déplacé ou effacé !"), 4.5);
}

void DocumentCommands::Mnucelebrites_Click()
{
    if (const QString path = documentPath(QStringLiteral("CELEBRITES.pdf"), false); !path.isEmpty()) {
        if (m_main.sv.launcher)
            m_main.sv.launcher->openLocalFile(path);
        return;
    }
    m_main.timedMessage(QStringLiteral("Le fichier est inexistant.\r\nFichier déplacé ou effacé !"), 4);
}

namespace {

// Starts the program found, without arguments; false when none is there.
bool startFound(Launcher *launcher, const QString &program)
{
    if (!launcher || program.isEmpty())
        return false;
    launcher->startProgram(program, {});
    return true;
}

} // namespace

void DocumentCommands::MnuBlocNotes_Click()
{
    Launcher *launcher = m_main.sv.launcher;
    // A null launcher is not asked for the editor; the empty name then makes startFound return
    // false, so both cases end in the same message.
    if (!startFound(launcher, launcher ? launcher->findTextEditor() : QString()))
        m_main.timedMessage(QStringLiteral("Vous n'avez plus\r\nce fichier !"), 2);
}

void DocumentCommands::MnuCalculatrice_Click()
{
    Launcher *launcher = m_main.sv.launcher;
    if (!startFound(launcher, launcher ? launcher->findCalculator() : QString()))
        m_main.timedMessage(QStringLiteral("Vous n'avez plus\r\nce fichier !"), 2);
}
