/*
 * Runs the platform layer against real temporary folders, environment variables, lock files, child
 * processes and a live message box, and compares what it reports with what the test arranged. The
 * folder tests feed the chosen base folder into a Harness and start the program's state there, so
 * that the choice and the start-up are checked together. The lock tests plant a file, a folder or
 * a living holder at the path a first lock revealed, then try to take the lock again. Environment
 * changes last for one test, and where a failed check would leave the function early, results are
 * stored and the surroundings restored before they are compared.
 */
#include "support/nospace.h"
#include "support/scripted.h"

#include "app/recordcommands.h"
#include "platform/qtservices.h"
#include "platform/startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <QtTest>

namespace {

// A runtime folder of the test's own, where the code finds it (XDG_RUNTIME_DIR) while it lives.
class OwnRuntimeFolder
{
public:
    // The old value is already in m_saved when this body runs, because member initialisers come
    // first. Reading it after qputenv would save the test's own folder instead.
    OwnRuntimeFolder()
    {
        // The XDG rules want a runtime folder that its owner alone can enter, so the mode is set
        // explicitly to 0700.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
    }
    // The body runs before the members are destroyed, so the variable stops naming the folder
    // before the folder is deleted. A null array means the variable was not set at all, which
    // differs from set but empty, hence the two ways of restoring it.
    ~OwnRuntimeFolder()
    {
        if (m_saved.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_saved);
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved = qgetenv("XDG_RUNTIME_DIR");
};

} // namespace

// No slot depends on what another leaves behind: each builds what it needs in local objects, so
// they can be run singly or in another order.
class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void resourceFolderFallback()
    {
        QTemporaryDir program, user;
        // a plain file where the resource folder should be: it cannot be created there
        QVERIFY(writeBytes(program.path() + QStringLiteral("/RESSOURCES"), "x"));
        // Both folders exist and are writable; the plain file named RESSOURCES is what rules out
        // the program folder. The choice then falls on the user folder, with firstNotice still
        // true because nothing has been marked yet.
        auto base = platform::chooseResourceBase(program.path(), user.path());
        QVERIFY(base.fallback);
        QCOMPARE(base.folder, user.path());
        QVERIFY(base.firstNotice);
        platform::markFallbackNoticed(base);
        // The choice is made afresh and comes out the same; what the mark changes is firstNotice,
        // so the user is told once while the fallback goes on being used.
        base = platform::chooseResourceBase(program.path(), user.path());
        QVERIFY(base.fallback);
        QVERIFY(!base.firstNotice); // said once

        // and start-up works in the per-user folder
        Harness h;
        // The chosen folder takes the place of the program folder in the state, and Form_Load then
        // makes RESSOURCES/DATA1 under it.
        h.state->programFolder = base.folder;
        QVERIFY(h.state->Form_Load());
        QVERIFY(QFileInfo(user.path() + QStringLiteral("/RESSOURCES/DATA1")).isDir());
    }

    // When neither folder can receive files, none is promised: one message says that nothing can
    // be saved, and the start says nothing more.
    void noFolderAtAll()
    {
        QTemporaryDir program, home;
        QVERIFY(writeBytes(program.path() + QStringLiteral("/RESSOURCES"), "x"));
        QVERIFY(writeBytes(home.path() + QStringLiteral("/.local"), "x")); // the per-user folder cannot be made
        // This path runs through .local, which is a plain file here, so no folder can be created
        // at any depth below it.
        const QString user = home.path() + QStringLiteral("/.local/share/tambrelix");
        const auto base = platform::chooseResourceBase(program.path(), user);
        QVERIFY(base.nowhere);
        QVERIFY(!QFileInfo::exists(user));
        QCOMPARE(platform::resourceNotice(base),
                 QStringLiteral("Aucun dossier ne peut recevoir vos fichiers : ni le dossier du programme ni votre "
                                "dossier personnel ne sont accessibles en écriture.\n"
                                "Rien ne pourra être enregistré (fiches, adresses web, réglages, descriptions)."));
        // Marking has no lasting effect here: a second choice must give the same text, unlike the
        // ordinary fallback, whose first notice disappears once marked.
        platform::markFallbackNoticed(base);
        QCOMPARE(platform::resourceNotice(platform::chooseResourceBase(program.path(), user)),
                 platform::resourceNotice(base)); // said at every start

        Harness h;
        h.state->programFolder = base.folder;
        // The state has to be told that nothing can be saved before Form_Load runs; the start then
        // adds no message to the one resourceNotice already gives.
        h.state->nothingSaved = base.nowhere;
        QVERIFY(h.state->Form_Load());
        QVERIFY(h.dialogs.messages.empty());
        // a save still says it was not made
        h.state->Text_prenom.caption = QStringLiteral("Anne");
        h.state->records->Sauve_data();
        // The list was empty after Form_Load, so the single message counted here comes from
        // Sauve_data.
        QCOMPARE(h.dialogs.messages.size(), std::size_t(1));
        QVERIFY(h.dialogs.messages[0].text.startsWith(QStringLiteral("La fiche n'est pas sauvegardée")));
    }

    // Drawings are kept only in a cache location that is an absolute folder under the home, or
    // under an absolute XDG_CACHE_HOME: with neither set, Qt's location is at the root.
    void drawnPicturesFolder_data()
    {
        // An empty result means that no drawings are kept. An accepted location gets /pictures
        // appended, as in /home/anne/.cache/tambrelix/pictures.
        QTest::addColumn<QString>("cacheLocation");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("xdgCacheHome");
        QTest::addColumn<QString>("folder");
        const QString anne = QStringLiteral("/home/anne");
        const QString inHome = QStringLiteral("/home/anne/.cache/tambrelix");
        QTest::newRow("the home's cache") << inHome << anne << QString() << inHome + QStringLiteral("/pictures");
        QTest::newRow("a home ending in a slash")
            << inHome << QStringLiteral("/home/anne/") << QString() << inHome + QStringLiteral("/pictures");
        // The location lies outside /home/anne but under the absolute XDG_CACHE_HOME, which is
        // enough to accept it.
        QTest::newRow("XDG_CACHE_HOME elsewhere")
            << QStringLiteral("/var/cache/anne/tambrelix") << anne << QStringLiteral("/var/cache/anne")
            << QStringLiteral("/var/cache/anne/tambrelix/pictures");
        QTest::newRow("no home, no XDG_CACHE_HOME")
            << QStringLiteral("//.cache/tambrelix") << QString() << QString() << QString();
        // Every absolute path lies under the root, so a plain prefix test would accept this row; a
        // home of "/" has to count as no home.
        QTest::newRow("the root as home")
            << QStringLiteral("//.cache/tambrelix") << QStringLiteral("/") << QString() << QString();
        // The location does start with XDG_CACHE_HOME, but both are relative and would depend on
        // the current directory, so the result is empty.
        QTest::newRow("a relative XDG_CACHE_HOME")
            << QStringLiteral("cache/tambrelix") << anne << QStringLiteral("cache") << QString();
        QTest::newRow("a relative home") << QStringLiteral("anne/.cache/tambrelix") << QStringLiteral("anne")
                                         << QString() << QString();
        QTest::newRow("outside the home") << QStringLiteral("/tmp/tambrelix") << anne << QString() << QString();
        QTest::newRow("no cache location") << QString() << anne << QString() << QString();
    }
    void drawnPicturesFolder()
    {
        QFETCH(QString, cacheLocation);
        QFETCH(QString, home);
        QFETCH(QString, xdgCacheHome);
        QFETCH(QString, folder);
        // The three inputs are passed as strings, so the rows need no change to the environment.
        QCOMPARE(platform::drawnPicturesFolder(cacheLocation, home, xdgCacheHome), folder);
    }

    void writableProgramFolder()
    {
        QTemporaryDir program, user;
        const auto base = platform::chooseResourceBase(program.path(), user.path());
        QVERIFY(!base.fallback);
        QCOMPARE(base.folder, program.path());
        // Choosing the folder must leave nothing behind in RESSOURCES. Hidden entries are listed
        // too, so a leftover dot file would also fail the test.
        QCOMPARE(QDir(program.path() + QStringLiteral("/RESSOURCES"))
                     .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }

    // The desktop look-up takes the first program of its own order that is on PATH.
    void programLookUp()
    {
        QTemporaryDir bin;
        // The two editors are created with mousepad first, yet gedit is expected: the launcher's
        // own ranking decides, not the order of creation. The execute permission set below is
        // needed for a file to count as a program.
        for (const char *name : {"mousepad", "gedit", "xcalc"}) {
            const QString path = bin.path() + QLatin1Char('/') + QLatin1String(name);
            QVERIFY(writeBytes(path, "#!/bin/sh\n"));
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner));
        }
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit());
        DesktopLauncher launcher;
        const QString editor = launcher.findTextEditor(), calculator = launcher.findCalculator();
        // PATH is put back before the comparisons, since a failing QCOMPARE returns at once and
        // would leave the later tests with the temporary PATH.
        qputenv("PATH", oldPath);
        QCOMPARE(editor, bin.path() + QStringLiteral("/gedit"));
        QCOMPARE(calculator, bin.path() + QStringLiteral("/xcalc"));

        // With nothing to find on PATH the look-up gives an empty string.
        QTemporaryDir empty;
        qputenv("PATH", empty.path().toLocal8Bit());
        const QString none = launcher.findTextEditor();
        qputenv("PATH", oldPath);
        QVERIFY(none.isEmpty());
    }

    void webAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::newRow("bare www") << "www.herodote.net"
                                  << "http://www.herodote.net";
        QTest::newRow("https") << "https://gallica.bnf.fr/x"
                               << "https://gallica.bnf.fr/x";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "";
        QTest::newRow("command") << "rm -rf /"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void webAddresses()
    {
        QFETCH(QString, text);
        QFETCH(QString, url);
        QCOMPARE(platform::webAddress(text).toString(), url);
    }

    // The OK/Cancel question: no icon, the two French buttons, Cancel for Escape or the close box.
    void question_data()
    {
        QTest::addColumn<QString>("press"); // button text, or "Escape"
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << "OK" << 1;
        QTest::newRow("Annuler") << "Annuler" << 2;
        QTest::newRow("Escape") << "Escape" << 2;
    }
    void question()
    {
        QFETCH(QString, press);
        QFETCH(int, answer);
        MessageBoxDialogs dialogs;
        // Starts as a value the dialog must not have, so the later check for NoIcon cannot pass
        // unless the callback really read the box.
        QMessageBox::Icon icon = QMessageBox::Warning;
        QString title, text;
        QStringList buttons;
        // okCancel blocks until the box is closed, so the reading and the key press or click are
        // queued beforehand and run inside the box's own event loop. Everything is copied out here
        // because the box is gone by the time of the comparisons.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            icon = box->icon();
            title = box->windowTitle();
            text = box->text();
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
            if (press == QLatin1String("Escape")) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton *b : box->buttons())
                if (b->text() == press)
                    b->click();
        });
        QCOMPARE(dialogs.okCancel(QStringLiteral("EFFACER"), QStringLiteral("VOULEZ-VOUS EFFACER: \r\nX ?")), answer);
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(title, QStringLiteral("EFFACER"));
        QCOMPARE(text, QStringLiteral("VOULEZ-VOUS EFFACER: \r\nX ?"));
        // The order of the buttons depends on the platform's style, so they are sorted before
        // being compared.
        buttons.sort();
        QCOMPARE(buttons, QStringList({"Annuler", "OK"}));
    }

    void oneCopyPerFolder()
    {
        QTemporaryDir program;
        platform::InstanceLock first(program.path());
        QVERIFY(first.acquired());
        QTemporaryDir other;
        // Taken while the first lock is still held, which shows that copies in different program
        // folders do not exclude each other.
        platform::InstanceLock elsewhere(other.path());
        QVERIFY(elsewhere.acquired());
    }

    // The lock lives in the user's runtime folder, keyed by the program folder: one copy per
    // folder, taken again once released, and a lock whose holder died is taken over.
    void lockInTheRuntimeFolder()
    {
        // Declared before the locks so that it is destroyed after them: they are released while
        // their folder still exists.
        OwnRuntimeFolder runtime;
        QTemporaryDir program;
        QStringList locks;
        {
            platform::InstanceLock first(program.path());
            QVERIFY(first.acquired());
            locks = QDir(runtime.path()).entryList({QStringLiteral("tambrelix-*.lock")}, QDir::Files);
            QCOMPARE(locks.size(), 1);
            // The refusal holds even within one process: the second object finds the first one's
            // lock and reports another copy running.
            platform::InstanceLock second(program.path());
            QVERIFY(!second.acquired());
            QVERIFY(second.otherCopyRunning());
        }
        {
            // The first lock was released at the end of the block above, so the same folder can be
            // locked again.
            platform::InstanceLock again(program.path());
            QVERIFY(again.acquired());
        }
        // a lock left by a process that no longer runs
        QVERIFY(writeBytes(runtime.path() + u'/' + locks[0],
                           "999999999\ntambrelix\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
        {
            // The planted file has the process number, the program name and the host name on three
            // lines. The number 999999999 is above the largest one Linux gives out, so its holder
            // cannot be alive and the lock is taken over.
            platform::InstanceLock taken(program.path());
            QVERIFY(taken.acquired());
        }
    }

    // Only a live copy of the program named by the lock refuses the start. A lock that names
    // nobody (cut short by a kill while it was made, unreadable, another program's process) is
    // taken over; something in its place that cannot be is done without.
    void lockLeftByNobody_data()
    {
        // The column refused is compared with otherCopyRunning() and taken with acquired(). Both
        // may be false, as for the folder: the start then goes on without a lock.
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("taken");
        QTest::newRow("empty") << "empty" << false << true;
        QTest::newRow("garbage") << "garbage" << false << true;
        // Permissions do not stop root, so the expected outcome depends on the user running the
        // test.
        QTest::newRow("unreadable") << "unreadable" << false << (::geteuid() == 0);
        QTest::newRow("folder") << "folder" << false << false;
        QTest::newRow("dead process") << "dead" << false << true;
        QTest::newRow("another program") << "other" << false << true;
        QTest::newRow("live copy") << "copy" << true << false;
    }
    void lockLeftByNobody()
    {
        QFETCH(QString, left);
        QFETCH(bool, refused);
        QFETCH(bool, taken);
        OwnRuntimeFolder runtime;
        QTemporaryDir program;
        QString lock;
        {
            // This lock is made to learn the file's name, which is derived from the program
            // folder. It is released at the end of the block, leaving the path free for what the
            // row puts there.
            platform::InstanceLock first(program.path());
            QVERIFY(first.acquired());
            const QStringList locks = QDir(runtime.path()).entryList({QStringLiteral("tambrelix-*.lock")}, QDir::Files);
            QCOMPARE(locks.size(), 1);
            lock = runtime.path() + u'/' + locks[0];
        }
        const auto lockNaming = [](qint64 pid) {
            return QByteArray::number(pid) + "\ntambrelix\n" + QSysInfo::machineHostName().toUtf8() + "\n";
        };
        QProcess other;
        std::unique_ptr<platform::InstanceLock> copy;
        if (left == QLatin1String("empty")) {
            QVERIFY(writeBytes(lock, QByteArray()));
        } else if (left == QLatin1String("garbage")) {
            // The length is given because the bytes are not plain text: two odd bytes, a space,
            // the six letters of verrou and three line ends make 12.
            QVERIFY(writeBytes(lock, QByteArray("\x01\xfe verrou\n\n\n", 12)));
        } else if (left == QLatin1String("unreadable")) {
            QVERIFY(writeBytes(lock, QByteArray()));
            QVERIFY(QFile::setPermissions(lock, {}));
        } else if (left == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(lock));
        } else if (left == QLatin1String("dead")) {
            other.start(QStringLiteral("true"), {});
            QVERIFY(other.waitForStarted(5000));
            // The number is read before waiting for the end, because QProcess reports 0 once the
            // process has finished. Waiting also reaps the child, so the number no longer names a
            // process.
            const qint64 pid = other.processId();
            QVERIFY(other.waitForFinished(5000));
            QVERIFY(writeBytes(lock, lockNaming(pid)));
        } else if (left == QLatin1String("other")) {
            // A living process whose program is not the one named in the lock: being alive is not
            // enough to refuse the start. It is killed below, long before its 60 seconds are over.
            other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
            QVERIFY(other.waitForStarted(5000));
            QVERIFY(writeBytes(lock, lockNaming(other.processId())));
        } else {
            copy = std::make_unique<platform::InstanceLock>(program.path());
            QVERIFY(copy->acquired());
        }

        // Both answers are kept outside the block so that the lock is released, and the helpers
        // stopped, before a comparison can end the test.
        bool otherCopy = false, acquired = false;
        {
            platform::InstanceLock next(program.path());
            otherCopy = next.otherCopyRunning();
            acquired = next.acquired();
        }
        // The live copy must let go before the file is looked for. Its row then expects no file,
        // since refused is true, while the folder row, with both values false, expects the path
        // still to be there.
        copy.reset();
        if (other.state() != QProcess::NotRunning) {
            other.kill();
            other.waitForFinished(3000);
        }
        QCOMPARE(otherCopy, refused);
        QCOMPARE(acquired, taken);
        // a lock taken over is released with the copy that took it; what could not be is left as it is
        QCOMPARE(QFileInfo::exists(lock), !taken && !refused);
    }

    // Only a copy that holds the lock stops the start: a lock that cannot be made is done without.
    void lockThatCannotBeMade_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("read-only runtime folder") << false;
        QTest::newRow("full runtime folder") << true;
    }
    void lockThatCannotBeMade()
    {
        QFETCH(bool, full);
        OwnRuntimeFolder runtime;
        QTemporaryDir program;
        // The answer is a byte array rather than a check on the spot, so that one function serves
        // the three ways of blocking the folder and the comparison comes after the clean-up.
        const auto startsAlone = [&program] {
            platform::InstanceLock lock(program.path());
            return QByteArray(lock.otherCopyRunning() ? "refused" : "started");
        };
        QByteArray answer;
        if (full) {
            answer = withoutFileSpace(startsAlone);
        } else if (::geteuid() == 0) {
            // root writes anywhere: the folder is made immutable, its permissions kept as the
            // toolkit wants them
            const QStringList args{QStringLiteral("+i"), runtime.path()};
            if (QProcess::execute(QStringLiteral("chattr"), args) != 0)
                QSKIP("chattr is not available here");
            answer = startsAlone();
            // The flag is removed before the comparisons: while it is set even root cannot delete
            // the folder, and the temporary folder could not be cleaned up.
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), runtime.path()});
        } else {
            // Without the write permission the owner can still enter and list the folder but not
            // create a file in it. It is given back right after the attempt.
            QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::ExeOwner);
            answer = startsAlone();
            QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QCOMPARE(answer, QByteArray("started"));
        // The failed attempt must leave nothing in the runtime folder, not even a hidden or partly
        // written file.
        QCOMPARE(QDir(runtime.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
};

// Creates the QApplication that the message box test needs, then runs the slots.
QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
