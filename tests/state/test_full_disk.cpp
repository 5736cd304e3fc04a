// Saves and moves on a full disk: each case runs in a child process where files cannot grow, or
// where a folder is a full file system of its own, and the parent then checks what the folders
// hold.
#include "support/nospace.h"
#include "support/scripted.h"

#include "app/filepanel.h"
#include "app/linkpanel.h"
#include "app/recordcommands.h"

#include <QDataStream>
#include <QDirIterator>
#include <QtTest>

#include <map>

namespace {

// Every file under dir with its bytes.
std::map<QString, QByteArray> snapshot(const QString &dir)
{
    std::map<QString, QByteArray> all;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        all[path] = readBytes(path);
    }
    return all;
}

// What the window showed in the child.
struct Shown
{
    QStringList messages;
    QString timedMessage, diskPicture;
    QStringList started;
};

// Runs action on h in a child process where no file grows past limit bytes.
Shown onFullDisk(Harness &h, rlim_t limit, const std::function<void(Form1State &)> &action)
{
    const QByteArray in = withFileSizeLimit(limit, [&] {
        action(*h.state);
        QByteArray out;
        QDataStream ds(&out, QIODevice::WriteOnly);
        QStringList messages;
        for (const auto &m : h.dialogs.messages)
            messages << m.text;
        ds << messages << h.state->Label_message.caption << h.state->Command_Disk_Vert.picture << h.launcher.started;
        return out;
    });
    Shown shown;
    QDataStream ds(in);
    ds >> shown.messages >> shown.timedMessage >> shown.diskPicture >> shown.started;
    return shown;
}

const QString TooLarge = QStringLiteral("(fichier trop volumineux)");

// The files of one folder by name, with their bytes; the filler of a full disk left out.
QMap<QString, QByteArray> filesOf(const QString &dir)
{
    QMap<QString, QByteArray> all;
    for (const QString &name : QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name != QLatin1String("plein"))
            all[name] = readBytes(dir + u'/' + name);
    return all;
}

// What a move left: the messages, the list and its count, and what each folder holds.
struct Moved
{
    QStringList messages, list;
    QString count;
    QMap<QString, QByteArray> data1, data2;
};

QByteArray report(Harness &h)
{
    QByteArray out;
    QDataStream ds(&out, QIODevice::WriteOnly);
    QStringList messages;
    for (const auto &m : h.dialogs.messages)
        messages << m.text;
    ds << messages << h.state->filePanel->File_Fichier.List << h.state->filePanel->Label_Nbr_Fiche.caption
       << filesOf(h.res(QStringLiteral("DATA1"))) << filesOf(h.res(QStringLiteral("DATA2")));
    return out;
}

Moved readReport(const QByteArray &in)
{
    Moved m;
    QDataStream ds(in);
    ds >> m.messages >> m.list >> m.count >> m.data1 >> m.data2;
    return m;
}

} // namespace

class TestFullDisk : public QObject
{
    Q_OBJECT
private slots:
    // Nothing already saved changes, nothing says it was saved, and the practitioner is told
    // which file was not written and why.
    void nothingLost_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("limit"); // the size no file may pass
        QTest::newRow("record") << "record" << 0;
        QTest::newRow("link file") << "links" << 0;
        QTest::newRow("configuration") << "config" << 0;
        QTest::newRow("report") << "report" << 0;
        // a long note of which part was written when the disk filled
        QTest::newRow("record cut short") << "record" << 40 * 1024;
    }
    void nothingLost()
    {
        QFETCH(QString, file);
        QFETCH(int, limit);
        Harness h;
        h.launcher.textEditor = QStringLiteral("/usr/bin/gedit");
        const QString record = h.res(QStringLiteral("DATA1/Martin Anne.zvk"));
        if (file == QLatin1String("config")) {
            // start-up itself rewrites the configuration, here with the abbreviation it lacks
            QVERIFY(QDir().mkpath(h.res(QStringLiteral("DATA1"))));
            QVERIFY(writeBytes(h.res(QStringLiteral("CONFIG.CFG")), "2\r\n"));
            QVERIFY(writeBytes(h.res(QStringLiteral("INTERNET.DAT")), "\"www.un.fr\"\r\n"));
        } else {
            Form1State &s = h.start();
            s.Text_prenom.caption = QStringLiteral("Anne");
            s.Text_nom.caption = QStringLiteral("Martin");
            s.Text_Note.caption = QStringLiteral("première note");
            s.records->Sauve_data();
            QVERIFY(QFileInfo(record).isFile());
            QVERIFY(s.records->loadRecord(record));
            s.linkPanel->Bouton_Internet_Click();
            h.dialogs.messages.clear();
            s.Label_message.caption.clear();
        }
        const auto before = snapshot(h.dir.path());

        const Shown shown = onFullDisk(h, rlim_t(limit), [&file, limit](Form1State &s) {
            if (file == QLatin1String("record")) {
                s.Text_Note.caption =
                    limit ? QString(200 * 1024, u'n') : QStringLiteral("une note plus longue que la première");
                s.couleur_Disk_Rouge_Vert();
                s.records->Sauve_data();
            } else if (file == QLatin1String("links")) {
                s.linkPanel->Text_New_URL.caption = QStringLiteral("www.nouveau.fr");
                s.linkPanel->Sauve_URL();
            } else if (file == QLatin1String("config")) {
                s.Form_Load();
            } else {
                s.MnuPersonalite_Click();
            }
        });

        QCOMPARE(snapshot(h.dir.path()), before); // byte for byte, and no file left over
        QCOMPARE(shown.messages.size(), 1);
        const QString &message = shown.messages[0];
        QVERIFY2(message.contains(TooLarge), qPrintable(message));
        QVERIFY(shown.timedMessage != QLatin1String("Sauvegarde OK !"));
        QVERIFY(shown.started.isEmpty()); // no report handed to an editor
        if (file == QLatin1String("record")) {
            QVERIFY2(message.startsWith(QStringLiteral("La fiche n'est pas sauvegardée")), qPrintable(message));
            QVERIFY(message.contains(QDir::toNativeSeparators(record)));
            QCOMPARE(shown.diskPicture, QStringLiteral("Diskette_1")); // still unsaved
        } else if (file == QLatin1String("links")) {
            QVERIFY(message.contains(QStringLiteral("INTERNET.DAT")));
        } else if (file == QLatin1String("config")) {
            QVERIFY(message.contains(QStringLiteral("CONFIG.CFG")));
        } else {
            QVERIFY(message.contains(QStringLiteral("n'a pas pu être écrite")));
            QVERIFY(message.contains(QStringLiteral("Anne Martin.txt")));
        }
    }

    // A record moved to the other folder, on another file system or written by copy, stays
    // whole somewhere: the source goes only once the copy holds all its bytes, and a record of
    // the same name there is kept as it was when the move fails.
    void moveToAFullFolder_data()
    {
        QTest::addColumn<bool>("ownFileSystem"); // DATA2 a file system of its own, else a copy forced
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("sameNameThere");
        QTest::newRow("other file system full") << true << true << false;
        QTest::newRow("other file system full, same name there") << true << true << true;
        QTest::newRow("other file system with room, same name there") << true << false << true;
        QTest::newRow("copy cut short") << false << true << false;
        QTest::newRow("copy cut short, same name there") << false << true << true;
        QTest::newRow("copy with room, same name there") << false << false << true;
    }
    void moveToAFullFolder()
    {
        QFETCH(bool, ownFileSystem);
        QFETCH(bool, full);
        QFETCH(bool, sameNameThere);
        Harness h;
        h.start();
        const QString data1 = h.res(QStringLiteral("DATA1")), data2 = h.res(QStringLiteral("DATA2"));
        // a note long enough for a write to be cut short in its middle
        const QByteArray moved =
            "\"Paul\",\"Martin\",\"05\",\"04\",\"19\",\"85\",0,\"\",\"" + QByteArray(8000, 'n') + "\"\r\n";
        const QByteArray there = "\"Paul\",\"Martin\",\"01\",\"01\",\"19\",\"01\",0,\"\",\"\"\r\n";
        QVERIFY(writeBytes(data1 + QStringLiteral("/Martin Paul.zvk"), moved));
        QVERIFY(writeBytes(data1 + QStringLiteral("/Dupont Jean.zvk"), "\"Jean\",\"Dupont\""));
        const auto before1 = filesOf(data1);
        const auto fillData2 = [&] {
            writeBytes(data2 + QStringLiteral("/Autre Anne.zvk"), "\"Anne\",\"Autre\"");
            if (sameNameThere)
                writeBytes(data2 + QStringLiteral("/Martin Paul.zvk"), there);
            return filesOf(data2);
        };
        QMap<QString, QByteArray> before2;
        const auto move = [&] {
            if (ownFileSystem) {
                before2 = fillData2();
                if (full)
                    fillUp(data2 + QStringLiteral("/plein"));
            }
            FilePanel &p = *h.state->filePanel;
            if (!ownFileSystem)
                p.moveBy = textfile::MoveBy::Copy;
            p.Charge_Click(1);
            p.Text_Cherche_Change(QStringLiteral("Martin"));
            p.File_Fichier_KeyDown(Qt::Key_Control);
            p.Charge_DragDrop();
            QByteArray out;
            QDataStream ds(&out, QIODevice::WriteOnly);
            ds << before2;
            return out + report(h);
        };
        QByteArray out;
        if (ownFileSystem) {
            const auto o = onOwnFileSystem(data2, move);
            if (!o)
                QSKIP("no file system can be mounted here");
            out = *o;
        } else {
            before2 = fillData2();
            out = withFileSizeLimit(full ? 1024 : RLIM_INFINITY, move);
        }
        QDataStream ds(out);
        ds >> before2;
        const Moved m = readReport(out.mid(int(ds.device()->pos())));

        if (full) {
            QCOMPARE(m.messages.size(), 1);
            const QString why = ownFileSystem ? QStringLiteral("plus de place sur le disque")
                                              : QStringLiteral("fichier trop volumineux");
            QVERIFY2(m.messages[0].startsWith(QStringLiteral("La fiche « Martin Paul.zvk » n'a pas été déplacée : ")),
                     qPrintable(m.messages[0]));
            QVERIFY2(m.messages[0].contains(why), qPrintable(m.messages[0]));
            QCOMPARE(m.data1, before1);
            QCOMPARE(m.data2, before2); // the record of the same name as it was, and nothing else
            QCOMPARE(m.list, (QStringList{"Dupont Jean.zvk", "Martin Paul.zvk"}));
            QCOMPARE(m.count, QStringLiteral("2"));
        } else {
            QCOMPARE(m.messages, QStringList());
            QCOMPARE(m.data1.keys(), QStringList{"Dupont Jean.zvk"});
            QCOMPARE(m.data2.keys(), (QStringList{"Autre Anne.zvk", "Martin Paul.zvk"}));
            QCOMPARE(m.data2.value(QStringLiteral("Martin Paul.zvk")), moved);
            QCOMPARE(m.list, QStringList{"Dupont Jean.zvk"});
            QCOMPARE(m.count, QStringLiteral("1"));
        }
    }
};

QTEST_GUILESS_MAIN(TestFullDisk)
#include "test_full_disk.moc"
