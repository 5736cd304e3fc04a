/*
 * Drives the file panel and the link panel of a form against real files in a harness folder, then
 * checks lists, button pictures, messages and the bytes left on disk. A test starts a Harness,
 * takes its Form1State, writes records, pictures or the link file, and calls the click and key
 * handlers directly, with the dialog answer set beforehand. The two panels share one reset button,
 * so many checks follow how opening, closing or saving changes what it does next. Files go in
 * before the click that opens a list, because that click fills it.
 */
#include "support/lockedfolder.h"
#include "support/scripted.h"
#include "support/specialfiles.h"

#include "app/filepanel.h"
#include "app/linkpanel.h"
#include "app/printcommands.h"
#include "app/recordcommands.h"
#include "app/themesettings.h"
#include "chart/palette.h"
#include "records/record.h"

#include <QDir>
#include <QImage>
#include <QtTest>

namespace {

// The date must be day/month/year with a four-digit year, since the parts are indexed without a
// check. The year is stored as two fields: "05/04/1985" gives "05", "04", "19" and "85". The
// number and the last two text fields stay at zero and empty, so these records name no photograph.
QByteArray recordBytes(const QString &prenom, const QString &nom, const QString &date)
{
    // The split must give three parts; a date with fewer slashes would index past the end of the
    // list.
    const QStringList d = date.split(u'/');
    return records::encodeRecord(
               records::ConsultantRecord{prenom, nom, d[0], d[1], d[2].left(2), d[2].mid(2), 0, {}, {}})
        .bytes;
}

// Started, with three records in DATA1, one in DATA2 and three pictures in IMAGE.
Form1State &startWithFiles(Harness &h)
{
    // The state is returned by reference from the harness, so the caller keeps its Harness alive
    // for as long as it uses the result.
    Form1State &s = h.start();
    writeBytes(h.res(QStringLiteral("DATA1/Dupont Jean.zvk")), recordBytes("Jean", "Dupont", "05/04/1985"));
    writeBytes(h.res(QStringLiteral("DATA1/durand marie.zvk")), recordBytes("marie", "durand", "17/09/2001"));
    writeBytes(h.res(QStringLiteral("DATA1/Martin Anne.zvk")), recordBytes("Anne", "Martin", "31/03/1962"));
    writeBytes(h.res(QStringLiteral("DATA2/Autre Paul.zvk")), recordBytes("Paul", "Autre", "01/01/1950"));
    // A file without the .zvk extension: the record list must leave it out, while filesIn counts
    // it. DATA1 therefore holds 4 files but lists 3.
    writeBytes(h.res(QStringLiteral("DATA1/notes.txt")), "pas une fiche");
    for (const char *name : {"portrait.jpg", "groupe.PNG", "Vacances.JPG"}) {
        // The format is passed as "JPG" whatever the name says, so groupe.PNG holds JPEG data. Its
        // absence from the photo list thus shows that the choice goes by extension and not by
        // content.
        QImage img(40, 60, QImage::Format_RGB32);
        img.fill(Qt::red);
        img.save(h.res(QStringLiteral("IMAGE/")) + QLatin1String(name), "JPG");
    }
    return s;
}

// Reads the folder itself rather than the panel's list, so a test can compare what is on disk with
// what is displayed. Sorting by name without regard to case gives a fixed order, which lets
// callers compare whole lists.
QStringList filesIn(const Harness &h, const char *folder)
{
    return QDir(h.res(QLatin1String(folder))).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// Expected list backgrounds, records then photographs. The values are in blue, green, red order:
// 0x400000 is a dark blue, read with white text, and 0xC0FFFF a pale yellow, read with black text.
const QColor kRecordBack = palette::fromBgr(0x400000);
const QColor kPhotoBack = palette::fromBgr(0xC0FFFF);

} // namespace

// Qt Test runs the private slots as tests, and a slot named with the suffix _data supplies the
// rows for the slot of the same name without it. A failed QVERIFY or QCOMPARE returns from the
// slot at once, so later lines may rely on what earlier checks established. The slots share no
// members: each test builds its own Harness, and the order of the slots does not matter.
class TestFileList : public QObject
{
    Q_OBJECT
private slots:
    void recordListOpensAndFolderButtonsSwap()
    {
        Harness h;
        Form1State &s = startWithFiles(h);
        s.printing->Picture2 = true;
        // Made visible first so that the last check of this step proves that opening the list
        // hides it.
        s.Text_definition_palais.visible = true;
        s.filePanel->Charge_Click(1);
        QVERIFY(s.filePanel->Frame_FileFichier);
        QCOMPARE(s.filePanel->File_Fichier.List,
                 (QStringList{"Dupont Jean.zvk", "durand marie.zvk", "Martin Anne.zvk"}));
        // Opening a list selects nothing; -1 means no entry, and delete, move and load depend on
        // it.
        QCOMPARE(s.filePanel->File_Fichier.ListIndex, -1);
        QCOMPARE(s.filePanel->Label_Nbr_Fiche.caption, QStringLiteral("3"));
        QCOMPARE(s.filePanel->Label_Nbr_Fiche.toolTip, QStringLiteral("Total de vos fichiers"));
        QCOMPARE(s.filePanel->File_Fichier.back, kRecordBack);
        QCOMPARE(s.filePanel->File_Fichier.fore, QColor(Qt::white));
        QCOMPARE(s.Command_reset.picture, QStringLiteral("reset_efface_1"));
        QCOMPARE(s.Command_reset.toolTip, QStringLiteral("Efface le fichier sélectionné"));
        QCOMPARE(s.focusRequest, QStringLiteral("Text_Cherche"));
        QVERIFY(!s.Text_definition_palais.visible);

        // folder 2 while the list of folder 1 is open: folder 2 active, the panel closed
        s.filePanel->Charge_Click(2);
        QVERIFY(!s.filePanel->Frame_FileFichier);
        QCOMPARE(s.files.dossierData, h.res(QStringLiteral("DATA2/")));
        QCOMPARE(s.files.dossierDataAutre, h.res(QStringLiteral("DATA1/")));
        QCOMPARE(s.Charge[1].picture, QStringLiteral("DOSSIER_2"));
        QCOMPARE(s.Charge[1].toolTip, QStringLiteral("Dossier 1 Inactif"));
        QCOMPARE(s.Charge[2].picture, QStringLiteral("DOSSIER_3"));
        QCOMPARE(s.Charge[2].toolTip, QStringLiteral("Dossier 2 Actif"));
        QCOMPARE(s.Command_reset.picture, QStringLiteral("reset_efface_0"));
        QCOMPARE(s.Command_reset.toolTip, QStringLiteral("Initialise"));
        // The previous click only swapped the active folder and closed the panel, so a second
        // click on the same button is needed to open the list of DATA2.
        s.filePanel->Charge_Click(2);
        QCOMPARE(s.filePanel->File_Fichier.List, QStringList{"Autre Paul.zvk"});
        QCOMPARE(s.filePanel->Label_Nbr_Fiche.caption, QStringLiteral("1"));
    }

    void photoButton()
    {
        Harness h;
        Form1State &s = startWithFiles(h);
        s.filePanel->Charge_Click(1);
        s.filePanel->Bouton_Image_Click(); // closes the record list instead of showing the photographs
        QVERIFY(!s.filePanel->Frame_FileFichier);
        QCOMPARE(s.Command_reset.picture, QStringLiteral("reset_efface_0"));
        // With the panel now closed, the same button opens the photo list. Other tests that start
        // from an open record list also click twice for this reason.
        s.filePanel->Bouton_Image_Click();
        QVERIFY(s.filePanel->Frame_FileFichier);
        QVERIFY(s.filePanel->photoMode());
        QCOMPARE(s.filePanel->File_Fichier.List,
                 (QStringList{"portrait.jpg", "Vacances.JPG"})); // any case, not the PNG
        QCOMPARE(s.filePanel->File_Fichier.back, kPhotoBack);
        QCOMPARE(s.filePanel->File_Fichier.fore, QColor(Qt::black));
        QCOMPARE(s.Command_reset.picture, QStringLiteral("Image_efface_Photo"));
        QCOMPARE(s.Command_reset.toolTip, QStringLiteral("Supprime l'image sélectionnée"));
        QCOMPARE(s.filePanel->Label_Nbr_Fiche.caption, QStringLiteral("2"));
        QVERIFY(s.filePanel->Label_Nbr_Fiche.toolTip.isEmpty());
    }

    // The indexes refer to the sorted list Dupont Jean, durand marie, Martin Anne. "du" fits
    // entries 0 and 1 and must give 0, while "DUR" fits only entry 1. "Jean" occurs inside entry 0
    // but not at its start, so it gives -1, as does an empty box.
    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("index");
        QTest::newRow("du: the first beginning with it") << "du" << 0;
        QTest::newRow("any case") << "DUR" << 1;
        QTest::newRow("lower case entry") << "mar" << 2;
        QTest::newRow("no match") << "zz" << -1;
        QTest::newRow("empty box") << "" << -1;
        QTest::newRow("not a prefix") << "Jean" << -1;
    }
    void search()
    {
        QFETCH(QString, typed);
        QFETCH(int, index);
        Harness h;
        Form1State &s = startWithFiles(h);
        s.filePanel->Charge_Click(1);
        // Selects Martin Anne, index 2, before the real text is typed. Without this step the rows
        // expecting -1 would pass even if a failed search left the former selection in place.
        s.filePanel->Text_Cherche_Change(QStringLiteral("m"));
        s.filePanel->Text_Cherche_Change(typed);
        QCOMPARE(s.filePanel->indexTrouve(), index);
        QCOMPARE(s.filePanel->File_Fichier.ListIndex, index);
        if (index >= 0) {
            // The record side must hold the same name as the highlighted entry, because later
            // commands are checked through fichierSelection as well as through the list index.
            QCOMPARE(s.records->fichierSelection, s.filePanel->File_Fichier.List[index]);
            QCOMPARE(s.filePanel->File_Fichier.toolTip,
                     QStringLiteral("CTRL déplace le fichier, SUPPR supprime le fichier"));
        }
        // Enter in the search box loads the entry found, and nothing without one
        const QString before = s.Text_prenom.caption;
        s.filePanel->File_Fichier_DblClick();
        // A successful load closes the panel, so the frame stays open exactly when nothing was
        // found.
        QCOMPARE(s.filePanel->Frame_FileFichier, index < 0);
        if (index < 0)
            QCOMPARE(s.Text_prenom.caption, before);
        else
            QCOMPARE(s.Command_reset.toolTip, QStringLiteral("Initialise"));
    }

    // Both lists in the order of a French reader: accents and case do not put a name after Z.
    void frenchOrder_data()
    {
        QTest::addColumn<bool>("photos");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("accented capitals") << false << QStringList{"Zola", "Ève", "Eva", "écuyer", "Étienne", "Dupont"}
                                           << QStringList{"Dupont", "écuyer", "Étienne", "Eva", "Ève", "Zola"};
        QTest::newRow("case") << false << QStringList{"durand", "Dupont", "DUVAL", "dubois"}
                              << QStringList{"dubois", "Dupont", "durand", "DUVAL"};
        QTest::newRow("cedilla and ligature") << false << QStringList{"Cyr", "Œuvre", "Çelik", "Oudin", "Cohen"}
                                              << QStringList{"Çelik", "Cohen", "Cyr", "Œuvre", "Oudin"};
        QTest::newRow("photographs") << true << QStringList{"zèbre", "Élan", "abeille", "Ours"}
                                     << QStringList{"abeille", "Élan", "Ours", "zèbre"};
    }
    void frenchOrder()
    {
        QFETCH(bool, photos);
        QFETCH(QStringList, names);
        QFETCH(QStringList, sorted);
        Harness h;
        // Starts without the usual sample files, so the list holds the names of the row and
        // nothing else.
        Form1State &s = h.start();
        const QString folder = h.res(photos ? QStringLiteral("IMAGE/") : QStringLiteral("DATA1/"));
        const QString ext = photos ? QStringLiteral(".jpg") : QStringLiteral(".zvk");
        // One byte is enough as content: listing goes by name, and these files are not loaded.
        for (const QString &n : names)
            QVERIFY(writeBytes(folder + n + ext, "x"));
        photos ? s.filePanel->Bouton_Image_Click() : s.filePanel->Charge_Click(1);
        QStringList expected;
        for (const QString &n : sorted)
            expected << n + ext;
        QCOMPARE(s.filePanel->File_Fichier.List, expected);
        // the search keeps its rule: the first entry that begins with the text, in any case
        s.filePanel->Text_Cherche_Change(sorted.last().left(3).toUpper());
        QCOMPARE(s.records->fichierSelection, sorted.last() + ext);
    }

    // The start index itself is skipped and the search wraps round. In this list, "a" from 0
    // passes over "ab" and finds "Ac" at 1; from 3 it goes on from the top and finds "ab" at 0.
    // With the last argument true the whole entry must match, still in any case: "ab" from 0 gives
    // "AB" at 3, and "a" gives -1 because no entry is just "a".
    void searchListBoxFromAStartIndex()
    {
        const QStringList list{"ab", "Ac", "b", "AB"};
        QCOMPARE(FilePanel::SearchListBox(list, "a", 0), 1);
        QCOMPARE(FilePanel::SearchListBox(list, "a", 3), 0); // on from the top
        QCOMPARE(FilePanel::SearchListBox(list, "ab", 0, true), 3);
        QCOMPARE(FilePanel::SearchListBox(list, "a", -1, true), -1);
    }

    // Commands act on the entry selected now: none after a search that found nothing or after
    // the list changed mode.
    void actsOnlyOnTheEntrySelectedNow_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("search that matches nothing") << 0;
        QTest::newRow("photo list opened since") << 1;
        QTest::newRow("other folder opened since") << 2;
    }
    void actsOnlyOnTheEntrySelectedNow()
    {
        QFETCH(int, how);
        Harness h;
        Form1State &s = startWithFiles(h);
        s.filePanel->Charge_Click(1);
        s.filePanel->File_Fichier_Click(0);
        QCOMPARE(s.records->fichierSelection, QStringLiteral("Dupont Jean.zvk"));
        if (how == 0) {
            s.filePanel->Text_Cherche_Change(QStringLiteral("zzz"));
        } else if (how == 1) {
            // The first click closes the record list and the second opens the photographs, so the
            // name chosen before belongs to a list no longer shown.
            s.filePanel->Bouton_Image_Click();
            s.filePanel->Bouton_Image_Click();
        } else {
            // The first click makes DATA2 active and closes the panel; the second opens its list.
            // The old choice, Dupont Jean.zvk, exists only in DATA1.
            s.filePanel->Charge_Click(2);
            s.filePanel->Charge_Click(2);
        }
        // An OK is prepared on purpose: if a delete went ahead without a selection, nothing in the
        // dialog would stop it, and the file counts below would show the loss.
        h.dialogs.answer = 1;
        s.filePanel->File_Fichier_KeyDown(Qt::Key_Delete);
        QVERIFY(h.dialogs.questions.empty());
        QCOMPARE(s.Label_message.caption, QStringLiteral("Veuillez sélectionnez un fichier à effacer !"));
        QVERIFY(s.frame_messageSauve);
        // Lets the harness timers run on so that the message hides itself, with no real waiting.
        h.timers.advance(2);
        QVERIFY(!s.frame_messageSauve);
        // Start of a move, drop and load are tried in turn with nothing selected. The counts 4, 1
        // and 3 are those written by startWithFiles, and the empty first name shows that no record
        // was loaded.
        s.filePanel->File_Fichier_KeyDown(Qt::Key_Control);
        s.filePanel->Charge_DragDrop();
        s.filePanel->File_Fichier_DblClick();
        QCOMPARE(filesIn(h, "DATA1").size(), 4);
        QCOMPARE(filesIn(h, "DATA2").size(), 1);
        QCOMPARE(filesIn(h, "IMAGE").size(), 3);
        QVERIFY(s.filePanel->Frame_FileFichier);
        QCOMPARE(s.Text_prenom.caption, QString());
    }

    void deleteAsksThenDeletes_data()
    {
        QTest::addColumn<bool>("photos");
        QTest::addColumn<int>("answer");
        QTest::newRow("record, OK") << false << 1;
        QTest::newRow("record, cancel") << false << 2;
        QTest::newRow("photograph, OK") << true << 1;
    }
    // Uses entry 1 of either list, durand marie.zvk or Vacances.JPG, so both a lower-case and an
    // upper-case extension must keep their exact spelling on disk although the question shows the
    // name in capitals. Answer 1 is OK and 2 is cancel. After OK the list and its counter drop by
    // one, from 3 to 2 for records or from 2 to 1 for photographs; after cancel they stay.
    void deleteAsksThenDeletes()
    {
        QFETCH(bool, photos);
        QFETCH(int, answer);
        Harness h;
        Form1State &s = startWithFiles(h);
        photos ? s.filePanel->Bouton_Image_Click() : s.filePanel->Charge_Click(1);
        const QString folder = photos ? QStringLiteral("IMAGE") : QStringLiteral("DATA1");
        // Size and name are taken before the click, because a confirmed delete changes the list
        // they are read from.
        const int before = int(s.filePanel->File_Fichier.List.size());
        s.filePanel->File_Fichier_Click(1);
        const QString entry = s.filePanel->File_Fichier.List[1];
        h.dialogs.answer = answer;
        s.Command_reset_Click();
        QCOMPARE(h.dialogs.questions.back().title, QStringLiteral("EFFACER"));
        QCOMPARE(h.dialogs.questions.back().text, QStringLiteral("VOULEZ-VOUS EFFACER: \r\n%1 ?").arg(entry.toUpper()));
        QCOMPARE(QFile::exists(h.res(folder + u'/' + entry)), answer != 1);
        QCOMPARE(s.filePanel->Label_Nbr_Fiche.caption, QString::number(answer == 1 ? before - 1 : before));
        QCOMPARE(s.filePanel->File_Fichier.List.size(), answer == 1 ? before - 1 : before);
        QVERIFY(h.dialogs.messages.empty());
    }

    // The picture on screen is independent of its file once loaded. Deleting portrait.jpg removes
    // it from disk and from the list, but the image and nomPhoto of the current record must
    // remain.
    void deletingTheShownPhotographLeavesItOnScreen()
    {
        Harness h;
        Form1State &s = startWithFiles(h);
        s.Mnu_Julien.checked = true; // the choice of a picture leaves the Julian option alone
        s.calJulien = 1;
        s.filePanel->Bouton_Image_Click();
        s.filePanel->File_Fichier_Click(0);
        s.filePanel->File_Fichier_DblClick();
        QCOMPARE(s.nomPhoto, QStringLiteral("portrait.jpg"));
        QVERIFY(!s.records->photoImage().isNull());
        // Choosing a photograph counts as a change to the record: this picture marks something to
        // save, and a completed save puts Diskette_0 back.
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_1"));
        QVERIFY(!s.filePanel->Frame_FileFichier);
        QCOMPARE(s.Command_reset.picture, QStringLiteral("reset_efface_0"));
        QVERIFY(s.Mnu_Julien.checked);
        QCOMPARE(s.calJulien, 1);
        s.filePanel->Bouton_Image_Click();
        s.filePanel->Text_Cherche_Change(QStringLiteral("PORT"));
        h.dialogs.answer = 1;
        s.filePanel->File_Fichier_KeyDown(Qt::Key_Delete);
        QVERIFY(!QFile::exists(h.res(QStringLiteral("IMAGE/portrait.jpg"))));
        QVERIFY(!s.records->photoImage().isNull());
        QCOMPARE(s.nomPhoto, QStringLiteral("portrait.jpg"));
    }

    // A photograph whose name holds dots, chosen in the list and saved, is shown at every load.
    void photographWithDotsInItsNameKeepsShowing()
    {
        Harness h;
        Form1State &s = startWithFiles(h);
        QImage img(40, 60, QImage::Format_RGB32);
        img.fill(Qt::blue);
        // The name contains "..", which a path check might take for a parent folder. It is an
        // ordinary file name here and must survive selection, saving and loading.
        QVERIFY(img.save(h.res(QStringLiteral("IMAGE/a..b.jpg")), "JPG"));
        s.filePanel->Bouton_Image_Click();
        s.filePanel->Text_Cherche_Change(QStringLiteral("a.."));
        s.filePanel->File_Fichier_DblClick();
        QCOMPARE(s.nomPhoto, QStringLiteral("a..b.jpg"));
        s.Text_prenom.caption = QStringLiteral("Luc");
        s.Text_nom.caption = QStringLiteral("Point");
        h.dialogs.answer = 1;
        s.records->Confirme_Sauvegarde();
        // Clears the form so that the default picture shows. Only then does the later check prove
        // that the photograph came from the saved record and not from the earlier choice.
        s.reset();
        QCOMPARE(s.records->Picture_PHOTO, QStringLiteral("Image_Ganesha"));
        // The record file is named from the surname, then the first name, so "Point" and "Luc"
        // give Point Luc.zvk.
        QVERIFY(s.records->loadRecord(h.res(QStringLiteral("DATA1/Point Luc.zvk"))));
        QCOMPARE(s.records->Picture_PHOTO, h.res(QStringLiteral("IMAGE/a..b.jpg")));
        QVERIFY(!s.records->photoImage().isNull());
    }

    // A camera's 108-megapixel picture chosen in the list is shown, fitted with bands above and below.
    void hugePhotographIsShownFitted()
    {
        Harness h;
        Form1State &s = startWithFiles(h);
        {
            // Grayscale needs one byte a pixel, about 108 MB for 12000 x 9000, where a 32-bit
            // format would need four times that. The block ends here so that this memory is
            // released before the panel loads the file.
            QImage flat(12000, 9000, QImage::Format_Grayscale8);
            flat.fill(40);
            QVERIFY(flat.save(h.res(QStringLiteral("IMAGE/camera.jpg")), "JPG", 10));
        }
        s.filePanel->Bouton_Image_Click();
        s.filePanel->Text_Cherche_Change(QStringLiteral("cam"));
        s.filePanel->File_Fichier_DblClick();
        QVERIFY(!s.frame_messageSauve);
        const QImage &box = s.records->photoImage();
        QVERIFY(!box.isNull());
        // 130 x 180 pixels, at twice that: the picture 130 x 97.5, from y 41.25 to 138.75
        QVERIFY(qGray(box.pixel(130, 180)) < 60);
        QVERIFY(qGray(box.pixel(2, 84)) < 60 && qGray(box.pixel(257, 276)) < 60);
        QCOMPARE(box.pixelColor(130, 78), QColor(Qt::white));
        QCOMPARE(box.pixelColor(130, 282), QColor(Qt::white));
    }

    // A record whose photograph is a FIFO loads at once with the default picture, as a missing one.
    void photographThatIsAFifoIsMissing()
    {
        Harness h;
        Form1State &s = startWithFiles(h);
        // Opening a FIFO for reading normally waits until a writer opens the other end, so a
        // loader that simply opened it would hang. The file type has to be known first, which is
        // why the test also checks that no reader opened it.
        WatchedFifo fifo(h.res(QStringLiteral("IMAGE/tube.jpg")));
        QVERIFY(fifo.made());
        const QString path = h.res(QStringLiteral("DATA1/x.zvk"));
        QVERIFY(writeBytes(path, "\"A\",\"B\",\"05\",\"04\",\"19\",\"85\",0,\"tube.jpg\",\"\"\r\n"));
        QVERIFY(s.records->loadRecord(path));
        QVERIFY(!fifo.openedByAReader());
        // The name is kept although the picture cannot be shown, so the record does not lose its
        // reference.
        QCOMPARE(s.nomPhoto, QStringLiteral("tube.jpg"));
        QCOMPARE(s.records->Picture_PHOTO, QStringLiteral("Image_Ganesha"));
        QVERIFY(!s.frame_messageSauve);
    }

    void moveToTheInactiveFolder_data()
    {
        QTest::addColumn<bool>("existsThere");
        QTest::newRow("new name there") << false;
        QTest::newRow("replaces the file of that name") << true;
    }
    // A move takes two steps: CTRL on the selected entry starts it, and the drop on the folder
    // button carries it out and ends the moving state. The bytes read beforehand prove that the
    // content arrives unchanged.
    void moveToTheInactiveFolder()
    {
        QFETCH(bool, existsThere);
        Harness h;
        Form1State &s = startWithFiles(h);
        const QByteArray moved = readBytes(h.res(QStringLiteral("DATA1/Martin Anne.zvk")));
        // The same person with another birth date, so the bytes differ from the source and a file
        // left unreplaced would be noticed.
        if (existsThere)
            writeBytes(h.res(QStringLiteral("DATA2/Martin Anne.zvk")), recordBytes("Anne", "Martin", "01/01/1901"));
        s.filePanel->Charge_Click(1);
        s.filePanel->Text_Cherche_Change(QStringLiteral("mart"));
        s.filePanel->File_Fichier_KeyDown(Qt::Key_Control);
        QVERIFY(s.filePanel->recordMoving());
        s.filePanel->Charge_DragDrop();
        QVERIFY(!s.filePanel->recordMoving());
        QCOMPARE(filesIn(h, "DATA1"), (QStringList{"Dupont Jean.zvk", "durand marie.zvk", "notes.txt"}));
        QCOMPARE(readBytes(h.res(QStringLiteral("DATA2/Martin Anne.zvk"))), moved);
        QCOMPARE(filesIn(h, "DATA2"), (QStringList{"Autre Paul.zvk", "Martin Anne.zvk"}));
        // DATA1 keeps three files, but notes.txt is not a record, so the list and its counter show
        // 2.
        QCOMPARE(s.filePanel->File_Fichier.List.size(), 2);
        QCOMPARE(s.filePanel->Label_Nbr_Fiche.caption, QStringLiteral("2"));
        QVERIFY(h.dialogs.messages.empty());
    }

    void moveCalledOffOrRefused_data()
    {
        QTest::addColumn<bool>("byCopy");
        QTest::newRow("rename") << false;
        QTest::newRow("copy, as between two file systems") << true;
    }
    void moveCalledOffOrRefused()
    {
        QFETCH(bool, byCopy);
        Harness h;
        Form1State &s = startWithFiles(h);
        // Forces the copy-and-remove path, which a test within one file system would not reach by
        // itself. It can fail halfway, with the target already written, and so needs its own way
        // back.
        if (byCopy)
            s.filePanel->moveBy = textfile::MoveBy::Copy;
        s.filePanel->Charge_Click(1);
        s.filePanel->File_Fichier_Click(0);
        s.filePanel->File_Fichier_KeyDown(Qt::Key_Control);
        s.filePanel->cancelRecordMove(); // over the chart or the photo button
        // A drop after the cancel must do nothing; the four files show that the moving state was
        // really given up.
        s.filePanel->Charge_DragDrop();
        QCOMPARE(filesIn(h, "DATA1").size(), 4);

        // the file system refuses (the copy is made, but the source cannot be removed): a
        // message, and both files as they were
        const QByteArray there = recordBytes("Jean", "Dupont", "01/01/1901");
        // A different record already has the target name. After the failed move it must still have
        // its own bytes, so a target overwritten by the copy has to be put back.
        writeBytes(h.res(QStringLiteral("DATA2/Dupont Jean.zvk")), there);
        const QByteArray source = readBytes(h.res(QStringLiteral("DATA1/Dupont Jean.zvk")));
        s.filePanel->File_Fichier_Click(0);
        s.filePanel->File_Fichier_KeyDown(Qt::Key_Control);
        {
            // Taking an entry out of DATA1 needs write access to that folder, so both the rename
            // and the removal after a copy fail. DATA2 stays writable. The lock is held just for
            // the drop, and an account that ignores folder permissions skips the test.
            LockedFolder locked(h.res(QStringLiteral("DATA1")));
            if (!locked.refuses())
                QSKIP("this system lets every folder be written");
            s.filePanel->Charge_DragDrop();
        }
        QCOMPARE(h.dialogs.messages.size(), size_t(1));
        QVERIFY(
            h.dialogs.messages[0].text.startsWith(QStringLiteral("La fiche « Dupont Jean.zvk » n'a pas été déplacée")));
        QCOMPARE(readBytes(h.res(QStringLiteral("DATA1/Dupont Jean.zvk"))), source);
        QCOMPARE(readBytes(h.res(QStringLiteral("DATA2/Dupont Jean.zvk"))), there);
        // Autre Paul and Dupont Jean only: no temporary or backup file may remain after the
        // refusal.
        QCOMPARE(filesIn(h, "DATA2").size(), 2);

        // CTRL in the photo list moves nothing
        s.filePanel->Bouton_Image_Click();
        s.filePanel->Bouton_Image_Click();
        s.filePanel->File_Fichier_Click(0);
        s.filePanel->File_Fichier_KeyDown(Qt::Key_Control);
        QVERIFY(!s.filePanel->recordMoving());
    }

    void themeChange_data()
    {
        QTest::addColumn<bool>("photos");
        QTest::newRow("photo list: closed") << true;
        QTest::newRow("record list: recoloured") << false;
    }
    // A theme change treats the two lists differently. The photo list closes and the reset button
    // returns to "Initialise", whereas the record list stays open with its delete button and takes
    // the new theme's background.
    void themeChange()
    {
        QFETCH(bool, photos);
        Harness h;
        Form1State &s = startWithFiles(h);
        photos ? s.filePanel->Bouton_Image_Click() : s.filePanel->Charge_Click(1);
        s.themes->themeMenu(2);
        QCOMPARE(s.filePanel->Frame_FileFichier, !photos);
        QCOMPARE(s.Command_reset.toolTip,
                 photos ? QStringLiteral("Initialise") : QStringLiteral("Efface le fichier sélectionné"));
        if (!photos)
            QCOMPARE(s.filePanel->File_Fichier.back, palette::fromBgr(0x400040));
    }

    // Saving while the list is open must add the new name at once and in its sorted place: "Abel
    // Zoé.zvk" goes before Dupont, and the counter goes from 3 to 4.
    void saveRefreshesTheOpenList()
    {
        Harness h;
        Form1State &s = startWithFiles(h);
        s.filePanel->Charge_Click(1);
        s.Text_prenom.caption = QStringLiteral("Zoé");
        s.Text_nom.caption = QStringLiteral("Abel");
        h.dialogs.answer = 1;
        s.records->Confirme_Sauvegarde();
        QCOMPARE(s.filePanel->Label_Nbr_Fiche.caption, QStringLiteral("4"));
        QCOMPARE(s.filePanel->File_Fichier.List.first(), QStringLiteral("Abel Zoé.zvk"));
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_0"));
    }

    // ------------------------------------------------------------------ links

    void linkPanelOpensAndCloses()
    {
        Harness h;
        Form1State &s = h.start();
        // The link file holds one quoted address a line, ended by CR LF. The second address
        // contains a comma, which must be read as part of the text and not as a separator.
        writeBytes(s.files.fichierInternet, "\"www.un.fr\"\r\n\"https://deux.org/a,b\"\r\n\"www.trois.com\"\r\n");
        s.linkPanel->Bouton_Internet_Click();
        QVERIFY(s.linkPanel->Frame_Internet);
        QCOMPARE(s.linkPanel->List_Internet.List, (QStringList{"www.un.fr", "https://deux.org/a,b", "www.trois.com"}));
        QCOMPARE(s.linkPanel->List_Internet.ListIndex, -1);
        QCOMPARE(s.focusRequest, QStringLiteral("Text_New_URL"));
        QCOMPARE(s.Command_reset.picture, QStringLiteral("Image_Web_Efface"));
        QCOMPARE(s.Command_reset.toolTip, QStringLiteral("Supprime l'URL sélectionnée"));
        s.linkPanel->List_Internet_Click(1);
        QCOMPARE(s.linkPanel->List_Internet.toolTip, QStringLiteral("https://deux.org/a,b"));
        s.linkPanel->Bouton_Internet_Click();
        QVERIFY(!s.linkPanel->Frame_Internet);
        QCOMPARE(s.Command_reset.picture, QStringLiteral("reset_efface_0"));
        QCOMPARE(s.Command_reset.toolTip, QStringLiteral("Initialise"));
    }

    void addAndDeleteAddresses()
    {
        Harness h;
        Form1State &s = h.start();
        writeBytes(s.files.fichierInternet, "\"www.seul.fr\"\r\n");
        s.linkPanel->Bouton_Internet_Click();
        QVERIFY(s.linkPanel->Text_New_URL_KeyPress(u'a'));
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_1")); // although links are not in the record
        // The key handler returns whether the character is accepted. A double quote is refused
        // because it delimits addresses in the file and would break the entry when read back.
        QVERIFY(!s.linkPanel->Text_New_URL_KeyPress(u'"'));
        s.linkPanel->Text_New_URL.caption = QStringLiteral("www.a.fr/x,y");
        s.linkPanel->Sauve_URL();
        QCOMPARE(s.linkPanel->Text_New_URL.caption, QStringLiteral("www."));
        QCOMPARE(readBytes(s.files.fichierInternet), QByteArray("\"www.seul.fr\"\r\n\"www.a.fr/x,y\"\r\n"));
        // Closing and reopening makes the panel read the file again, so the next check covers the
        // written form and not just the list in memory.
        s.linkPanel->Bouton_Internet_Click();
        s.linkPanel->Bouton_Internet_Click();
        QCOMPARE(s.linkPanel->List_Internet.List.last(), QStringLiteral("www.a.fr/x,y")); // the comma read back whole

        // an address the link file cannot hold stays in the box; the file is as it was
        const QByteArray before = readBytes(s.files.fichierInternet);
        // U+0101 is outside Latin-1 and Windows-1252. Keeping the text in the box lets the user
        // correct it, and neither the list nor the file may change.
        s.linkPanel->Text_New_URL.caption = QStringLiteral("www.\u0101.fr");
        s.linkPanel->Sauve_URL();
        QCOMPARE(s.linkPanel->Text_New_URL.caption, QStringLiteral("www.\u0101.fr"));
        QCOMPARE(s.linkPanel->List_Internet.List.size(), 2);
        QCOMPARE(readBytes(s.files.fichierInternet), before);
        QVERIFY(h.dialogs.messages.back().text.contains(QStringLiteral("L'adresse n'est pas enregistrée")));
        h.dialogs.messages.clear();
        s.linkPanel->Text_New_URL.caption = QStringLiteral("www.");

        s.Command_reset_Click(); // none selected
        QCOMPARE(s.Label_message.caption, QStringLiteral("Veuillez sélectionnez une adresse à effacer !"));
        QVERIFY(h.dialogs.questions.empty());
        h.timers.advance(2.3);
        QVERIFY(!s.frame_messageSauve);
        // The new address is at index 1. Cancelling leaves it selected, so the next click on the
        // button can delete it without another selection. Index 0 must then be chosen explicitly,
        // since a delete leaves nothing to act on by itself.
        s.linkPanel->List_Internet_Click(1);
        h.dialogs.answer = 2;
        s.Command_reset_Click();
        QCOMPARE(h.dialogs.questions.back().title, QStringLiteral("EFFACER"));
        QCOMPARE(h.dialogs.questions.back().text, QStringLiteral("VOULEZ-VOUS EFFACER: \r\nWWW.A.FR/X,Y ?"));
        QCOMPARE(s.linkPanel->List_Internet.List.size(), 2);
        h.dialogs.answer = 1;
        s.Command_reset_Click();
        s.linkPanel->List_Internet_Click(0);
        s.Command_reset_Click();
        QVERIFY(s.linkPanel->List_Internet.List.isEmpty());
        QVERIFY(s.linkPanel->List_Internet.toolTip.isEmpty());
        QCOMPARE(readBytes(s.files.fichierInternet), QByteArray());
        // Deleting the last address leaves an empty file in place rather than no file, and
        // reopening the panel must then give an empty list.
        QVERIFY(QFile::exists(s.files.fichierInternet));
        s.linkPanel->Bouton_Internet_Click();
        s.linkPanel->Bouton_Internet_Click();
        QVERIFY(s.linkPanel->List_Internet.List.isEmpty());
        QCOMPARE(s.Text_prenom.caption, QString()); // the link picture deletes links and nothing more
    }

    void openingAnAddress_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("opened");
        QTest::newRow("www.") << "www.exemple.fr"
                              << "http://www.exemple.fr";
        QTest::newRow("https") << "https://exemple.fr/page?a=1"
                               << "https://exemple.fr/page?a=1";
        QTest::newRow("http") << "http://exemple.fr"
                              << "http://exemple.fr";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "";
        QTest::newRow("no scheme") << "exemple.fr"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void openingAnAddress()
    {
        QFETCH(QString, entry);
        QFETCH(QString, opened);
        Harness h;
        Form1State &s = h.start();
        // Puts the entry straight into the list, without the link file, so that even an empty
        // address can be tried.
        s.linkPanel->List_Internet.List = QStringList{entry};
        s.linkPanel->List_Internet_Click(0);
        s.linkPanel->List_Internet_DblClick();
        QCOMPARE(h.launcher.openedUrls, opened.isEmpty() ? QStringList() : QStringList{opened});
        QCOMPARE(s.frame_messageSauve, opened.isEmpty());
    }

    void linkFileThatCannotBeWritten()
    {
        Harness h;
        Form1State &s = h.start();
        writeBytes(s.files.fichierInternet, "\"www.un.fr\"\r\n");
        s.linkPanel->Bouton_Internet_Click();
        s.linkPanel->Text_New_URL.caption = QStringLiteral("www.deux.fr");
        {
            LockedFolder locked(h.res());
            if (!locked.refuses())
                QSKIP("this system lets every folder be written");
            s.linkPanel->Sauve_URL();
        }
        QCOMPARE(h.dialogs.messages.size(), size_t(1));
        QVERIFY(h.dialogs.messages[0].text.startsWith(QStringLiteral("Le fichier n'a pas pu être écrit")));
        // The list must not run ahead of the file: an address that could not be written is not
        // shown as added.
        QCOMPARE(s.linkPanel->List_Internet.List, QStringList{"www.un.fr"});
        QCOMPARE(readBytes(s.files.fichierInternet), QByteArray("\"www.un.fr\"\r\n"));
    }

    void damagedOrMissingLinkFile()
    {
        Harness h;
        Form1State &s = h.start();
        // The closing quote is missing. The panel still opens, with an empty list and one message,
        // and merely reading must not alter the file.
        writeBytes(s.files.fichierInternet, "\"www.un.fr\r\n");
        s.linkPanel->Bouton_Internet_Click();
        QVERIFY(s.linkPanel->Frame_Internet);
        QVERIFY(s.linkPanel->List_Internet.List.isEmpty());
        QCOMPARE(h.dialogs.messages.size(), size_t(1));
        QVERIFY(
            h.dialogs.messages[0].text.startsWith(QStringLiteral("La liste des adresses web ne peut pas être lue")));
        QCOMPARE(readBytes(s.files.fichierInternet), QByteArray("\"www.un.fr\r\n")); // left as it was
        QFile::remove(s.files.fichierInternet);
        s.linkPanel->Bouton_Internet_Click();
        s.linkPanel->Bouton_Internet_Click();
        QVERIFY(s.linkPanel->List_Internet.List.isEmpty());
        // Messages add up within a harness: the first was for the damaged file, the second for the
        // missing one.
        QCOMPARE(h.dialogs.messages.size(), size_t(2));
    }

    // A link file that cannot be read is kept under a free name before the list is written anew.
    void damagedLinkFileIsKeptBeforeTheNextWrite_data()
    {
        QTest::addColumn<QStringList>("already");
        QTest::addColumn<QString>("kept");
        QTest::newRow("first backup") << QStringList() << "INTERNET.DAT.bak";
        QTest::newRow("one there") << QStringList{"INTERNET.DAT.bak"} << "INTERNET.DAT.bak2";
        QTest::newRow("two there") << QStringList{"INTERNET.DAT.bak", "INTERNET.DAT.bak2"} << "INTERNET.DAT.bak3";
    }
    // Opening the panel only reports the damage; the backup is made when the first write would
    // overwrite the file. The name is the first one free: .bak, then .bak2, then .bak3. Backups
    // already there must keep their content.
    void damagedLinkFileIsKeptBeforeTheNextWrite()
    {
        QFETCH(QStringList, already);
        QFETCH(QString, kept);
        Harness h;
        Form1State &s = h.start();
        // The first and last lines are well formed, yet the list stays empty: one bad line makes
        // the whole file unreadable. That is why the rewritten file holds just the new address and
        // the backup must hold the original bytes.
        const QByteArray damaged = "\"www.un.fr\"\r\n\"www.deux.fr\r\n\"www.trois.fr\"\r\n";
        writeBytes(s.files.fichierInternet, damaged);
        for (const QString &name : already)
            writeBytes(h.res(name), "ancienne copie");
        s.linkPanel->Bouton_Internet_Click();
        QVERIFY(s.linkPanel->List_Internet.List.isEmpty());
        QCOMPARE(h.dialogs.messages.size(), size_t(1));
        QCOMPARE(readBytes(s.files.fichierInternet), damaged);

        s.linkPanel->Text_New_URL.caption = QStringLiteral("www.nouveau.fr");
        s.linkPanel->Sauve_URL();
        QCOMPARE(readBytes(h.res(kept)), damaged);
        for (const QString &name : already)
            QCOMPARE(readBytes(h.res(name)), QByteArray("ancienne copie"));
        QCOMPARE(readBytes(s.files.fichierInternet), QByteArray("\"www.nouveau.fr\"\r\n"));
        QCOMPARE(h.dialogs.messages.size(), size_t(2));
        QVERIFY2(h.dialogs.messages[1].text.contains(QDir::toNativeSeparators(h.res(kept))),
                 qPrintable(h.dialogs.messages[1].text));

        // the file now read, the next write keeps nothing more
        s.linkPanel->Text_New_URL.caption = QStringLiteral("www.autre.fr");
        s.linkPanel->Sauve_URL();
        // Counts the link file, the backups already there and the one just made. With two there at
        // the start, that is 2 + 2 = 4; a second backup would make 5.
        QCOMPARE(QDir(h.res()).entryList({"INTERNET.DAT*"}, QDir::Files).size(), already.size() + 2);
        QCOMPARE(h.dialogs.messages.size(), size_t(2));
    }

    // A theme change while the photo list had been open puts the button back to "Initialise";
    // with the link panel open the click deletes the link, then starts a new consultant.
    void linkPanelThenInitialise()
    {
        Harness h;
        Form1State &s = startWithFiles(h);
        s.Text_prenom.caption = QStringLiteral("Jean");
        writeBytes(s.files.fichierInternet, "\"www.un.fr\"\r\n");
        s.filePanel->Bouton_Image_Click();
        s.filePanel->Bouton_Image_Click();
        s.linkPanel->Bouton_Internet_Click();
        // The theme change resets the shared button although the link panel is still open, so its
        // picture no longer matches the panel in front. One click then has to do both jobs.
        s.themes->themeMenu(1);
        QCOMPARE(s.Command_reset.picture, QStringLiteral("reset_efface_0"));
        s.linkPanel->List_Internet_Click(0);
        h.dialogs.answer = 1;
        s.Command_reset_Click();
        QVERIFY(s.linkPanel->List_Internet.List.isEmpty());
        QCOMPARE(s.Text_prenom.caption, QString());
    }

    // With the link panel open the button first deletes the selected link, then acts by its
    // picture: a new consultant, the selected record or photograph deleted, or nothing more.
    void resetButtonWithLinkPanelOpen_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("photoList");    // the file panel beneath shows the photographs
        QTest::addColumn<QString>("alsoAsked"); // the question after the link's, if any
        QTest::addColumn<QString>("deleted");   // the file it deletes, under RESSOURCES
        QTest::addColumn<bool>("newConsultant");
        QTest::newRow("Initialise, after a save") << "reset_efface_0" << false << ""
                                                  << "" << true;
        QTest::newRow("record") << "reset_efface_1" << false << "VOULEZ-VOUS EFFACER: \r\nDUPONT JEAN.ZVK ?"
                                << "DATA1/Dupont Jean.zvk" << false;
        QTest::newRow("photograph") << "Image_efface_Photo" << true << "VOULEZ-VOUS EFFACER: \r\nPORTRAIT.JPG ?"
                                    << "IMAGE/portrait.jpg" << false;
        QTest::newRow("link") << "Image_Web_Efface" << false << ""
                              << "" << false;
    }
    void resetButtonWithLinkPanelOpen()
    {
        QFETCH(QString, picture);
        QFETCH(bool, photoList);
        QFETCH(QString, alsoAsked);
        QFETCH(QString, deleted);
        QFETCH(bool, newConsultant);
        Harness h;
        Form1State &s = startWithFiles(h);
        s.Text_prenom.caption = QStringLiteral("Jean");
        s.Text_nom.caption = QStringLiteral("Dupont");
        writeBytes(s.files.fichierInternet, "\"www.un.fr\"\r\n\"www.deux.fr\"\r\n");
        if (photoList)
            s.filePanel->Bouton_Image_Click();
        else
            s.filePanel->Charge_Click(1);
        s.filePanel->File_Fichier_Click(0);
        s.linkPanel->Bouton_Internet_Click(); // over the file panel, which stays open
        s.linkPanel->List_Internet_Click(0);
        QCOMPARE(s.Command_reset.picture, QStringLiteral("Image_Web_Efface"));
        // Saving brings reset_efface_0 about by the program's own path. The other pictures are set
        // directly, after the link panel has opened, because opening it replaces them.
        if (picture == QLatin1String("reset_efface_0"))
            s.records->Sauve_data();
        else
            s.Command_reset.picture = picture; // the file panel's pictures cannot follow the link panel's
        QCOMPARE(s.Command_reset.picture, picture);
        // Taken after the possible save, so that files written by it are not mistaken for an
        // effect of the button.
        const QStringList files = filesIn(h, "DATA1") + filesIn(h, "IMAGE");

        h.dialogs.answer = 1;
        // Drops questions asked during the preparation; the count and the indexes below then
        // concern this click alone.
        h.dialogs.questions.clear();
        s.Command_reset_Click();
        // Checking the count first also guards the indexing: on a mismatch the test returns before
        // reading a question that is not there.
        QCOMPARE(h.dialogs.questions.size(), size_t(alsoAsked.isEmpty() ? 1 : 2));
        QCOMPARE(h.dialogs.questions[0].title, QStringLiteral("EFFACER"));
        QCOMPARE(h.dialogs.questions[0].text, QStringLiteral("VOULEZ-VOUS EFFACER: \r\nWWW.UN.FR ?"));
        QCOMPARE(readBytes(s.files.fichierInternet), QByteArray("\"www.deux.fr\"\r\n"));
        if (!alsoAsked.isEmpty()) {
            QCOMPARE(h.dialogs.questions[1].title, QStringLiteral("EFFACER"));
            QCOMPARE(h.dialogs.questions[1].text, alsoAsked);
        }
        QStringList left = files;
        // Keeps the part after the slash: "DATA1/Dupont Jean.zvk" gives "Dupont Jean.zvk". For
        // rows that delete no file the text is empty, nothing matches, and the folders must be
        // exactly as before.
        left.removeOne(deleted.section(u'/', 1));
        QCOMPARE(filesIn(h, "DATA1") + filesIn(h, "IMAGE"), left);
        QCOMPARE(s.Text_prenom.caption, newConsultant ? QString() : QStringLiteral("Jean"));
        // A new consultant gets the current day of the harness clock, so the result does not
        // depend on the real date. Otherwise the date stays as it was, since no record was loaded.
        QCOMPARE(s.DateNaiss,
                 newConsultant ? h.clock.today().toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("01/01/1900"));
        QVERIFY(s.linkPanel->Frame_Internet);
    }
};

QTEST_MAIN(TestFileList)
#include "test_filelist.moc"
