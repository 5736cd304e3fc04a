/*
 * Checks how a consultant record is saved to and loaded from a .zvk file, and what the window
 * state holds afterwards. A typical test starts a Harness, writes captions and date fields
 * straight into its Form1State, then calls Confirme_Sauvegarde or loadRecord. It then compares
 * captions, recorded dialogs and raw bytes under h.res(). Replies to questions come from
 * h.dialogs.answer, which must be set before the save, and timed messages end when h.timers is
 * advanced, so no test waits for a real clock. Round trips load the saved file into a second
 * Harness, so nothing can be carried over in memory from the first window.
 */
#include "support/lockedfolder.h"
#include "support/scripted.h"

#include "app/agesoflife.h"
#include "app/dateentry.h"
#include "app/filepanel.h"
#include "app/grandcycle.h"
#include "app/linkpanel.h"
#include "app/recordcommands.h"
#include "records/cp1252.h"
#include "records/record.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QtTest>

#include <optional>

namespace {

// TEST_DATA_DIR must expand to a string literal at build time, because it is joined to the text
// beside it before QStringLiteral sees it.
QByteArray fixture(const QString &name)
{
    return readBytes(QStringLiteral(TEST_DATA_DIR "/records/") + name);
}

// Types a birth date into the four fields as the program sets them.
void setDate(Form1State &s, const QString &date)
{
    // Needs three parts with a four-digit year: "05/04/1985" gives "05", "04", and the year cut in
    // two as "19" and "85", one text for each combo.
    const QStringList d = date.split(u'/');
    const QString parts[] = {d[0], d[1], d[2].left(2), d[2].mid(2)};
    // Goes through setComboText instead of writing the combo texts, so the entry rules run as they
    // do for a user. A month set after the day can change the day: 31 followed by month 04 shows
    // 30.
    for (int f = 0; f < 4; ++f)
        s.entry->setComboText(f, parts[f]);
}

// The two year combos are joined without a separator, which gives the same dd/mm/yyyy form as
// DateNaiss, so the tests can compare the two directly.
QString shownDate(const Form1State &s)
{
    return s.Combo_jourNaiss.text + u'/' + s.Combo_moisNaiss.text + u'/' + s.Combo_AnNaiss1.text
           + s.Combo_AnNaiss2.text;
}

// What the window shows and keeps, for "nothing changed" checks.
QStringList snapshot(const Form1State &s)
{
    // Holds displayed captions together with the values kept behind them, such as Text_prenom and
    // prenomConsultant. A load that gives up halfway, after changing one side but not the other,
    // therefore still shows as a difference.
    QStringList out{s.Text_prenom.caption,
                    s.Text_nom.caption,
                    s.Text_Note.caption,
                    shownDate(s),
                    s.DateNaiss,
                    s.jourNaiss + s.MoisNaiss + s.AnNaiss1 + s.AnNaiss2,
                    QString::number(s.HScroll_age.value),
                    s.HScroll_age.tag,
                    s.Label_zodiac.caption,
                    s.Label_Nak.caption,
                    s.Label_anneedefile.caption,
                    s.Label_jourdeSemaine.caption,
                    s.Label_dinanka_Purnanka.caption,
                    s.Command_Disk_Vert.picture,
                    s.records->Picture_PHOTO,
                    s.nomPhoto,
                    s.prenomConsultant,
                    s.nomConsultant,
                    s.texteNote,
                    QString::number(s.Mnu_Julien.checked),
                    QString::number(s.calJulien),
                    QString::number(s.flecheDessinee),
                    QString::number(s.kundaliGeneration),
                    QString::number(s.filePanel->Frame_FileFichier),
                    s.records->fichierSelection};
    // The label arrays are used from 1 to 12 here, as in the other loops of these tests; slot 0 is
    // not read.
    for (int k = 1; k <= 12; ++k)
        out << s.Label_Solaire[k].caption + QString::number(s.Label_Solaire[k].opaque) + s.Label_annee[k].caption
                   + s.Label_mois[k].caption + s.Label_Dasha[k].caption + s.Label_DashaDate[k].caption;
    return out;
}

// The chart as a Generate click computes it, for comparing with a load.
QStringList chartCaptions(const Form1State &s)
{
    // Leaves out the names, the note and the save button, so a loaded window and a typed one can
    // be compared on the chart alone.
    QStringList out{s.Label_zodiac.caption,
                    s.Label_nomNakshatra.caption,
                    s.Label_Nak.caption,
                    s.Label_jourdeSemaine.caption,
                    s.Label_dinanka_Purnanka.caption,
                    s.Label_anneedefile.caption,
                    s.Label_anneedefile_Suite.caption,
                    s.Label_Lal_Kitab.caption,
                    s.texteDinanka};
    // The bars keep neighbouring labels apart: without them "1" next to "23" and "12" next to "3"
    // would join into the same text, and a value under the wrong label could go unnoticed.
    for (int k = 1; k <= 12; ++k)
        out << s.Label_Solaire[k].caption + u'|' + s.Label_annee[k].caption + u'|' + s.Label_mois[k].caption + u'|'
                   + s.Label_MoisDate[k].caption + u'|' + s.Label_Dasha[k].caption + u'|'
                   + s.Label_DashaDate[k].caption;
    return out;
}

// Started, with Jean Dupont saved once (the question answered OK from now on).
Form1State &savedJeanDupont(Harness &h)
{
    // The saved file is "Dupont Jean.zvk", last name first, and callers build their path on that.
    // The success message is still up on return, so a caller that checks for its absence advances
    // the timers first.
    Form1State &s = h.start();
    s.Text_prenom.caption = QStringLiteral("Jean");
    s.Text_nom.caption = QStringLiteral("Dupont");
    h.dialogs.answer = 1;
    s.records->Confirme_Sauvegarde();
    return s;
}

// DATA1/x.zvk holding "A" "B" born on date ("dd/mm/yyyy"); its path, or an empty text.
QString writeRecordBornOn(Harness &h, const QString &date)
{
    const QStringList d = date.split(u'/');
    const QString path = h.res(QStringLiteral("DATA1/x.zvk"));
    // Nine fields in file order: first name, last name, day, month, century, year in the century,
    // an unquoted number, photograph, note. "05/04/1985" gives "05","04","19","85",0 in the
    // middle. The line ends with CR LF.
    const bool written = writeBytes(path, QStringLiteral("\"A\",\"B\",\"%1\",\"%2\",\"%3\",\"%4\",0,\"\",\"\"\r\n")
                                              .arg(d[0], d[1], d[2].left(2), d[2].mid(2))
                                              .toLatin1());
    // QVERIFY leaves its function with a bare return by default, which a function returning
    // QString cannot do. A failed write is therefore handed back as an empty path, which the
    // callers verify.
    return written ? path : QString();
}

// The picture format follows the suffix of path. One flat colour lets a test tell from a single
// pixel which picture was painted, and returning the path lets the call stand directly as an
// argument.
QString writePicture(const QString &path, QSize size, QColor colour)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    img.save(path);
    return path;
}

// What the boxes of the window hold: the names, the note, the date, the Julian mark, the photograph.
QStringList boxes(const Form1State &s)
{
    // Keeps to what a record file stores, so a window after a save can be compared with another
    // one after a load. The viewed age is left out because the record has no field for it.
    return {s.Text_prenom.caption,
            s.Text_nom.caption,
            s.Text_Note.caption,
            shownDate(s),
            QString::number(s.Mnu_Julien.checked),
            s.nomPhoto};
}

// The window of a fresh start that loads path, or nothing when it does not load.
std::optional<QStringList> boxesLoadedFrom(const QString &path)
{
    // A second Harness starts from its own state, so a text that matches must have come out of the
    // file. The path still points into the caller's folders.
    Harness other;
    Form1State &t = other.start();
    // A refused load gives nullopt, which stays distinct from a load that succeeds with empty
    // texts.
    if (!t.records->loadRecord(path))
        return std::nullopt;
    return boxes(t);
}

// The first message shown, or an empty text.
QString said(const Harness &h)
{
    // Gives QVERIFY2 a text to print when a test expected no message, so the failure report shows
    // what the program said.
    return h.dialogs.messages.empty() ? QString() : h.dialogs.messages[0].text;
}

// Every control character: U+0000 to U+001F and U+007F.
std::vector<char16_t> controlCharacters()
{
    // Gives 33 characters, 32 below U+0020 and then U+007F. The data functions turn each into a
    // row for each box they cover.
    std::vector<char16_t> out;
    for (char16_t c = 0; c < 0x20; ++c)
        out.push_back(c);
    out.push_back(0x7F);
    return out;
}

// "A", the character, "B".
QString around(char16_t c)
{
    // Built from a QChar because U+0000 is among the characters: a QString carries its length and
    // keeps it, while a C string would end there.
    return QStringLiteral("A") + QChar(c) + QStringLiteral("B");
}

} // namespace

// Qt Test runs the private slots as tests. A slot with a partner ending in _data runs once for
// each row the partner adds, and QFETCH reads the columns by name, so a column name and its type
// must agree in both. Each run makes its own Harness, or its own temporary folder, so rows do not
// depend on one another.
class TestRecordsState : public QObject
{
    Q_OBJECT
private slots:
    // Both names empty, born 05/04/1985, default picture, no note.
    void savesTheExampleByteForByte()
    {
        Harness h;
        Form1State &s = h.start();
        setDate(s, QStringLiteral("05/04/1985"));
        // Turns the save button to Diskette_1, the unsaved state. Without it the Diskette_0
        // checked after the save would prove nothing, since a fresh start shows that picture too.
        s.couleur_Disk_Rouge_Vert();
        h.dialogs.answer = 1;
        s.records->Confirme_Sauvegarde();
        QCOMPARE(h.dialogs.questions.back().title, QStringLiteral("SAUVEGARDER"));
        QCOMPARE(h.dialogs.questions.back().text, QStringLiteral("VOULEZ-VOUS SAUVER: \r\n \r\n05/04/1985 ?"));
        // With both names empty, the first name becomes "Consultant" and the last name the birth
        // date with underscores. The file name puts the last name first, hence "05_04_1985
        // Consultant.zvk".
        const QString path = h.res(QStringLiteral("DATA1/05_04_1985 Consultant.zvk"));
        QCOMPARE(readBytes(path), fixture(QStringLiteral("example.zvk")));
        // Two empty arrays would compare equal above, so the fixed size proves that real content
        // was compared.
        QCOMPARE(readBytes(path).size(), 55);
        QCOMPARE(s.Text_prenom.caption, QStringLiteral("Consultant"));
        QCOMPARE(s.Text_nom.caption, QStringLiteral("05_04_1985"));
        QVERIFY(s.frame_messageSauve);
        QCOMPARE(s.Label_message.caption, QStringLiteral("Sauvegarde OK !"));
        // The success message is timed: it is up straight after the save and gone once the timers
        // have moved on.
        h.timers.advance(1);
        QVERIFY(!s.frame_messageSauve);
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_0"));
        QCOMPARE(s.Command_reset.picture, QStringLiteral("reset_efface_0"));
        QCOMPARE(s.Command_reset.toolTip, QStringLiteral("Initialise"));
        QVERIFY(h.dialogs.messages.empty());
    }

    void nameRuleAndFileName_data()
    {
        // The box columns hold what the window shows after the save, and fileName what lands on
        // disk. When just one name is empty, the date with underscores fills that one, whichever
        // it is; "Consultant" is not used then.
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("boxPrenom");
        QTest::addColumn<QString>("boxNom");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("first name empty") << ""
                                          << "Dupont"
                                          << "05_04_1985"
                                          << "Dupont"
                                          << "Dupont 05_04_1985.zvk";
        QTest::newRow("last name empty") << "Jean"
                                         << ""
                                         << "Jean"
                                         << "05_04_1985"
                                         << "05_04_1985 Jean.zvk";
        // The replacement touches the file name and not the record: "A/B:C" with "Jean" is stored
        // as "A_B_C Jean.zvk", while the box and the record keep "A/B:C".
        QTest::newRow("slash and colon") << "Jean"
                                         << "A/B:C"
                                         << "Jean"
                                         << "A/B:C"
                                         << "A_B_C Jean.zvk";
        // A leading dot would make a hidden file on Unix systems, so it becomes an underscore in
        // the file name.
        QTest::newRow("leading dot") << "Jean"
                                     << ".Dupont"
                                     << "Jean"
                                     << ".Dupont"
                                     << "_Dupont Jean.zvk";
    }
    void nameRuleAndFileName()
    {
        QFETCH(QString, prenom);
        QFETCH(QString, nom);
        QFETCH(QString, boxPrenom);
        QFETCH(QString, boxNom);
        QFETCH(QString, fileName);
        Harness h;
        Form1State &s = h.start();
        setDate(s, QStringLiteral("05/04/1985"));
        s.Text_prenom.caption = prenom;
        s.Text_nom.caption = nom;
        h.dialogs.answer = 1;
        s.records->Confirme_Sauvegarde();
        QCOMPARE(s.Text_prenom.caption, boxPrenom);
        QCOMPARE(s.Text_nom.caption, boxNom);
        // QDir::Hidden is asked for so that a file starting with a dot, or one left over from the
        // save, would be listed and break the comparison.
        QCOMPARE(QDir(h.res(QStringLiteral("DATA1"))).entryList(QDir::Files | QDir::Hidden), QStringList{fileName});
        // Reads the file back to show that the record holds the names as the boxes show them, not
        // in the altered form used for the file name.
        const auto read = records::readRecordFile(h.res(QStringLiteral("DATA1/")) + fileName);
        QVERIFY(read.record);
        QCOMPARE(read.record->prenomConsultant, boxPrenom);
        QCOMPARE(read.record->nomConsultant, boxNom);
    }

    void cancelWritesNothing()
    {
        Harness h;
        Form1State &s = h.start();
        s.couleur_Disk_Rouge_Vert();
        // Any filling in of empty names has to wait for the confirmation: after answer 2 the first
        // name is still empty, and the button still says that there is something to save.
        h.dialogs.answer = 2;
        s.records->Confirme_Sauvegarde();
        QVERIFY(QDir(h.res(QStringLiteral("DATA1"))).isEmpty());
        QCOMPARE(s.Text_prenom.caption, QString());
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_1"));
    }

    void secondSaveReplacesTheFirst()
    {
        Harness h;
        Form1State &s = savedJeanDupont(h);
        s.Text_Note.caption = QStringLiteral("seconde");
        // The question is answered by the value savedJeanDupont left in place. The names are
        // unchanged, so the second save aims at the same file name and must end with one file
        // holding the new note.
        s.records->Confirme_Sauvegarde();
        const QStringList files = QDir(h.res(QStringLiteral("DATA1"))).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(files, QStringList{QStringLiteral("Dupont Jean.zvk")});
        QCOMPARE(records::readRecordFile(h.res(QStringLiteral("DATA1/Dupont Jean.zvk"))).record->texteNote,
                 QStringLiteral("seconde"));
    }

    // A save that fails says so, leaves the file as it was and the record unsaved.
    void failedSaveKeepsWhatWasThere_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("says");
        // The message lists the characters that cannot be stored and skips the rest: from "Ωmega
        // ✓" it names Ω and ✓, not the letters of "mega".
        QTest::newRow("characters outside the code page") << "Ωmega ✓" << false << "enregistrés : Ω ✓";
        QTest::newRow("read-only folder") << "nouvelle note" << true << "La fiche n'est pas sauvegardée : le fichier";
    }
    void failedSaveKeepsWhatWasThere()
    {
        QFETCH(QString, note);
        QFETCH(bool, readOnly);
        QFETCH(QString, says);
        Harness h;
        Form1State &s = savedJeanDupont(h);
        const QString path = h.res(QStringLiteral("DATA1/Dupont Jean.zvk"));
        const QByteArray old = readBytes(path);
        // Ends the success message of the first save. Left up, it would make the last check of
        // this test fail although the second save had shown nothing.
        h.timers.advance(1);
        s.Text_Note.caption = note;
        s.couleur_Disk_Rouge_Vert();
        {
            // The optional is filled just for the read-only row and keeps the guard alive during
            // the save. The block ends its life before the folder is read again.
            std::optional<LockedFolder> folder;
            // Some accounts, such as root on Unix, can write to a folder whatever its permissions.
            // There the row cannot produce the failure it needs, so it is skipped.
            if (readOnly && !folder.emplace(h.res(QStringLiteral("DATA1"))).refuses())
                QSKIP("this system lets every folder be written");
            s.records->Confirme_Sauvegarde();
        }
        QCOMPARE(readBytes(path), old);
        // One entry means that the failed save left no temporary file beside the old record.
        QCOMPARE(QDir(h.res(QStringLiteral("DATA1"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
        QCOMPARE(h.dialogs.messages.size(), size_t(1));
        QVERIFY2(h.dialogs.messages[0].text.contains(says), qPrintable(h.dialogs.messages[0].text));
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_1"));
        QVERIFY(!s.frame_messageSauve);
    }

    // A saver killed at any moment leaves the previous record or the new one, never a part.
    void killedWhileSavingLeavesOldOrNew()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/RESSOURCES/DATA1/Dupont Jean.zvk");
        // Builds the exact bytes expected from the saver process through the program's own
        // encoder. The values here must match what that process saves, apart from the note, which
        // is either of two texts.
        const auto bytesWith = [](const QString &note) {
            return records::encodeRecord(records::ConsultantRecord{QStringLiteral("Jean"),
                                                                   QStringLiteral("Dupont"),
                                                                   QStringLiteral("01"),
                                                                   QStringLiteral("01"),
                                                                   QStringLiteral("19"),
                                                                   QStringLiteral("00"),
                                                                   0,
                                                                   {},
                                                                   note})
                .bytes;
        };
        // The two records differ greatly in length, so a cut or mixed file equals neither of them.
        // The 200000 characters also make the long write a larger target for the kill.
        const QByteArray shortOne = bytesWith(QStringLiteral("court")), longOne = bytesWith(QString(200000, u'a'));
        // The folder is shared by the 12 rounds, so from the second round on the saver starts over
        // whatever the previous kill left there.
        for (int round = 0; round < 12; ++round) {
            QProcess saver;
            saver.start(QStringLiteral(RECORD_SAVER_BIN), {dir.path()});
            QVERIFY(saver.waitForStarted());
            int saves = 0;
            // Each output line counts as one save. The target moves with the round: 2, 3, 4, 5, 6,
            // then 2 again, so the kill falls at different points. A saver that stays silent for
            // 10 seconds ends the loop, and the check on saves then fails the test instead of
            // hanging it.
            while (saves < 2 + round % 5 && saver.waitForReadyRead(10000))
                while (saver.canReadLine()) {
                    saver.readLine();
                    ++saves;
                }
            QVERIFY(saves >= 2);
            // kill() ends the process at once, without letting it tidy up, which terminate() could
            // allow. Waiting for the end before reading ensures that the process can no longer
            // write to the file.
            saver.kill();
            QVERIFY(saver.waitForFinished());
            const QByteArray on = readBytes(path);
            QVERIFY2(on == shortOne || on == longOne, qPrintable(QStringLiteral("%1 bytes").arg(on.size())));
        }
    }

    // Names with "œ", "€", "’" and a two-line note: the bytes of the code page, and back.
    void roundTripThroughTheFile()
    {
        Harness h;
        Form1State &s = h.start();
        setDate(s, QStringLiteral("12/11/1962"));
        s.Text_prenom.caption = QStringLiteral("Cœur");
        s.Text_nom.caption = QStringLiteral("Prix €");
        s.Text_Note.caption = QStringLiteral("L’été 1990\r\nseconde ligne");
        h.dialogs.answer = 1;
        s.records->Confirme_Sauvegarde();
        const QString path = h.res(QStringLiteral("DATA1/Prix € Cœur.zvk"));
        const QByteArray bytes = readBytes(path);
        // In Windows-1252 "œ" is 0x9C, "€" 0x80 and "’" 0x92, places where Latin-1 has control
        // codes. An encoder limited to Latin-1 would fail here although "é" is 0xE9 in both.
        QVERIFY(bytes.contains("\"C\x9Cur\",\"Prix \x80\""));
        // The line break of the note stands inside the quotes as plain CR LF, so a line end in the
        // file does not by itself end a record.
        QVERIFY(bytes.contains("\"L\x92\xE9t\xE9 1990\r\nseconde ligne\"\r\n"));

        Harness other;
        Form1State &t = other.start();
        QVERIFY(t.records->loadRecord(path));
        QCOMPARE(t.Text_prenom.caption, QStringLiteral("Cœur"));
        QCOMPARE(t.Text_nom.caption, QStringLiteral("Prix €"));
        QCOMPARE(t.Text_Note.caption, QStringLiteral("L’été 1990\r\nseconde ligne"));
        QCOMPARE(shownDate(t), QStringLiteral("12/11/1962"));
        QCOMPARE(t.DateNaiss, QStringLiteral("12/11/1962"));
    }

    void loadsFilesAsFound_data()
    {
        // The expected columns describe the window, not the file. The last record of several wins,
        // bare LF in a note turns into CR LF, and blanks at the end of the note are dropped.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("julian");
        QTest::newRow("written by hand") << "accents.zvk"
                                         << "Cœur"
                                         << "12/11/1962"
                                         << "L’été 1990\r\nseconde ligne" << false;
        QTest::newRow("two records: the second") << "two_records.zvk"
                                                 << "Marie"
                                                 << "17/09/2001"
                                                 << "Deuxième" << false;
        QTest::newRow("LF only") << "lf_only.zvk"
                                 << "Jean"
                                 << "05/04/1985"
                                 << "ligne 1\r\nligne 2" << false;
        QTest::newRow("trailing blanks of the note") << "trailing_blanks.zvk"
                                                     << "Jean"
                                                     << "05/04/1985"
                                                     << "note" << false;
        QTest::newRow("Julian flag") << "julian_1850.zvk"
                                     << "Jean"
                                     << "10/03/1850"
                                     << "" << true;
        // Here the flag is not followed: for a birth in 2004 the Julian mark is expected off,
        // while for 1850 it is expected on.
        QTest::newRow("Julian flag after 2000") << "julian_2004.zvk"
                                                << "Jean"
                                                << "05/04/2004"
                                                << "" << false;
    }
    void loadsFilesAsFound()
    {
        QFETCH(QString, file);
        QFETCH(QString, prenom);
        QFETCH(QString, date);
        QFETCH(QString, note);
        QFETCH(bool, julian);
        Harness h;
        Form1State &s = h.start();
        const QString path = h.res(QStringLiteral("DATA1/")) + file;
        QVERIFY(writeBytes(path, fixture(file)));
        // Marks the window as unsaved first, so the test covers both that a load goes ahead
        // without a question and that it sets the button back to Diskette_0.
        s.couleur_Disk_Rouge_Vert();
        QVERIFY(s.records->loadRecord(path));
        QVERIFY(h.dialogs.questions.empty()); // unsaved changes are not asked about
        QCOMPARE(s.Text_prenom.caption, prenom);
        QCOMPARE(s.prenomConsultant, prenom);
        QCOMPARE(shownDate(s), date);
        QCOMPARE(s.DateNaiss, date);
        QCOMPARE(s.Text_Note.caption, note);
        QCOMPARE(s.Mnu_Julien.checked, julian);
        QCOMPARE(s.calJulien, julian ? 1 : 0);
        QCOMPARE(s.Image_cal_Julien.visible, julian);
        QCOMPARE(s.records->fichierSelection, file);
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_0"));
        // From here the checks concern the view, not the record: a load also puts back the age
        // bar, the cycle button and the cycle mode.
        QCOMPARE(s.HScroll_age.tag, QStringLiteral("VERT"));
        QCOMPARE(s.Command2.toolTip, QStringLiteral("Cycle vrai !"));
        QCOMPARE(s.grandCycle->modeCyclePartiel, 0);
        // the category colours are off: only palace 1 is highlighted, as the chart draws it
        for (int k = 1; k <= 12; ++k)
            QCOMPARE(s.Label_Solaire[k].opaque, k == s.num_Zodiac);
    }

    // Window on 01/02/1990, load of 31/03/1985: the date is taken whole, not field by field.
    void loadTakesTheDateWhole()
    {
        Harness h;
        Form1State &s = h.start();
        // Chosen to clash with the loaded date: if 31 were put in while month 02 was still shown,
        // it could be fitted to 28 and stay there, giving 28/03/1985.
        setDate(s, QStringLiteral("01/02/1990"));
        // Draws the chart for the old date first, so any label that the load forgets to recompute
        // keeps a value that differs from the typed window.
        s.Command2_Click();
        const QString path = h.res(QStringLiteral("DATA1/Martin Anne.zvk"));
        QVERIFY(writeBytes(path, "\"Anne\",\"Martin\",\"31\",\"03\",\"19\",\"85\",0,\"\",\"\"\r\n"));
        QVERIFY(s.records->loadRecord(path));
        QCOMPARE(shownDate(s), QStringLiteral("31/03/1985"));
        QCOMPARE(s.DateNaiss, QStringLiteral("31/03/1985"));

        // The reference window gets the same date and names by hand and runs the steps that lead
        // to a chart. The load must reach the same captions without these calls.
        Harness typed;
        Form1State &t = typed.start();
        setDate(t, QStringLiteral("31/03/1985"));
        t.Text_prenom.caption = QStringLiteral("Anne");
        t.Text_nom.caption = QStringLiteral("Martin");
        t.initial_Text();
        t.trouverJourdeSemaine();
        t.Dinaka_Punanka_Text();
        t.Command2_Click();
        QCOMPARE(chartCaptions(s), chartCaptions(t));
    }

    void viewedAgeRule_data()
    {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("yearStart");
        // The viewed year starts at birth plus age: 1985 + 5 gives 1990 when the age is kept. When
        // it falls back to 1, 06/04/1985 gives 1986 and 05/04/1986 gives 1987.
        QTest::newRow("same date keeps the age") << "05/04/1985" << 5 << "05/04/1990";
        QTest::newRow("one day apart: age 1") << "06/04/1985" << 1 << "06/04/1986";
        QTest::newRow("another year: age 1") << "05/04/1986" << 1 << "05/04/1987";
    }
    void viewedAgeRule()
    {
        QFETCH(QString, loaded);
        QFETCH(int, age);
        QFETCH(QString, yearStart);
        Harness h;
        Form1State &s = h.start();
        setDate(s, QStringLiteral("05/04/1985"));
        // Puts the window on age 5, which differs from the fallback of 1, so keeping the age and
        // resetting it cannot be confused.
        s.agesOfLife->setHScrollValue(5);
        s.agesOfLife->ageBarEnter();
        const QString path = writeRecordBornOn(h, loaded);
        QVERIFY(!path.isEmpty());
        QVERIFY(s.records->loadRecord(path));
        QCOMPARE(s.HScroll_age.value, age);
        QCOMPARE(s.ageConsultant, age);
        QCOMPARE(s.Label_age.caption, QString::number(age));
        QCOMPARE(s.Label_anneedefile.caption, yearStart);
        QCOMPARE(s.HScroll_age.tag, QStringLiteral("VERT"));
    }

    // After a load the day the record holds is the day asked for, also when the window showed that
    // date already with a day fitted to a shorter month (31 in April shown as 30).
    void loadedDayIsTheDayAskedFor_data()
    {
        QTest::addColumn<QString>("loaded");
        // The row most easily missed: the window already reads 30/04/1985, so a load that does
        // nothing for an unchanged date would leave 31 as the day asked for.
        QTest::newRow("the date shown") << "30/04/1985";
        QTest::newRow("another date") << "30/04/1984";
    }
    void loadedDayIsTheDayAskedFor()
    {
        QFETCH(QString, loaded);
        Harness h;
        Form1State &s = h.start();
        setDate(s, QStringLiteral("31/05/1985"));
        s.entry->setComboText(1, QStringLiteral("04"));
        QCOMPARE(shownDate(s), QStringLiteral("30/04/1985"));
        const QString path = writeRecordBornOn(h, loaded);
        QVERIFY(!path.isEmpty());
        QVERIFY(s.records->loadRecord(path));
        // Going back to a month of 31 days reveals which day is remembered. If the 31 typed
        // earlier had survived the load, the combo would show 31 here instead of 30.
        s.entry->setComboText(1, QStringLiteral("05"));
        QCOMPARE(s.Combo_jourNaiss.text, QStringLiteral("30"));
    }

    // Every damaged file: a message naming it, and the window exactly as it was.
    void damagedFileChangesNothing_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *f :
             {"empty.zvk", "cut_short.zvk", "cut_in_record.zvk", "binary.zvk", "unclosed.zvk", "day_32.zvk",
              "month_13.zvk", "century_22.zvk", "april_31.zvk", "flag_letters.zvk", "julian.zvk"})
            QTest::newRow(f) << QString::fromLatin1(f);
        // This name is not written to the folder, so the load meets a path with no file behind it.
        // It must end in a message like the damaged files do.
        QTest::newRow("missing file") << "absent.zvk";
    }
    void damagedFileChangesNothing()
    {
        QFETCH(QString, file);
        Harness h;
        Form1State &s = h.start();
        // The window is given a date, texts, an age of 3 and an unsaved mark before the load, so
        // one that clears or resets something before finding the damage is caught by the snapshot.
        setDate(s, QStringLiteral("05/04/1985"));
        s.Text_prenom.caption = QStringLiteral("Jean");
        s.Text_Note.caption = QStringLiteral("note en cours");
        s.agesOfLife->setHScrollValue(3);
        s.agesOfLife->ageBarEnter();
        s.couleur_Disk_Rouge_Vert();
        s.flecheDessinee = true;
        const QString path = h.res(QStringLiteral("DATA1/")) + file;
        if (file != QLatin1String("absent.zvk"))
            QVERIFY(writeBytes(path, fixture(file)));
        // Has to come after the last preparation and just before the load, since anything changed
        // in between would be blamed on the load.
        const QStringList before = snapshot(s);
        QVERIFY(!s.records->loadRecord(path));
        QCOMPARE(snapshot(s), before);
        QCOMPARE(h.dialogs.messages.size(), size_t(1));
        QVERIFY(h.dialogs.messages[0].text.contains(QStringLiteral("« %1 »").arg(file)));
    }

    void photographOnLoad_data()
    {
        // shown tells whether the picture itself appears; otherwise the default Image_Ganesha
        // stands in. timedMessage is expected just for a file that is there but cannot be decoded;
        // a missing file or a name with a path gives the default without a word.
        QTest::addColumn<QString>("nomPhoto");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("timedMessage");
        QTest::newRow("bare name of a picture") << "portrait.png" << true << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("Seigneur Ganesha") << "Seigneur Ganesha" << false << false;
        QTest::newRow("missing file") << "efface.jpg" << false << false;
        QTest::newRow("parent folder") << "../outside.png" << false << false;
        QTest::newRow("sub-folder") << "sous/portrait.png" << false << false;
        QTest::newRow("damaged picture") << "abime.jpg" << false << true;
    }
    void photographOnLoad()
    {
        QFETCH(QString, nomPhoto);
        QFETCH(bool, shown);
        QFETCH(bool, timedMessage);
        Harness h;
        Form1State &s = h.start();
        writePicture(h.res(QStringLiteral("IMAGE/portrait.png")), QSize(60, 90), Qt::red);
        // This picture and the one in the sub-folder really exist and can be read. Their rows
        // therefore show that a name with a path is turned down, and do not pass merely because
        // the file was not found.
        writePicture(h.res(QStringLiteral("outside.png")), QSize(60, 90), Qt::red);
        QDir().mkpath(h.res(QStringLiteral("IMAGE/sous")));
        writePicture(h.res(QStringLiteral("IMAGE/sous/portrait.png")), QSize(60, 90), Qt::red);
        // Starts with the bytes of a JPEG and goes on as plain text, so the file looks like a
        // picture by name and by its first bytes but cannot be decoded.
        QVERIFY(writeBytes(h.res(QStringLiteral("IMAGE/abime.jpg")), "\xFF\xD8\xFF pas une image"));
        const QString path = h.res(QStringLiteral("DATA1/x.zvk"));
        QVERIFY(writeBytes(
            path,
            cp1252::encode(QStringLiteral("\"A\",\"B\",\"05\",\"04\",\"19\",\"85\",0,\"%1\",\"\"\r\n").arg(nomPhoto))));
        QVERIFY(s.records->loadRecord(path));
        QCOMPARE(s.nomPhoto, nomPhoto); // kept as read, so a later save writes it back
        QCOMPARE(!s.records->photoImage().isNull(), shown);
        QCOMPARE(s.records->Picture_PHOTO,
                 shown ? h.res(QStringLiteral("IMAGE/")) + nomPhoto : QStringLiteral("Image_Ganesha"));
        QCOMPARE(s.frame_messageSauve, timedMessage);
        if (timedMessage) {
            QVERIFY(s.Label_message.caption.contains(QStringLiteral("« abime.jpg »")));
            h.timers.advance(2);
            QVERIFY(!s.frame_messageSauve);
        }
    }

    // The picture fitted in the box's pixels; a landscape after a portrait leaves white bands.
    void photographFitsTheBox()
    {
        Harness h;
        Form1State &s = h.start();
        // The portrait comes first on purpose. At 130 wide it is about 173 high and covers y from
        // 3 to 176, so red would still be seen at y = 20 and y = 160 if the box were not cleared
        // before the next picture.
        s.records->AffichePhotoAjustee(
            writePicture(h.res(QStringLiteral("IMAGE/portrait.png")), QSize(300, 400), Qt::red));
        s.records->AffichePhotoAjustee(
            writePicture(h.res(QStringLiteral("IMAGE/paysage.png")), QSize(400, 300), Qt::blue));
        const QImage &box = s.records->photoImage();
        // The size is in device-independent units. The image holds two pixels for each unit, which
        // is why the pixel checks below multiply by 2.
        QCOMPARE(box.deviceIndependentSize(), QSizeF(130, 180));
        // 400 x 300 in 130 x 180: painted 130 x 97.5 from y = 41.25
        const auto at = [&](double x, double y) { return box.pixelColor(int(x * 2), int(y * 2)); };
        // The landscape ends at 41.25 + 97.5 = 138.75, so y = 20 lies in the upper band and y =
        // 160 in the lower one.
        QCOMPARE(at(65, 20), QColor(Qt::white));
        QCOMPARE(at(65, 160), QColor(Qt::white));
        QCOMPARE(at(65, 90), QColor(Qt::blue));
        // Close to the left edge and just under the upper band: blue here shows that the picture
        // takes the full width and starts near y = 41.
        QCOMPARE(at(1, 45), QColor(Qt::blue));
        // smaller both ways: its own size, centred
        s.records->AffichePhotoAjustee(
            writePicture(h.res(QStringLiteral("IMAGE/petit.png")), QSize(50, 60), Qt::green));
        // A width of 50 centred in 130 runs from x = 40 to 90, so 40 is the first green column and
        // 35 is still white. Enlarged to fit, the picture would be 130 wide and x = 35 would be
        // green.
        QCOMPARE(s.records->photoImage().pixelColor(int(40 * 2), int(90 * 2)), QColor(Qt::green));
        QCOMPARE(s.records->photoImage().pixelColor(int(35 * 2), int(90 * 2)), QColor(Qt::white));
    }

    // Double-click, then the pointer over the box: the default picture is named.
    void seigneurGaneshaSequence()
    {
        Harness h;
        Form1State &s = h.start();
        s.nomPhoto = QStringLiteral("portrait.png");
        s.records->AffichePhotoAjustee(
            writePicture(h.res(QStringLiteral("IMAGE/portrait.png")), QSize(60, 90), Qt::red));
        s.records->Picture_PHOTO_MouseMove();
        QCOMPARE(s.records->photoToolTip(), QStringLiteral("portrait.png"));
        s.records->Picture_PHOTO_DblClick();
        QCOMPARE(s.records->Picture_PHOTO, QStringLiteral("Image_Ganesha"));
        // The double-click empties the name along with the picture. The default name is checked
        // after the next pointer move, and the save below must store that name and not the empty
        // one.
        QVERIFY(s.nomPhoto.isEmpty());
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_1"));
        s.records->Picture_PHOTO_MouseMove();
        QCOMPARE(s.records->photoToolTip(), QStringLiteral("Seigneur Ganesha"));
        s.Text_prenom.caption = QStringLiteral("Jean");
        s.Text_nom.caption = QStringLiteral("Dupont");
        h.dialogs.answer = 1;
        s.records->Confirme_Sauvegarde();
        QCOMPARE(records::readRecordFile(h.res(QStringLiteral("DATA1/Dupont Jean.zvk"))).record->nomPhoto,
                 QStringLiteral("Seigneur Ganesha"));
    }

    void saveButtonPicture()
    {
        Harness h;
        Form1State &s = h.start();
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_0"));
        // The return value tells whether the key is accepted. A refused key changes nothing, so it
        // must not mark the record as unsaved.
        QVERIFY(!s.nameOrNoteKey(u'"')); // refused: the record cannot hold it
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_0"));
        QVERIFY(s.nameOrNoteKey(u'J'));
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_1"));
        // Writing the caption directly skips the key filter, as a paste does. The save therefore
        // has to replace the quotes itself, and it shows the result in the box.
        s.Text_prenom.caption = QStringLiteral("Jean \"Jo\""); // pasted
        h.dialogs.answer = 1;
        s.records->Confirme_Sauvegarde();
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_0"));
        QCOMPARE(s.Text_prenom.caption, QStringLiteral("Jean 'Jo'"));
    }

    // A character the reader refuses never reaches the file: every control character but the
    // note's line breaks and tab is saved as a blank, a double quote as an apostrophe. The boxes
    // then show what was written, and a load gives back exactly what they showed.
    void savedTextIsWhatTheWindowShows_data()
    {
        QTest::addColumn<int>("box"); // 0 first name, 1 last name, 2 note
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const char *names[] = {"first name", "last name", "note"};
        // Makes 33 control characters and one double quote for each of the three boxes, 102 rows,
        // and the three note cases below bring the total to 105.
        for (int box = 0; box < 3; ++box) {
            for (char16_t c : controlCharacters()) {
                QString shown = around(u' ');
                // In the note a lone CR or a lone LF counts as a line break and is written as CR
                // LF. In the two name boxes both become a blank like the other control characters.
                if (box == 2 && (c == u'\r' || c == u'\n'))
                    shown = QStringLiteral("A\r\nB");
                if (box == 2 && c == u'\t')
                    shown = around(c);
                QTest::addRow("%s U+%04X", names[box], unsigned(c)) << box << around(c) << shown;
            }
            QTest::addRow("%s double quote", names[box]) << box << around(u'"') << around(u'\'');
        }
        QTest::newRow("note CR LF kept") << 2 << "A\r\nB"
                                         << "A\r\nB";
        // LF followed by CR is not a CR LF pair, so each of them counts as its own line break and
        // the note gains an empty line.
        QTest::newRow("note LF CR: two line breaks") << 2 << "A\n\rB"
                                                     << "A\r\n\r\nB";
        // The form feed becomes a blank in front of the line break. That blank must survive the
        // reload, since blanks are dropped at the end of the whole note and not at the end of each
        // line.
        QTest::newRow("note control at a line end") << 2 << "A\x0C\r\nB"
                                                    << "A \r\nB";
    }
    void savedTextIsWhatTheWindowShows()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Harness h;
        Form1State &s = h.start();
        setDate(s, QStringLiteral("05/04/1985"));
        // The order must follow the numbering of the box column: 0 first name, 1 last name, 2
        // note.
        LabelState *boxState[] = {&s.Text_prenom, &s.Text_nom, &s.Text_Note};
        s.Text_prenom.caption = QStringLiteral("Jean");
        s.Text_nom.caption = QStringLiteral("Dupont");
        s.Text_Note.caption = QStringLiteral("note");
        // Replaces one of the three plain texts set just above. The other two keep harmless
        // values, so a difference can be traced to the box under test.
        boxState[box]->caption = typed;
        s.couleur_Disk_Rouge_Vert();
        h.dialogs.answer = 1;
        s.records->Confirme_Sauvegarde();
        QVERIFY2(h.dialogs.messages.empty(), qPrintable(said(h)));
        QCOMPARE(s.Label_message.caption, QStringLiteral("Sauvegarde OK !"));
        QCOMPARE(boxState[box]->caption, shown);
        if (box == 2)
            QCOMPARE(s.texteNote, shown);
        const QStringList files = QDir(h.res(QStringLiteral("DATA1"))).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(files.size(), 1);
        const std::optional<QStringList> loaded = boxesLoadedFrom(h.res(QStringLiteral("DATA1/")) + files[0]);
        QVERIFY(loaded);
        // Compares the reloaded window with the present one and not with the typed text, because
        // the save may have changed the boxes.
        QCOMPARE(*loaded, boxes(s));
    }

    // An address with a control character or a pasted double quote: the list shows what the
    // file holds, and the file reads back as that list.
    void savedAddressIsWhatTheListShows_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        for (char16_t c : controlCharacters())
            QTest::addRow("U+%04X", unsigned(c))
                << QStringLiteral("www.a") + QChar(c) + QStringLiteral("b.fr") << "www.a b.fr";
        // An address gets %22, the percent-encoded form of a double quote, where a record would
        // get an apostrophe.
        QTest::newRow("double quote") << "www.a\"b.fr"
                                      << "www.a%22b.fr";
    }
    void savedAddressIsWhatTheListShows()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Harness h;
        Form1State &s = h.start();
        s.linkPanel->Bouton_Internet_Click();
        s.linkPanel->Text_New_URL.caption = typed;
        s.linkPanel->Sauve_URL();
        QVERIFY(h.dialogs.messages.empty());
        // The new address is appended as the eleventh entry, after the ten of a fresh start.
        QCOMPARE(s.linkPanel->List_Internet.List.size(), 11);
        QCOMPARE(s.linkPanel->List_Internet.List.last(), shown);
        // Copied before readLinkFile, which fills the same list again from the file; without the
        // copy the list would be compared with itself.
        const QStringList listed = s.linkPanel->List_Internet.List;
        s.linkPanel->readLinkFile();
        QVERIFY2(h.dialogs.messages.empty(), qPrintable(said(h)));
        QCOMPARE(s.linkPanel->List_Internet.List, listed);
    }

    // A save that fails leaves the record unsaved, also when nothing had changed before it.
    void failedSaveLeavesTheRecordUnsaved_data()
    {
        QTest::addColumn<bool>("folderInTheWay");
        QTest::addColumn<QString>("says");
        QTest::newRow("a folder under the record's name") << true << "ne peut pas être écrit";
        QTest::newRow("photograph name outside the code page") << false << "le nom de la photo « фото.jpg »";
    }
    void failedSaveLeavesTheRecordUnsaved()
    {
        QFETCH(bool, folderInTheWay);
        QFETCH(QString, says);
        Harness h;
        Form1State &s = savedJeanDupont(h);
        h.timers.advance(1);
        const QString path = h.res(QStringLiteral("DATA1/Dupont Jean.zvk"));
        if (folderInTheWay) {
            // The file makes way for a folder of the same name, so the record's path is taken by
            // something a file cannot replace.
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkdir(path));
        } else {
            s.nomPhoto = QStringLiteral("фото.jpg");
        }
        // Confirms that nothing counts as unsaved before the attempt. The Diskette_1 at the end
        // can then come from the failed save alone, unlike in the earlier test, where the record
        // was marked beforehand.
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_0"));
        s.records->Confirme_Sauvegarde();
        QCOMPARE(h.dialogs.messages.size(), size_t(1));
        QVERIFY2(h.dialogs.messages[0].text.contains(says), qPrintable(h.dialogs.messages[0].text));
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_1"));
        QVERIFY(!s.frame_messageSauve);
    }

    // A record written by hand with names longer than the boxes: shown whole, saved whole under
    // a file name that the file system takes, and loaded back equal.
    void longNamesLoadAndSave_data()
    {
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QString>("nom");
        QTest::newRow("40 characters") << QString(40, u'p') << QString(40, u'n');
        // Uncut, the file name would take 200 + 1 + 200 + 4 = 405 bytes, well over the 255 checked
        // below.
        QTest::newRow("200 characters each") << QString(200, u'p') << QString(200, u'n');
        // Each "é" takes two bytes in UTF-8, so the 200 letters need 400 bytes. A limit counted in
        // characters would let this name through too long.
        QTest::newRow("200 accented characters") << QString(200, u'é') << QStringLiteral("Müller");
    }
    void longNamesLoadAndSave()
    {
        QFETCH(QString, prenom);
        QFETCH(QString, nom);
        Harness h;
        Form1State &s = h.start();
        const QString path = h.res(QStringLiteral("DATA1/long.zvk"));
        QVERIFY(writeBytes(
            path, cp1252::encode(
                      QStringLiteral("\"%1\",\"%2\",\"05\",\"04\",\"19\",\"85\",0,\"\",\"\"\r\n").arg(prenom, nom))));
        QVERIFY(s.records->loadRecord(path));
        QCOMPARE(s.Text_prenom.caption, prenom);
        QCOMPARE(s.Text_nom.caption, nom);
        // Removes the handwritten file so that the single entry counted later must be the one the
        // save created.
        QVERIFY(QFile::remove(path));
        h.dialogs.answer = 1;
        s.records->Confirme_Sauvegarde();
        QVERIFY2(h.dialogs.messages.empty(), qPrintable(said(h)));
        QCOMPARE(s.Label_message.caption, QStringLiteral("Sauvegarde OK !"));
        const QStringList files = QDir(h.res(QStringLiteral("DATA1"))).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(files.size(), 1);
        // Measured in UTF-8 bytes, the unit in which common Unix file systems limit a name to 255.
        // The next check shows that any shortening leaves the .zvk ending whole.
        QVERIFY(files[0].toUtf8().size() <= 255);
        QVERIFY(files[0].endsWith(QStringLiteral(".zvk")));
        const std::optional<QStringList> loaded = boxesLoadedFrom(h.res(QStringLiteral("DATA1/")) + files[0]);
        QVERIFY(loaded);
        QCOMPARE(*loaded, boxes(s));
        // saved again: the same file
        s.records->Confirme_Sauvegarde();
        // The name has to come out the same on every save of the same record; a shortening that
        // varied would leave a second file here.
        QCOMPARE(QDir(h.res(QStringLiteral("DATA1"))).entryList(QDir::Files | QDir::Hidden), files);
    }

    // A record saved in UTF-8 by a text editor keeps its accents, and its next save replaces it in
    // Windows-1252 instead of making a second file.
    void utf8RecordSavedInPlace_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("without a byte-order mark") << QByteArray();
        QTest::newRow("with a byte-order mark") << QByteArray("\xEF\xBB\xBF");
    }
    void utf8RecordSavedInPlace()
    {
        QFETCH(QByteArray, start);
        Harness h;
        Form1State &s = h.start();
        // The file carries the name that a save gives to these two names, so the save lands on the
        // same path. Accents misread as Windows-1252 would give another name and a second file.
        const QString path = h.res(QStringLiteral("DATA1/Müller Hélène.zvk"));
        QVERIFY(writeBytes(path, start
                                     + QStringLiteral("\"Hélène\",\"Müller\",\"05\",\"04\",\"19\",\"85\",0,\"\","
                                                      "\"L’été\r\nà Noël\"\r\n")
                                           .toUtf8()));
        QVERIFY(s.records->loadRecord(path));
        QCOMPARE(s.Text_prenom.caption, QStringLiteral("Hélène"));
        QCOMPARE(s.Text_nom.caption, QStringLiteral("Müller"));
        QCOMPARE(s.Text_Note.caption, QStringLiteral("L’été\r\nà Noël"));
        // Taken before the save, so the last check shows that the change of encoding altered
        // nothing in the window's boxes.
        const QStringList shown = boxes(s);
        h.dialogs.answer = 1;
        s.records->Confirme_Sauvegarde();
        QCOMPARE(QDir(h.res(QStringLiteral("DATA1"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Müller Hélène.zvk")});
        // Each accented letter is now one byte, for example "é" as 0xE9 where UTF-8 had 0xC3 0xA9,
        // and no byte-order mark remains in front.
        QCOMPARE(readBytes(path), QByteArray("\"H\xE9l\xE8ne\",\"M\xFCller\",\"05\",\"04\",\"19\",\"85\",0,\"\","
                                             "\"L\x92\xE9t\xE9\r\n\xE0 No\xEBl\"\r\n"));
        QCOMPARE(boxesLoadedFrom(path), std::optional<QStringList>(shown));
    }

    // A photograph chosen from the list whose name the record cannot hold: shown, and the save
    // refused with a message that names the photograph and says what to do.
    void photographNameTheRecordCannotHold()
    {
        Harness h;
        Form1State &s = h.start();
        writePicture(h.res(QStringLiteral("IMAGE/фото.jpg")), QSize(60, 90), Qt::red);
        s.filePanel->Bouton_Image_Click();
        // Selects the first entry of the picture list, and the double-click then chooses it. The
        // check on nomPhoto confirms that this entry is the picture just written.
        s.filePanel->File_Fichier_Click(0);
        s.filePanel->File_Fichier_DblClick();
        QCOMPARE(s.nomPhoto, QStringLiteral("фото.jpg"));
        QVERIFY(!s.records->photoImage().isNull());
        s.Text_prenom.caption = QStringLiteral("Jean");
        s.Text_nom.caption = QStringLiteral("Dupont");
        h.dialogs.answer = 1;
        s.records->Confirme_Sauvegarde();
        QCOMPARE(h.dialogs.messages.size(), size_t(1));
        // The characters are listed once each, in order of appearance: "фото" contains "о" twice,
        // but the message says "ф о т".
        QCOMPARE(
            h.dialogs.messages[0].text,
            QStringLiteral("La fiche n'est pas sauvegardée : le nom de la photo « фото.jpg » contient des caractères "
                           "qui ne peuvent pas être enregistrés : ф о т.\r\nChoisissez une photo dont le nom ne "
                           "contient pas ces caractères."));
        // The refusal comes before any file is made, so the folder is as empty as at the start.
        QVERIFY(QDir(h.res(QStringLiteral("DATA1"))).isEmpty());
        QCOMPARE(s.Command_Disk_Vert.picture, QStringLiteral("Diskette_1"));
    }
};

QTEST_MAIN(TestRecordsState)
#include "test_records_state.moc"
