#pragma once
#include "app/controls.h"
#include "records/textfile.h"

#include <QString>
#include <QStringList>

class Form1State;

// The file-list panel of the main window: the record files of the active data folder or the
// photographs of the image folder, the search box, the move of a record to the other folder and
// the delete. Every command acts on the entry selected at that moment.
class FilePanel
{
public:
    // The main window it belongs to: its folders (files), the panels it closes when it opens,
    // the reset button's picture, the focus request, the record load, the photograph box, the
    // question box and the messages.
    explicit FilePanel(Form1State &main);

    FileListBoxState File_Fichier;  // back and fore colours (the panel's mode), tag
    bool Frame_FileFichier = false; // visible
    LabelState Text_Cherche, Label_Nbr_Fiche;
    // How a record goes to the other folder: Copy moves it as between two file systems.
    textfile::MoveBy moveBy = textfile::MoveBy::Rename;

    int indexTrouve() const { return m_indexTrouve; }    // the entry the last search found
    bool recordMoving() const { return m_recordMoving; } // a record is being moved (Label_deplace dragged)

    void Charge_Click(int i); // folder button 1 or 2
    void Bouton_Image_Click();
    bool photoMode() const;             // the list shows the photographs (by its back colour)
    void File_Fichier_Click(int index); // an entry selected: by a click, the arrow keys, a search
    void File_Fichier_DblClick();       // also Enter in the list and in the search box
    void File_Fichier_KeyDown(int key);
    void File_Fichier_MouseMove(double x, double y); // twips
    void Text_Cherche_Change(const QString &text);
    void Charge_DragDrop();  // the moved record dropped on a folder button
    void cancelRecordMove(); // dragged over the chart or the photo button
    void deplace_fichier();
    void Efface_fichier();
    static int SearchListBox(const QStringList &list, const QString &searchPattern, int startIndex = -1,
                             bool exactMatch = false);
    void refreshFileList(); // the files of File_Fichier.Path, none selected, and their count
    void closeFilePanel();  // after a load or a photograph choice
    // The theme's back colour of the record list; a list of photographs open closes.
    void setRecordListBack(const QColor &back);

private:
    void setReset(const char *picture, const char *toolTip); // the reset button's picture and tip
    QString selectedEntry() const;                           // the entry selected now, or an empty text

    Form1State &m_main;
    int m_indexTrouve = -1;
    int m_sourisX = 0, m_sourisY = 0;
    bool m_recordMoving = false;
};
