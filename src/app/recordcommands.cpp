#include "app/recordcommands.h"

#include "app/agesoflife.h"
#include "app/dateentry.h"
#include "app/form1state.h"
#include "app/grandcycle.h"

#include "app/chartarrows.h"
#include "app/filepanel.h"
#include "chart/dates.h"
#include "records/photo.h"
#include "records/record.h"
#include "records/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace {

// The photograph box: 1950 x 2700 twips.
constexpr QSize kPhotoBox(130, 180);
// The box's picture is kept at twice its size, for the printed sheet and high-density screens.
constexpr int kPhotoScale = 2;

} // namespace

RecordCommands::RecordCommands(Form1State &main)
    : m_main(main)
{}

// ------------------------------------------------------------------------------ save

void RecordCommands::Confirme_Sauvegarde()
{
    Form1State &s = m_main;
    s.titreDialogue = QStringLiteral("SAUVEGARDER");
    s.messageDialogue = QStringLiteral("VOULEZ-VOUS SAUVER: ") + QStringLiteral("\r\n") + s.Text_prenom.caption
                        + QLatin1Char(' ') + s.Text_nom.caption + QStringLiteral("\r\n") + s.birthFieldsDate()
                        + QStringLiteral(" ?");
    s.boiteDialogue();
    if (s.reponseDialogue != 1)
        return;
    Sauve_data();
}

void RecordCommands::Sauve_data()
{
    m_main.texteNote = m_main.Text_Note.caption;
    // The record is made here, once: the name rule and the note's rule, then its bytes.
    const records::EncodedRecord bytes =
        records::encodeRecord({m_main.Text_prenom.caption, m_main.Text_nom.caption, m_main.jourNaiss, m_main.MoisNaiss,
                               m_main.AnNaiss1, m_main.AnNaiss2, m_main.calJulien, m_main.nomPhoto, m_main.texteNote});
    // A save that fails leaves the record unsaved, whatever the button showed before.
    const auto failed = [this](const QString &message) {
        m_main.couleur_Disk_Rouge_Vert();
        m_main.showMessage(message);
    };
    if (!bytes.ok()) {
        failed(bytes.error);
        return;
    }
    const records::ConsultantRecord &record = bytes.record;
    const QString path =
        m_main.files.dossierData + records::recordFileName(record.nomConsultant, record.prenomConsultant);
    if (const QString why = textfile::writeBytes(path, bytes.bytes); !why.isEmpty()) {
        failed(QStringLiteral("La fiche n'est pas sauvegardée : le fichier\r\n%1\r\nne peut pas être écrit (%2).")
                   .arg(QDir::toNativeSeparators(path), why));
        return;
    }
    // The boxes show what the record holds now: the substitutes of the name rule, and the texts
    // as written (apostrophes for double quotes, blanks for control characters, CR LF).
    m_main.Text_prenom.caption = record.prenomConsultant;
    m_main.Text_nom.caption = record.nomConsultant;
    m_main.texteNote = record.texteNote;
    m_main.Text_Note.caption = record.texteNote;
    if (m_main.filePanel->Frame_FileFichier && !m_main.filePanel->photoMode())
        m_main.filePanel->refreshFileList();
    m_main.timedMessage(QStringLiteral("Sauvegarde OK !"), 1);
    m_main.Command_reset.picture = QStringLiteral("reset_efface_0");
    m_main.Command_reset.toolTip = QStringLiteral("Initialise");
    m_main.Command_Disk_Vert.picture = QStringLiteral("Diskette_0");
}

// ------------------------------------------------------------------------------ load

bool RecordCommands::loadRecord(const QString &path)
{
    // The whole file is read and checked before anything of the window changes.
    const records::DecodedRecord read = records::readRecordFile(path);
    if (!read.record) {
        m_main.showMessage(read.error);
        return false;
    }
    const records::ConsultantRecord &r = *read.record;
    // The window holds a birth date that the Gregorian calendar knows: a Julian 29 February of
    // 1700, 1800 or 1900 cannot be shown (the entry never makes one).
    if (!dates::parse(r.jourNaiss + u'/' + r.MoisNaiss + u'/' + r.AnNaiss1 + r.AnNaiss2)) {
        m_main.showMessage(QStringLiteral("La fiche « %1 » ne peut pas être chargée : la date %2/%3/%4%5 du calendrier "
                                          "julien n'existe pas dans le calendrier grégorien de la saisie.")
                               .arg(QFileInfo(path).fileName(), r.jourNaiss, r.MoisNaiss, r.AnNaiss1, r.AnNaiss2));
        return false;
    }

    m_main.arrows->efface_fleche();
    fichierSelection = QFileInfo(path).fileName();
    for (int k = 1; k <= 12; ++k)
        m_main.Label_Solaire[k].opaque = m_main.Label_Solaire[k].framed = false;

    const bool sameDate = r.jourNaiss == m_main.jourNaiss && r.MoisNaiss == m_main.MoisNaiss
                          && r.AnNaiss1 == m_main.AnNaiss1 && r.AnNaiss2 == m_main.AnNaiss2;
    m_main.prenomConsultant = r.prenomConsultant;
    m_main.nomConsultant = r.nomConsultant;
    m_main.jourNaiss = r.jourNaiss;
    m_main.MoisNaiss = r.MoisNaiss;
    m_main.AnNaiss1 = r.AnNaiss1;
    m_main.AnNaiss2 = r.AnNaiss2;
    m_main.nomPhoto = r.nomPhoto;
    m_main.texteNote = r.texteNote;
    m_main.Text_prenom.caption = r.prenomConsultant;
    m_main.Text_nom.caption = r.nomConsultant;
    // The loaded date is one change: the four fields together, then the year of age 1 once.
    // Setting the fields one by one would fit each against the month and year still shown.
    m_main.JG_reset();
    m_main.entry->requestedDay = dates::val(m_main.jourNaiss); // the day the record holds is the day asked for
    if (!sameDate) {
        m_main.Combo_jourNaiss.text = m_main.jourNaiss;
        m_main.Combo_moisNaiss.text = m_main.MoisNaiss;
        m_main.Combo_AnNaiss1.text = m_main.AnNaiss1;
        m_main.Combo_AnNaiss2.text = m_main.AnNaiss2;
        m_main.entry->nbrTouches = 0;
        m_main.agesOfLife->setHScrollValue(1);
        m_main.entry->annee99();
    }
    m_main.Text_Note.caption = records::withoutTrailingBlanks(m_main.texteNote);
    m_main.calJulien = r.calJulien;
    m_main.Mnu_Julien.checked = m_main.calJulien != 0;
    m_main.agesOfLife->yearOfAgeFollowsOption();
    m_main.initial_Text();

    if (const QString photo = records::photoPath(m_main.files.dossierImage, m_main.nomPhoto);
        !photo.isEmpty() && records::isRegularFile(photo))
        AffichePhotoAjustee(photo);
    else
        showDefaultPhoto(); // nomPhoto keeps the name read, so a later save writes it back

    m_main.cycle();
    m_main.Position_solaire();
    m_main.trouverJourdeSemaine();
    m_main.Dinaka_Punanka_Text();
    m_main.seigneur_annee();
    m_main.Seigneur_Mois();
    m_main.grandCycle->Maha_Dasha();
    m_main.agesOfLife->defile_MahaDasha();
    m_main.agesOfLife->cycle20ans();
    m_main.Command_Disk_Vert.picture = QStringLiteral("Diskette_0");
    m_main.HScroll_age.tag = QStringLiteral("ROUGE");
    m_main.change_couleurAge(QStringLiteral("vert"));
    m_main.grandCycle->triDeva();
    m_main.grandCycle->CyclePartiel_annule();
    m_main.filePanel->closeFilePanel();
    return true;
}

// ------------------------------------------------------------------------------ photograph

void RecordCommands::AffichePhotoAjustee(const QString &path)
{
    const records::Photo photo = records::readPhoto(path, kPhotoBox * kPhotoScale);
    const QImage &picture = photo.image;
    if (picture.isNull()) {
        showDefaultPhoto();
        m_main.timedMessage(QStringLiteral("La photo « %1 » ne peut pas être lue : l'image par défaut est affichée.")
                                .arg(QFileInfo(path).fileName()),
                            2);
        return;
    }
    // Box and picture measured in pixels; the box is cleared to white first, so nothing of an
    // earlier picture stays in the bands.
    QImage box(kPhotoBox * kPhotoScale, QImage::Format_RGB32);
    box.setDevicePixelRatio(kPhotoScale);
    box.fill(Qt::white);
    {
        QPainter p(&box);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(records::fitPhoto(QSizeF(kPhotoBox), QSizeF(photo.size), true), picture);
    }
    m_photoImage = box;
    Picture_PHOTO = path;
    ++m_photoGeneration;
}

void RecordCommands::showDefaultPhoto()
{
    Picture_PHOTO = QStringLiteral("Image_Ganesha");
    m_photoImage = QImage();
    ++m_photoGeneration;
}

void RecordCommands::Picture_PHOTO_DblClick()
{
    showDefaultPhoto();
    m_main.nomPhoto.clear();
    m_main.couleur_Disk_Rouge_Vert();
}

void RecordCommands::Picture_PHOTO_MouseMove()
{
    if (m_main.nomPhoto.isEmpty())
        m_main.nomPhoto = records::kDefaultPhotoName;
    m_toolTip = m_main.nomPhoto;
}
