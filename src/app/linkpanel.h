#pragma once
#include "app/controls.h"

#include <QChar>
#include <QString>

class Form1State;

// The link panel of the main window: the addresses of INTERNET.DAT, read at each opening and
// written whole at each change; an address opens in the web browser.
class LinkPanel
{
public:
    // The main window it belongs to: the link file's path and its reading and writing (files),
    // the browser (sv.launcher), the reset button, the panel it closes, the focus request, the
    // save button's colour, the question box and the messages.
    explicit LinkPanel(Form1State &main);

    bool Frame_Internet = false; // visible
    ListBoxState List_Internet;
    LabelState Text_New_URL;

    void Bouton_Internet_Click();
    void List_Internet_Click(int index);
    void List_Internet_DblClick();
    bool Text_New_URL_KeyPress(QChar typed); // false: refused (a double quote)
    void Sauve_URL();                        // Enter in the new-address box
    void Efface_Url();
    void readLinkFile(); // List_Internet as INTERNET.DAT holds it

private:
    bool keepUnreadLinkFile(QString &kept);
    void writeLinks(const QString &kept);

    Form1State &m_main;
    bool m_linkFileUnread = false; // the last reading of INTERNET.DAT failed: keep it before a write
};
