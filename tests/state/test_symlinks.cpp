// No save writes through a symbolic link: whatever the link points at, inside the folder or out
// of it, stays as it was.
#include "support/scripted.h"

#include "app/linkpanel.h"
#include "app/recordcommands.h"
#include "app/themesettings.h"

#include <QtTest>

// Crosses four kinds of save with two kinds of link, giving eight rows. Each row puts a link where
// the save would write, runs the save through its usual command, then checks the link, its target
// and what the user is told.
class TestSymlinks : public QObject
{
    Q_OBJECT
private slots:
    void neverWrittenThrough_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("dangling");
        for (const char *file : {"record", "links", "config", "report"})
            for (bool dangling : {true, false})
                QTest::addRow("%s, %s", file, dangling ? "dangling link" : "link to a file")
                    << QString::fromLatin1(file) << dangling;
    }
    void neverWrittenThrough()
    {
        QFETCH(QString, file);
        QFETCH(bool, dangling);
        Harness h;
        // The target lives in a separate temporary folder, so anything written through the link
        // shows up as a change there.
        QTemporaryDir outside;
        h.launcher.textEditor = QStringLiteral("/usr/bin/gedit");
        Form1State &s = h.start();
        s.Text_prenom.caption = QStringLiteral("Anne");
        s.Text_nom.caption = QStringLiteral("Martin");
        // The record is named last name first, the report first name first; a wrong order here
        // would plant the link where no save goes.
        const QString name = file == QLatin1String("record")   ? QStringLiteral("DATA1/Martin Anne.zvk")
                             : file == QLatin1String("links")  ? QStringLiteral("INTERNET.DAT")
                             : file == QLatin1String("config") ? QStringLiteral("CONFIG.CFG")
                                                               : QStringLiteral("Anne Martin.txt");
        const QString link = h.res(name);
        const QString target = outside.filePath(QStringLiteral("cible"));
        const QByteArray held("ce fichier n'est pas à toi\n");
        if (!dangling)
            QVERIFY(writeBytes(target, held));
        // Start-up has already written some of these files, and QFile::link does not overwrite.
        // The result is ignored because the record and the report do not exist yet.
        QFile::remove(link);
        QVERIFY(QFile::link(target, link));

        if (file == QLatin1String("record")) {
            s.records->Sauve_data();
        } else if (file == QLatin1String("links")) {
            s.linkPanel->Bouton_Internet_Click();
            // Opening the panel reads the links file and may already complain about a dangling
            // link; clearing keeps the save's own message first in the list.
            h.dialogs.messages.clear();
            s.linkPanel->Text_New_URL.caption = QStringLiteral("www.nouveau.fr");
            s.linkPanel->Sauve_URL();
        } else if (file == QLatin1String("config")) {
            s.themes->Mnu_abrege_Click();
        } else {
            s.MnuPersonalite_Click();
        }

        // isSymLink looks at the link itself, so this holds for a dangling one too and fails if a
        // save swapped the link for a regular file.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), target);
        if (dangling)
            QVERIFY(!QFileInfo::exists(target));
        else
            QCOMPARE(readBytes(target), held);
        // Hidden entries are counted as well, to catch a temporary file left beside the target.
        QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
                 dangling ? 0 : 1);
        if (file == QLatin1String("report")) {
            // a name held by a link is not free: the report takes the next one
            QVERIFY(h.dialogs.messages.empty());
            const QString report = h.res(QStringLiteral("Anne Martin (2).txt"));
            QVERIFY(readBytes(report).startsWith("\"ANNE MARTIN\r\n"));
            QCOMPARE(h.launcher.started, QStringList(QStringLiteral("/usr/bin/gedit ") + report));
            return;
        }
        // (a dangling link file is then also said to be unreadable when the panel reads it again)
        QCOMPARE(h.dialogs.messages.size(), std::size_t(file == QLatin1String("links") && dangling ? 2 : 1));
        // The refusal to save comes first; the complaint from reading a dangling links file again
        // can only follow it.
        const QString message = h.dialogs.messages[0].text;
        QVERIFY2(message.contains(QStringLiteral("(c'est un lien symbolique)")), qPrintable(message));
        QVERIFY(message.contains(QDir::toNativeSeparators(link)));
        if (file == QLatin1String("record")) {
            QVERIFY(message.startsWith(QStringLiteral("La fiche n'est pas sauvegardée")));
            // A refused record must not be announced as saved in the window either.
            QVERIFY(s.Label_message.caption != QLatin1String("Sauvegarde OK !"));
        }
    }
};

QTEST_GUILESS_MAIN(TestSymlinks)
#include "test_symlinks.moc"
