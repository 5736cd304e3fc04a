#pragma once
#include <QString>

class Form1State;

// The help and famous-people documents, the notepad and the calculator of the menus.
class DocumentCommands
{
public:
    // Uses the main window's folders (installFolder, files), its launcher and its timed message.
    explicit DocumentCommands(Form1State &main);

    void MnuAide_Click();
    void Mnucelebrites_Click();
    // The document in RESSOURCES/DOCS/ beside the program or in the folder in use; empty: none.
    QString documentPath(const QString &name, bool folderCounts) const;
    void MnuBlocNotes_Click();
    void MnuCalculatrice_Click();

private:
    Form1State &m_main;
};
