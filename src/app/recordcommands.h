#pragma once
#include <QImage>
#include <QString>

class Form1State;

// The consultant's record file (the save with its question, the load) and the photograph box.
class RecordCommands
{
public:
    // The main window it belongs to: the consultant and the boxes it saves and fills, its folders
    // (files), the file panel it refreshes and closes, the chart chain it runs after a load, the
    // save and reset buttons, the question box and the messages.
    explicit RecordCommands(Form1State &main);

    QString fichierSelection; // name of the record or photograph acted on last
    QString Picture_PHOTO;    // picture key, or a file path for a consultant's photograph

    void Confirme_Sauvegarde(); // click of the save button
    void Sauve_data();
    // Loads the record file at path and recomputes the chart. A file that cannot be read as a
    // record changes nothing: the practitioner is told why. Returns whether it loaded.
    bool loadRecord(const QString &path);

    void AffichePhotoAjustee(const QString &path); // paints the picture fitted and centred
    void showDefaultPhoto();
    void Picture_PHOTO_DblClick();
    void Picture_PHOTO_MouseMove();
    // What the photograph box shows while it shows a photograph; null otherwise.
    const QImage &photoImage() const { return m_photoImage; }
    int photoGeneration() const { return m_photoGeneration; } // grows with each painting of the box
    const QString &photoToolTip() const { return m_toolTip; }

private:
    Form1State &m_main;
    QImage m_photoImage;
    int m_photoGeneration = 0;
    QString m_toolTip;
};
