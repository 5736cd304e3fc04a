#include "app/form1state.h"

#include "app/chartarrows.h"
#include "app/filepanel.h"
#include "chart/dates.h"
#include "records/photo.h"
#include "records/record.h"
#include "records/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

// The consultant's record file (save and load), the photograph box and the save button's picture.

namespace {

// The photograph box: 1950 x 2700 twips.
constexpr QSize kPhotoBox(130, 180);
// The box's picture is kept at twice its size, for the printed sheet and high-density screens.
constexpr int kPhotoScale = 2;

} // namespace

// ------------------------------------------------------------------------------ save

void Form1State::Confirme_Sauvegarde()
{
    titreDialogue = QStringLiteral("SAUVEGARDER");
    messageDialogue = QStringLiteral("VOULEZ-VOUS SAUVER: ") + QStringLiteral("\r\n") + Text_prenom.caption
                      + QLatin1Char(' ') + Text_nom.caption + QStringLiteral("\r\n") + jourNaiss + QLatin1Char('/')
                      + MoisNaiss + QLatin1Char('/') + AnNaiss1 + AnNaiss2 + QStringLiteral(" ?");
    boiteDialogue();
    if (reponseDialogue != 1)
        return;
    Sauve_data();
}

void Form1State::Sauve_data()
{
    const QString d = records::dateToken(jourNaiss, MoisNaiss, AnNaiss1, AnNaiss2);
    const records::SaveNames names = records::namesForSave(Text_prenom.caption, Text_nom.caption, d);
    texteNote = Text_Note.caption;
    const records::ConsultantRecord record = records::recordAsSaved(
        {names.prenom, names.nom, jourNaiss, MoisNaiss, AnNaiss1, AnNaiss2, calJulien, nomPhoto, texteNote});
    // A save that fails leaves the record unsaved, whatever the button showed before.
    const auto failed = [this](const QString &message) {
        couleur_Disk_Rouge_Vert();
        showMessage(message);
    };
    const records::EncodedRecord bytes = records::encodeRecord(record);
    if (!bytes.ok()) {
        failed(bytes.error);
        return;
    }
    const QString path = files.dossierData + records::recordFileName(record.nomConsultant, record.prenomConsultant);
    if (const QString why = textfile::writeBytes(path, bytes.bytes); !why.isEmpty()) {
        failed(QStringLiteral("La fiche n'est pas sauvegardée : le fichier\r\n%1\r\nne peut pas être écrit (%2).")
                   .arg(QDir::toNativeSeparators(path), why));
        return;
    }
    // The boxes show what the record holds now: the substitutes of the name rule, and the texts
    // as written (apostrophes for double quotes, blanks for control characters, CR LF).
    Text_prenom.caption = record.prenomConsultant;
    Text_nom.caption = record.nomConsultant;
    texteNote = record.texteNote;
    Text_Note.caption = record.texteNote;
    if (filePanel->Frame_FileFichier && !filePanel->photoMode())
        filePanel->refreshFileList();
    timedMessage(QStringLiteral("Sauvegarde OK !"), 1);
    Command_reset.picture = QStringLiteral("reset_efface_0");
    Command_reset.toolTip = QStringLiteral("Initialise");
    Command_Disk_Vert.picture = QStringLiteral("Diskette_0");
}

// ------------------------------------------------------------------------------ load

bool Form1State::loadRecord(const QString &path)
{
    // The whole file is read and checked before anything of the window changes.
    const records::DecodedRecord read = records::readRecordFile(path);
    if (!read.record) {
        showMessage(read.error);
        return false;
    }
    const records::ConsultantRecord &r = *read.record;
    // The window holds a birth date that the Gregorian calendar knows: a Julian 29 February of
    // 1700, 1800 or 1900 cannot be shown (the entry never makes one).
    if (!dates::parse(r.jourNaiss + u'/' + r.MoisNaiss + u'/' + r.AnNaiss1 + r.AnNaiss2)) {
        showMessage(QStringLiteral("La fiche « %1 » ne peut pas être chargée : la date %2/%3/%4%5 du calendrier "
                                   "julien n'existe pas dans le calendrier grégorien de la saisie.")
                        .arg(QFileInfo(path).fileName(), r.jourNaiss, r.MoisNaiss, r.AnNaiss1, r.AnNaiss2));
        return false;
    }

    arrows->efface_fleche();
    fichierSelection = QFileInfo(path).fileName();
    for (int k = 1; k <= 12; ++k)
        Label_Solaire[k].opaque = Label_Solaire[k].framed = false;

    const bool sameDate = r.jourNaiss == jourNaiss && r.MoisNaiss == MoisNaiss && r.AnNaiss1 == AnNaiss1
                          && r.AnNaiss2 == AnNaiss2;
    prenomConsultant = r.prenomConsultant;
    nomConsultant = r.nomConsultant;
    jourNaiss = r.jourNaiss;
    MoisNaiss = r.MoisNaiss;
    AnNaiss1 = r.AnNaiss1;
    AnNaiss2 = r.AnNaiss2;
    nomPhoto = r.nomPhoto;
    texteNote = r.texteNote;
    Text_prenom.caption = r.prenomConsultant;
    Text_nom.caption = r.nomConsultant;
    // The loaded date is one change: the four fields together, then the year of age 1 once.
    // Setting the fields one by one would fit each against the month and year still shown.
    JG_reset();
    jourDemande = dates::val(jourNaiss); // the day the record holds is the day asked for
    if (!sameDate) {
        Combo_jourNaiss.text = jourNaiss;
        Combo_moisNaiss.text = MoisNaiss;
        Combo_AnNaiss1.text = AnNaiss1;
        Combo_AnNaiss2.text = AnNaiss2;
        nbrTouches = 0;
        setHScrollValue(1);
        annee99();
    }
    Text_Note.caption = records::withoutTrailingBlanks(texteNote);
    calJulien = r.calJulien;
    Mnu_Julien.checked = calJulien != 0;
    initial_Text();

    if (const QString photo = records::photoPath(files.dossierImage, nomPhoto);
        !photo.isEmpty() && records::isRegularFile(photo))
        AffichePhotoAjustee(photo);
    else
        showDefaultPhoto(); // nomPhoto keeps the name read, so a later save writes it back

    cycle();
    Position_solaire();
    trouverJourdeSemaine();
    Dinaka_Punanka_Text();
    seigneur_annee();
    Seigneur_Mois();
    Maha_Dasha();
    defile_MahaDasha();
    cycle20ans();
    Command_Disk_Vert.picture = QStringLiteral("Diskette_0");
    HScroll_age.tag = QStringLiteral("ROUGE");
    change_couleurAge(QStringLiteral("vert"));
    triDeva();
    CyclePartiel_annule();
    filePanel->closeFilePanel();
    return true;
}

// ------------------------------------------------------------------------------ photograph

void Form1State::AffichePhotoAjustee(const QString &path)
{
    const records::Photo photo = records::readPhoto(path, kPhotoBox * kPhotoScale);
    const QImage &picture = photo.image;
    if (picture.isNull()) {
        showDefaultPhoto();
        timedMessage(QStringLiteral("La photo « %1 » ne peut pas être lue : l'image par défaut est affichée.")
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
    photoImage = box;
    Picture_PHOTO = path;
    ++photoGeneration;
}

void Form1State::showDefaultPhoto()
{
    Picture_PHOTO = QStringLiteral("Image_Ganesha");
    photoImage = QImage();
    ++photoGeneration;
}

void Form1State::Picture_PHOTO_DblClick()
{
    showDefaultPhoto();
    nomPhoto.clear();
    couleur_Disk_Rouge_Vert();
}

void Form1State::Picture_PHOTO_MouseMove()
{
    if (nomPhoto.isEmpty())
        nomPhoto = records::kDefaultPhotoName;
    Picture_PHOTO_toolTip = nomPhoto;
}

// ------------------------------------------------------------------------------ names and notes

bool Form1State::nameOrNoteKey(QChar typed)
{
    if (typed == u'"')
        return false; // a record item cannot hold it
    nameOrNoteKey();
    return true;
}
