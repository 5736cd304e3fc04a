// The built program in real processes under a real X server: it starts, shows its main window,
// refuses a second copy without writing anything, and ends cleanly.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// The tests share one private X server, one temporary folder and one copy of the program in it.
// initTestCase() sets these up before anything else can run, and cleanupTestCase() stops the
// server. Each test starts its own processes with env() and ends them itself.
class TestProgram : public QObject
{
    Q_OBJECT

    QProcess m_xvfb;
    QString m_display;
    QTemporaryDir m_dir;
    QString m_binary;

    QProcessEnvironment env() const
    {
        // Children inherit the normal environment, so PATH still finds the tools. The four values
        // below are replaced, which sends windows to the private server and home and runtime files
        // into the temporary folder.
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("DISPLAY"), m_display);
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path() + QStringLiteral("/run"));
        e.insert(QStringLiteral("HOME"), m_dir.path() + QStringLiteral("/home"));
        return e;
    }

    QString windowTree() const
    {
        QProcess p;
        p.setProcessEnvironment(env());
        p.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
        p.waitForFinished(5000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    bool waitForWindow(const QString &title, int ms) const
    {
        // The title is matched as a substring of the whole window tree, asked for again every 200
        // ms. Time is checked only between polls, so a slow query can overrun the limit.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (windowTree().contains(title))
                return true;
            QTest::qWait(200);
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
            QSKIP("Xvfb and xwininfo are needed for this test");
        QDir().mkpath(m_dir.path() + QStringLiteral("/run"));
        // The XDG rules require the runtime directory to be accessible to its owner alone.
        QFile::setPermissions(m_dir.path() + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(m_dir.path() + QStringLiteral("/home"));
        QDir().mkpath(m_dir.path() + QStringLiteral("/prog"));
        m_binary = m_dir.path() + QStringLiteral("/prog/tambrelix");
        // The program writes RESSOURCES/CONFIG.CFG beside its own binary, so running a copy keeps
        // that file inside the temporary folder.
        QVERIFY(QFile::copy(QStringLiteral(TAMBRELIX_BIN), m_binary));
        QFile::setPermissions(m_binary, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // The display number lies between 90 and 189: process 12345 gives 90 + 45, display :135.
        // Test runs side by side thus rarely meet on one display.
        m_display = QStringLiteral(":%1").arg(90 + QCoreApplication::applicationPid() % 100);
        m_xvfb.start(QStringLiteral("Xvfb"), {m_display, QStringLiteral("-screen"), QStringLiteral("0"),
                                              QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                              QStringLiteral("tcp")});
        QVERIFY(m_xvfb.waitForStarted(5000));
        // waitForStarted() only proves that the process exists; the server needs a moment more
        // before it accepts clients.
        QTest::qWait(800);
    }

    void cleanupTestCase()
    {
        if (m_xvfb.state() != QProcess::NotRunning) {
            m_xvfb.terminate();
            m_xvfb.waitForFinished(3000);
        }
    }

    void startsSecondCopyRefusedEndsCleanly()
    {
        QProcess first;
        first.setProcessEnvironment(env());
        first.start(m_binary, {});
        QVERIFY(first.waitForStarted(5000));
        QVERIFY2(waitForWindow(QStringLiteral("Tambrelix - M.I.R.V.A.N.E"), 15000), qPrintable(windowTree()));
        const QString config = m_dir.path() + QStringLiteral("/prog/RESSOURCES/CONFIG.CFG");
        QVERIFY(QFileInfo::exists(config));
        // The wait of 1.1 seconds after this reading lets a rewrite show even where file times
        // have whole seconds.
        const QDateTime written = QFileInfo(config).lastModified();

        // a second copy shows its refusal and writes nothing (CONFIG.CFG is rewritten at every start)
        QTest::qWait(1100);
        QProcess second;
        second.setProcessEnvironment(env());
        second.start(m_binary, {});
        QVERIFY(second.waitForStarted(5000));
        QTest::qWait(2500);
        QCOMPARE(second.state(), QProcess::Running); // waiting on its message box
        QCOMPARE(QFileInfo(config).lastModified(), written);
        second.kill();
        second.waitForFinished(3000);

        // the first copy ends cleanly on a termination request
        ::kill(pid_t(first.processId()), SIGTERM);
        QVERIFY(first.waitForFinished(10000));
        // A process killed by the signal itself would report CrashExit, so the program has to
        // catch SIGTERM and return 0.
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);
    }

    void killedCopyDoesNotBlock()
    {
        QProcess first;
        first.setProcessEnvironment(env());
        first.start(m_binary, {});
        QVERIFY(first.waitForStarted(5000));
        QVERIFY(waitForWindow(QStringLiteral("Tambrelix - M.I.R.V.A.N.E"), 15000));
        // SIGKILL leaves the program no chance to tidy up, so the next start meets whatever was
        // left behind.
        first.kill();
        first.waitForFinished(3000);

        QProcess next;
        next.setProcessEnvironment(env());
        next.start(m_binary, {});
        QVERIFY(next.waitForStarted(5000));
        // A refused copy keeps running too, behind its message box, so the main window's title is
        // what proves a real start.
        QVERIFY2(waitForWindow(QStringLiteral("Tambrelix - M.I.R.V.A.N.E"), 15000), qPrintable(windowTree()));
        ::kill(pid_t(next.processId()), SIGTERM);
        QVERIFY(next.waitForFinished(10000));
        QCOMPARE(next.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "test_program.moc"
