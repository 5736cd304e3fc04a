/*
 * Checks how the window state reads, applies and rewrites its two saved settings, the theme and
 * the abbreviation, and how it copes when CONFIG.CFG or INTERNET.DAT cannot be read or written.
 * Most tests put a file in the harness folder, start the state or click a menu entry, then compare
 * the state's fields, the dialogs recorded by the harness and the bytes left on disk. Special
 * files that could block a reader are met in a child process, which sends back what it showed. The
 * last tests feed the parser directly, first with chosen texts, then with a full enumeration
 * compared with a regular expression.
 */
#include "support/child.h"
#include "support/scripted.h"
#include "support/specialfiles.h"

#include "app/appconfig.h"
#include "app/filepanel.h"
#include "app/linkpanel.h"
#include "app/themesettings.h"
#include "chart/palette.h"

#include <QDataStream>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Rows shared by the two special-file tests. The kind is both the row's name and the value handed
// to SpecialFile, and specialConfigFile compares it with "FIFO", so a renamed kind must be changed
// there too.
void specialFiles()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"FIFO", "link to /dev/zero", "folder"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// What the window showed after action ran in a child process that is ended if it waits or reads
// for too long; empty when it was ended.
QStringList shownInAChild(Harness &h, const std::function<QStringList(Form1State &)> &action)
{
    // The action works on the child's state, so its result has to come back as bytes. What it does
    // to files on disk can still be checked by the caller afterwards.
    const QByteArray in = inChild(endedWhenStuck(), [&] {
        // The action's own strings come first and the dialog texts after them, so a caller can
        // index its strings from 0 and count dialogs by the size: two strings and one dialog give
        // 3.
        QStringList shown = action(*h.state);
        for (const auto &m : h.dialogs.messages)
            shown << m.text;
        QByteArray out;
        QDataStream ds(&out, QIODevice::WriteOnly);
        ds << shown;
        return out;
    });
    // With no bytes to read the stream leaves the list empty, which is why callers check the size
    // before they index it.
    QStringList shown;
    QDataStream ds(in);
    ds >> shown;
    return shown;
}

} // namespace

// Each function ending in _data fills the table for the test of the same name, and the QFETCH
// names and types must match its columns. Tests that need a state build their own Harness, so none
// relies on another having run.
class TestConfig : public QObject
{
    Q_OBJECT
private slots:
    // A file can be rewritten without being damaged: "2" is accepted and completed to "2,0". One
    // bad value discards both, so "2,5" gives theme 0, not theme 2.
    void readAtStartup_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("theme");
        QTest::addColumn<int>("abbreviation");
        QTest::addColumn<QByteArray>("rewritten");
        QTest::addColumn<bool>("damaged"); // said in the timed message
        QTest::newRow("3,9") << QByteArray("3,9\r\n") << 3 << 9 << QByteArray("3,9\r\n") << false;
        QTest::newRow("single value") << QByteArray("2\r\n") << 2 << 0 << QByteArray("2,0\r\n") << false;
        QTest::newRow("no line end") << QByteArray("1,9") << 1 << 9 << QByteArray("1,9\r\n") << false;
        QTest::newRow("theme out of range") << QByteArray("7,x\r\n") << 0 << 0 << QByteArray("0,0\r\n") << true;
        QTest::newRow("theme 7") << QByteArray("7,0\r\n") << 0 << 0 << QByteArray("0,0\r\n") << true;
        QTest::newRow("abbreviation 5") << QByteArray("2,5\r\n") << 0 << 0 << QByteArray("0,0\r\n") << true;
        QTest::newRow("not a number") << QByteArray("bleu\r\n") << 0 << 0 << QByteArray("0,0\r\n") << true;
        QTest::newRow("empty") << QByteArray() << 0 << 0 << QByteArray("0,0\r\n") << true;
        // The length is given because the first byte is zero: without it the array would end there
        // and this row would repeat the empty one.
        QTest::newRow("binary") << QByteArray("\x00\xff\x12", 3) << 0 << 0 << QByteArray("0,0\r\n") << true;
    }
    void readAtStartup()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, theme);
        QFETCH(int, abbreviation);
        QFETCH(QByteArray, rewritten);
        Harness h;
        QVERIFY(QDir().mkpath(h.res()));
        QVERIFY(writeBytes(h.res(QStringLiteral("CONFIG.CFG")), file));
        // Written at every start, unless it already holds what would be written.
        const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
        {
            // An old modification time makes a rewrite visible even when the bytes would be the
            // same. ReadWrite keeps the content, and the block closes the file before the start
            // reads it.
            QFile f(h.res(QStringLiteral("CONFIG.CFG")));
            QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        Form1State &s = h.start();
        QCOMPARE(s.numTheme, theme);
        QCOMPARE(s.decalageAbrege, abbreviation);
        QCOMPARE(readBytes(h.res(QStringLiteral("CONFIG.CFG"))), rewritten);
        // The old time must survive exactly when the file already had its final form. Among the
        // rows that is only "3,9" with its line end; "1,9" without one is written again.
        QCOMPARE(QFileInfo(h.res(QStringLiteral("CONFIG.CFG"))).lastModified() == old, file == rewritten);
        QCOMPARE(s.Picture_KUNDALI, QStringLiteral("Image_Kundali_%1").arg(theme));
        QCOMPARE(s.Mnu_abrege.checked, abbreviation == 9);
        QCOMPARE(s.Label_Dasha[4].fontSize, abbreviation == 9 ? 14.0 : 0.0);
        QFETCH(bool, damaged);
        QCOMPARE(s.frame_messageSauve, damaged);
        if (damaged) {
            // Damage is told in the window's timed message, which must be gone once the timers
            // have advanced, and not in a dialog: the list of dialogs has to stay empty for every
            // row.
            QVERIFY2(s.Label_message.caption.startsWith(QStringLiteral("Fichier CONFIG.CFG endommagé")),
                     qPrintable(s.Label_message.caption));
            h.timers.advance(4.1);
            QVERIFY(!s.frame_messageSauve);
        }
        QVERIFY(h.dialogs.messages.empty());
    }

    // Themes 0 and 1 share their colours, as do 2 and 3; within a pair the Kundali picture and the
    // ticked entry differ. The accent is the label colour written in decimal: 14454316 is
    // 0xDC8E2C.
    void themes_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<QColor>("back");
        QTest::addColumn<QString>("fond");
        QTest::addColumn<QString>("accent");
        QTest::addColumn<QString>("decoration");
        // &H00BBGGRR: the caption labels, the two text boxes, the palace panel, the calendar's days
        QTest::addColumn<quint32>("labels");
        // Blue is the high byte in these values: 0xDC8E2C is red 0x2C, green 0x8E, blue 0xDC.
        QTest::addColumn<quint32>("textBoxes");
        QTest::addColumn<quint32>("panel");
        QTest::addColumn<quint32>("calend");
        QTest::newRow("Azur cycle") << 0 << QColor(0xBD, 0xE7, 0xF7) << "16567988"
                                    << "14454316"
                                    << "Image_heure_1" << 0xDC8E2Cu << 0xFCE2CCu << 0xFCE2CCu << 0xFCE2CCu;
        QTest::newRow("Azur Aum") << 1 << QColor(0xBD, 0xE7, 0xF7) << "16567988"
                                  << "14454316"
                                  << "Image_heure_1" << 0xDC8E2Cu << 0xFCE2CCu << 0xFCE2CCu << 0xFCE2CCu;
        // Text boxes, panel and calendar have three different colours here, while the Azur rows
        // use one for all three. Only the Mauve rows would show two of them being swapped.
        QTest::newRow("Mauve cycle") << 2 << QColor(0xE4, 0xCE, 0xFC) << "16560844"
                                     << "15551171"
                                     << "Image_heure_0" << 0xED4AC3u << 0xF2E0F4u << 0xFCCEE4u << 0xFDE1EEu;
        QTest::newRow("Mauve Aum") << 3 << QColor(0xE4, 0xCE, 0xFC) << "16560844"
                                   << "15551171"
                                   << "Image_heure_0" << 0xED4AC3u << 0xF2E0F4u << 0xFCCEE4u << 0xFDE1EEu;
    }
    void themes()
    {
        QFETCH(int, theme);
        QFETCH(QColor, back);
        QFETCH(QString, fond);
        QFETCH(QString, accent);
        QFETCH(QString, decoration);
        QFETCH(quint32, labels);
        QFETCH(quint32, textBoxes);
        QFETCH(quint32, panel);
        QFETCH(quint32, calend);
        Harness h;
        Form1State &s = h.start();
        // Theme 0 is already ticked after a start without a file, so for that row the call does
        // nothing and the checks bear on what the start itself set and wrote.
        s.themes->themeMenu(theme);
        QCOMPARE(s.numTheme, theme);
        QCOMPARE(s.backColor, back);
        QCOMPARE(s.couleurFond, fond);
        QCOMPARE(s.couleurAccent, accent);
        QCOMPARE(s.Bouton_seigneurjour.picture, decoration);
        for (const LabelState *l : {&s.Label_jourdeSemaine, &s.Label_zodiac, &s.Label_nomNakshatra,
                                    &s.Label_dinanka_Purnanka, &s.Label_Lal_Kitab})
            QCOMPARE(l->back, palette::fromBgr(labels));
        QCOMPARE(s.Text_zodiac.back, palette::fromBgr(textBoxes));
        QCOMPARE(s.Text_jourdeSemaine.back, palette::fromBgr(textBoxes));
        QCOMPARE(s.Text_definition_palais.back, palette::fromBgr(panel));
        QCOMPARE(s.couleurCalend, palette::fromBgr(calend));
        QCOMPARE(s.Picture_KUNDALI, QStringLiteral("Image_Kundali_%1").arg(theme));
        // The entries stand in theme order, since the index is compared with the theme number;
        // exactly one may be ticked.
        const ActionState *entries[] = {&s.MnuAzur_cycle, &s.MnuAzur_Aum, &s.MnuMauve_cycle, &s.MnuMauve_Aum};
        for (int t = 0; t < 4; ++t)
            QCOMPARE(entries[t]->checked, t == theme);
        // The tag holds the colour as decimal text: 0x400000 gives "4194304" for the Azur themes
        // and 0x400040 gives "4194368" for the Mauve ones.
        QCOMPARE(s.filePanel->File_Fichier.tag, QString::number(theme < 2 ? 0x400000 : 0x400040));
        QCOMPARE(readBytes(h.res(QStringLiteral("CONFIG.CFG"))), QStringLiteral("%1,0\r\n").arg(theme).toLatin1());
    }

    // The file is removed after the start so that any write would bring it back. The generation
    // must not move either, so choosing the ticked theme leaves the Kundali alone.
    void checkedThemeDoesNothing()
    {
        Harness h;
        Form1State &s = h.start();
        QFile::remove(h.res(QStringLiteral("CONFIG.CFG")));
        const int generation = s.kundaliGeneration;
        s.themes->themeMenu(0);
        QVERIFY(!QFileInfo::exists(h.res(QStringLiteral("CONFIG.CFG"))));
        QCOMPARE(s.kundaliGeneration, generation);
    }

    // The list's text colour tells which list the panel shows, and only the photo list is closed
    // by a theme change, with the reset button put back. The second half picks another theme
    // because choosing the ticked one does nothing.
    void themeClosesPhotoPanel()
    {
        Harness h;
        Form1State &s = h.start();
        s.filePanel->Frame_FileFichier = true;
        s.filePanel->File_Fichier.fore = Qt::black; // photo list
        s.Command_reset.picture = QStringLiteral("Image_efface_Photo");
        s.themes->themeMenu(2);
        QVERIFY(!s.filePanel->Frame_FileFichier);
        QCOMPARE(s.Command_reset.picture, QStringLiteral("reset_efface_0"));
        QCOMPARE(s.Command_reset.toolTip, QStringLiteral("Initialise"));

        s.filePanel->Frame_FileFichier = true;
        s.filePanel->File_Fichier.fore = Qt::white; // record list stays open
        s.themes->themeMenu(1);
        QVERIFY(s.filePanel->Frame_FileFichier);
        QCOMPARE(s.filePanel->File_Fichier.back, QColor(0, 0, 0x40));
    }

    // Theme 3 is chosen first so that the file shows both values together, "3,9": the toggle must
    // keep the theme. Switching on and off again must also leave the age bar's tag as it was.
    void abbreviationToggle()
    {
        Harness h;
        Form1State &s = h.start();
        s.themes->themeMenu(3);
        const QString tag = s.HScroll_age.tag;
        s.themes->Mnu_abrege_Click();
        QCOMPARE(s.decalageAbrege, 9);
        QVERIFY(s.Mnu_abrege.checked);
        QCOMPARE(s.Label_mois[1].fontSize, 14.0);
        QCOMPARE(readBytes(h.res(QStringLiteral("CONFIG.CFG"))), QByteArray("3,9\r\n"));
        s.themes->Mnu_abrege_Click();
        QCOMPARE(s.decalageAbrege, 0);
        QCOMPARE(s.Label_annee[12].fontSize, 13.0);
        QCOMPARE(s.HScroll_age.tag, tag);

        // the next start opens as it was left
        s.themes->Mnu_abrege_Click();
        // A second state on the same folder stands for the next start. The folder has to be set
        // before start(), which reads the settings from it.
        Harness again;
        again.state->programFolder = h.dir.path();
        again.start();
        QCOMPARE(again.state->numTheme, 3);
        QCOMPARE(again.state->decalageAbrege, 9);
        QVERIFY(again.state->MnuMauve_Aum.checked);
    }

    // A special file in CONFIG.CFG's place is never opened: it counts as damaged, and what cannot
    // be rewritten clean is told.
    void specialConfigFile_data() { specialFiles(); }
    void specialConfigFile()
    {
        QFETCH(QString, kind);
        Harness h;
        QVERIFY(QDir().mkpath(h.res()));
        const QString config = h.res(QStringLiteral("CONFIG.CFG"));
        const SpecialFile special(kind, config);
        QVERIFY(special.made());
        // Form_Load runs inside the child, because a load that opened the FIFO or read /dev/zero
        // might never return. A failed load gives an empty list, which the size check below
        // reports.
        const QStringList shown = shownInAChild(h, [](Form1State &s) {
            if (!s.Form_Load())
                return QStringList();
            return QStringList{QStringLiteral("%1,%2").arg(s.numTheme).arg(s.decalageAbrege), s.Label_message.caption};
        });
        QVERIFY(!special.openedByAReader());
        QVERIFY2(shown.size() >= 2, qPrintable(shown.join(u'|')));
        QCOMPARE(shown[0], QStringLiteral("0,0"));
        QVERIFY2(shown[1].startsWith(QStringLiteral("Fichier CONFIG.CFG endommagé")), qPrintable(shown[1]));
        // A FIFO is replaced by an ordinary file with the defaults, so no dialog follows and the
        // size is 2. The link and the folder stay in place, and the failed write adds one dialog,
        // making 3.
        if (kind == QLatin1String("FIFO")) {
            QCOMPARE(readBytes(config), QByteArray("0,0\r\n"));
            QCOMPARE(shown.size(), 2);
        } else {
            QVERIFY(special.stillThere());
            QCOMPARE(shown.size(), 3); // told once that it could not be written
            QVERIFY2(shown[2].startsWith(QStringLiteral("Le fichier n'a pas pu être écrit :")), qPrintable(shown[2]));
        }
    }

    // A special file in INTERNET.DAT's place is never opened: the list cannot be read, the file
    // is left as it is, and no address is written over it.
    void specialLinkFile_data() { specialFiles(); }
    void specialLinkFile()
    {
        QFETCH(QString, kind);
        Harness h;
        // The ordinary start comes first and leaves an INTERNET.DAT, which is then removed to make
        // room for the special file. Only the panel's reading and saving run in the child.
        h.start();
        const QString links = h.res(QStringLiteral("INTERNET.DAT"));
        QVERIFY(QFile::remove(links));
        const SpecialFile special(kind, links);
        QVERIFY(special.made());
        const QStringList shown = shownInAChild(h, [](Form1State &s) {
            s.linkPanel->Bouton_Internet_Click();
            // The list is copied before the save is tried, so the count reported is what the
            // reading alone produced.
            const QStringList listed = s.linkPanel->List_Internet.List;
            s.linkPanel->Text_New_URL.caption = QStringLiteral("www.nouveau.fr");
            s.linkPanel->Sauve_URL();
            return QStringList{QString::number(listed.size())};
        });
        QVERIFY(!special.openedByAReader());
        QVERIFY(special.stillThere());
        // One count and two dialogs: the list that cannot be read, then the address that is not
        // saved.
        QVERIFY2(shown.size() == 3, qPrintable(shown.join(u'|')));
        QCOMPARE(shown[0], QStringLiteral("0"));
        QVERIFY2(shown[1].startsWith(QStringLiteral("La liste des adresses web ne peut pas être lue")),
                 qPrintable(shown[1]));
        QVERIFY2(shown[1].endsWith(QStringLiteral("aucune adresse ne sera enregistrée à sa place.")),
                 qPrintable(shown[1]));
        QVERIFY2(shown[2].startsWith(QStringLiteral("La liste des adresses web n'est pas enregistrée")),
                 qPrintable(shown[2]));
        // QDir::System is needed for the FIFO and the device link to be listed at all. The
        // wildcard would also catch a copy saved under a longer name.
        QCOMPARE(QDir(h.res()).entryList({QStringLiteral("INTERNET*")}, QDir::AllEntries | QDir::System),
                 QStringList{"INTERNET.DAT"}); // no copy of it either
    }

    void unwritableConfigKeepsValues()
    {
        Harness h;
        QVERIFY(QDir().mkpath(h.res(QStringLiteral("CONFIG.CFG")))); // a folder where the file should be
        Form1State &s = h.start();
        QVERIFY(s.themes->configWriteFailed());
        // the practitioner is told once, with the file's name
        QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
        QVERIFY(h.dialogs.messages[0].text.startsWith(QStringLiteral("Le fichier n'a pas pu être écrit :")));
        QVERIFY(h.dialogs.messages[0].text.contains(QStringLiteral("CONFIG.CFG")));
        // The theme still changes in memory when the file cannot be written. This second failure
        // in a row adds no dialog.
        s.themes->themeMenu(2);
        QCOMPARE(s.numTheme, 2);
        QVERIFY(s.MnuMauve_cycle.checked);
        QCOMPARE(h.dialogs.messages.size(), std::size_t(1));

        // written again once it can be, and a later failure is told again
        QVERIFY(QDir(h.res(QStringLiteral("CONFIG.CFG"))).removeRecursively());
        // A successful write clears the failure flag, and that is what lets the next failure be
        // told: the count goes from 1 to 2 only after this step.
        s.themes->themeMenu(3);
        QVERIFY(!s.themes->configWriteFailed());
        QCOMPARE(readBytes(h.res(QStringLiteral("CONFIG.CFG"))), QByteArray("3,0\r\n"));
        QVERIFY(QFile::remove(h.res(QStringLiteral("CONFIG.CFG"))));
        QVERIFY(QDir().mkpath(h.res(QStringLiteral("CONFIG.CFG"))));
        s.themes->themeMenu(1);
        QVERIFY(s.themes->configWriteFailed());
        QCOMPARE(h.dialogs.messages.size(), std::size_t(2));
    }

    // The folder has a subfolder so that the test can see whether the start emptied or replaced
    // it. Form_Load must still succeed, with a single dialog.
    void unwritableLinkFileIsTold()
    {
        Harness h;
        QVERIFY(QDir().mkpath(h.res(QStringLiteral("INTERNET.DAT/inside"))));
        QVERIFY(h.state->Form_Load());
        QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
        QVERIFY(h.dialogs.messages[0].text.startsWith(QStringLiteral("Le fichier n'a pas pu être écrit :")));
        QVERIFY(h.dialogs.messages[0].text.contains(QStringLiteral("INTERNET.DAT")));
        QVERIFY(QFileInfo(h.res(QStringLiteral("INTERNET.DAT/inside"))).isDir()); // nothing lost
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("0,0") << "0,0\r\n" << true;
        QTest::newRow("blanks") << " 2 , 9 \r\n" << true;
        QTest::newRow("negative") << "-1,0\r\n" << false;
        QTest::newRow("three values") << "1,9,4\r\n" << false;
        QTest::newRow("tab and form feed") << "\t3\f,\v9\r\n" << true;
        QTest::newRow("leading zeros") << "003,09\r\n" << true;
        QTest::newRow("lines after") << "1,9\r\nautre chose\r\n" << true;
        QTest::newRow("line end only") << "1\n" << true;
        QTest::newRow("blank lines before") << "\r\n\r\n2,0" << true;
        QTest::newRow("text after on the line") << "1,9 x\r\n" << false;
        QTest::newRow("comma without number") << "1,\r\n" << false;
        // The comma has no number after it, so the reading falls back to a single value and
        // ignores the rest as later lines. In the next row blanks may cross the line end, giving
        // 1,5, and 5 is not an accepted abbreviation.
        QTest::newRow("comma on the next line") << "1\r\n,x" << true;
        QTest::newRow("number on the next line") << "1\r\n,5" << false; // read as 1,5
        QTest::newRow("too large") << "1,99999999999\r\n" << false;
        // Only ASCII blanks and digits count. The escape takes exactly four hex digits, so the 9
        // after it is a separate character.
        QTest::newRow("non-breaking space") << QString::fromUtf8("1,\u00a09") << false;
        QTest::newRow("Arabic digit") << QString::fromUtf8("\u0663,0") << false;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // Only acceptance is checked here; the values themselves are compared in the next test and
        // in readAtStartup.
        QCOMPARE(appconfig::parseConfig(text).has_value(), valid);
    }

    // Every short text over the characters that matter reads as the pattern the file was once
    // read with reads it.
    void parseAgreesWithPattern()
    {
        // The dot must match line ends too, or a valid first line followed by several others, as
        // in "0\nx\nx", would be refused.
        const QRegularExpression re(QStringLiteral("^\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?(?:\\r?\\n.*)?$"),
                                    QRegularExpression::DotMatchesEverythingOption);
        // Ten characters up to length 5 give 111111 texts with the empty one. Among the digits, 0
        // suits both values, 9 only the abbreviation and 5 neither, so an accepted theme is always
        // 0 here; parse_data covers 1 to 3.
        const QString alphabet = QStringLiteral("09,5 \t\r\nx-");
        QList<QString> texts{QString()};
        for (int length = 1; length <= 5; ++length) {
            // New texts go to a separate list because texts is being iterated. Only those of the
            // previous length are extended; otherwise shorter ones would be extended again and
            // produce duplicates.
            QList<QString> longer;
            for (const QString &t : std::as_const(texts))
                if (t.size() == length - 1)
                    for (QChar c : alphabet)
                        longer << t + c;
            texts += longer;
        }
        for (const QString &t : std::as_const(texts)) {
            const auto m = re.match(t);
            std::optional<appconfig::Config> expected;
            if (m.hasMatch()) {
                // toInt gives 0 on overflow, which would pass as a theme. Five characters cannot
                // overflow, but longer texts would need that case handled here.
                const int theme = m.captured(1).toInt();
                const int abbreviation = m.capturedLength(2) > 0 ? m.captured(2).toInt() : 0;
                if (theme <= 3 && (abbreviation == 0 || abbreviation == 9))
                    expected = appconfig::Config{theme, abbreviation};
            }
            const auto got = appconfig::parseConfig(t);
            // Percent-encoding makes the tabs and line ends of a failing text readable in the
            // report.
            QVERIFY2(got.has_value() == expected.has_value(),
                     qPrintable(QString::fromLatin1(t.toLatin1().toPercentEncoding())));
            if (got) {
                QCOMPARE(got->theme, expected->theme);
                QCOMPARE(got->abbreviation, expected->abbreviation);
            }
        }
    }
};

// No GUI application is created: colours, captions and ticks are read from the state's fields. The
// moc include that follows is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestConfig)
#include "test_config.moc"
