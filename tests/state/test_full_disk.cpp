// Saves on a full disk: each case runs in a child process where files cannot grow, and the
// parent then checks what the folder holds.
#include "support/nospace.h"
#include "support/scripted.h"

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
};

QTEST_GUILESS_MAIN(TestFullDisk)
#include "test_full_disk.moc"
