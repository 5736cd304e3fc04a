// The built program in real processes under a real X server: it starts, shows its main window,
// refuses a second copy with a message box and without writing anything, and ends cleanly.
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "support/xserver.h"

#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

const QString kMainTitle = QStringLiteral("Tambrelix - M.I.R.V.A.N.E");
const QString kRefusalTitle = QStringLiteral("Tambrelix"); // the title of the program's message boxes
constexpr int kPatienceMs = 15000;                         // an upper bound only: every wait polls

struct TopWindow
{
    QString id, title;
    qint64 pid = 0;
    bool viewable = false, dialog = false;
};

// Every file under a folder with its size and time, to see that nothing was written there.
QStringList snapshot(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        out << QStringLiteral("%1 %2 %3").arg(f.filePath()).arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch());
    }
    out.sort();
    return out;
}

// The files of the folder that are not a whole kept drawing: a header (a mark, the width, the height,
// the pixel format, the bytes of a line, a checksum) followed by exactly the lines it announces.
QStringList notWholeDrawings(const QString &folder)
{
    QStringList out;
    for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(f.filePath());
        const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(32) : QByteArray();
        qint32 height = 0, bytesPerLine = 0;
        if (header.size() == 32) {
            std::memcpy(&height, header.constData() + 12, 4);
            std::memcpy(&bytesPerLine, header.constData() + 20, 4);
        }
        if (!f.fileName().endsWith(QLatin1String(".px")) || !header.startsWith("TXPICT")
            || f.size() != 32 + qint64(height) * bytesPerLine)
            out << f.fileName();
    }
    return out;
}

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT

    QProcess m_xvfb;
    QString m_display;
    QTemporaryDir m_dir;
    QString m_binary;

    QProcessEnvironment env() const { return xserver::environment(m_display, m_dir.path()); }

    QString run(const QString &tool, const QStringList &args) const { return xserver::output(env(), tool, args); }

    // The top-level windows of the screen: title, the process that shows it, whether it is on
    // screen and whether it is a dialog.
    QList<TopWindow> topWindows() const
    {
        static const QRegularExpression line(QStringLiteral("^\\s*(0x[0-9a-f]+) \"(.*)\": \\("),
                                             QRegularExpression::MultilineOption);
        static const QRegularExpression pid(QStringLiteral("_NET_WM_PID\\(CARDINAL\\) = (\\d+)"));
        QList<TopWindow> out;
        auto it =
            line.globalMatch(run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")}));
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            TopWindow w{m.captured(1), m.captured(2)};
            const QString props =
                run(QStringLiteral("xprop"), {QStringLiteral("-id"), w.id, QStringLiteral("_NET_WM_PID"),
                                              QStringLiteral("_NET_WM_WINDOW_TYPE")});
            const QRegularExpressionMatch p = pid.match(props);
            if (!p.hasMatch())
                continue; // the toolkit's own helper windows
            w.pid = p.captured(1).toLongLong();
            w.dialog = props.contains(QStringLiteral("= _NET_WM_WINDOW_TYPE_DIALOG"));
            w.viewable =
                run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), w.id}).contains(QStringLiteral("IsViewable"));
            out << w;
        }
        return out;
    }

    // Whether the process shows a window of exactly that title on screen, a dialog or a main
    // window (nothing is added to the program's own titles).
    static bool has(const QList<TopWindow> &windows, const QProcess &p, const QString &title)
    {
        const bool dialog = title == kRefusalTitle;
        return std::any_of(windows.begin(), windows.end(), [&](const TopWindow &w) {
            return w.pid == p.processId() && w.title == title && w.viewable && w.dialog == dialog;
        });
    }

    // The windows seen and, when the watched process has already ended, how it ended.
    static QString describe(const QList<TopWindow> &windows, QProcess *watched = nullptr)
    {
        QStringList out;
        for (const TopWindow &w : windows)
            out << QStringLiteral("%1 \"%2\" pid %3%4%5")
                       .arg(w.id, w.title)
                       .arg(w.pid)
                       .arg(w.viewable ? QStringLiteral(" shown") : QString(),
                            w.dialog ? QStringLiteral(" dialog") : QString());
        if (watched && watched->state() == QProcess::NotRunning)
            out << QStringLiteral("process ended %1 %2: %3")
                       .arg(watched->exitStatus() == QProcess::CrashExit ? QStringLiteral("by signal")
                                                                         : QStringLiteral("with code"))
                       .arg(watched->exitCode())
                       .arg(QString::fromLocal8Bit(watched->readAllStandardError()));
        return out.join(QStringLiteral("; "));
    }

    // Polls until the process shows a window of that title; the windows seen last come back.
    QList<TopWindow> waitForWindow(const QProcess &p, const QString &title) const
    {
        const QDeadlineTimer deadline(kPatienceMs);
        QList<TopWindow> windows = topWindows();
        while (!has(windows, p, title) && !deadline.hasExpired() && p.state() == QProcess::Running) {
            QTest::qWait(50);
            windows = topWindows();
        }
        return windows;
    }

    void start(QProcess &p, const QString &binary = {}) const
    {
        p.setProcessEnvironment(env());
        p.start(binary.isEmpty() ? m_binary : binary, {});
        QVERIFY(p.waitForStarted(5000));
    }

    // The program copied into a new folder of the test's own, for a start on fresh files.
    QString copyOfTheProgram(const QString &name) const
    {
        const QString folder = m_dir.path() + u'/' + name;
        if (!QDir().mkpath(folder) || !QFile::copy(m_binary, folder + QStringLiteral("/tambrelix")))
            return {};
        QFile::setPermissions(folder + QStringLiteral("/tambrelix"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return folder + QStringLiteral("/tambrelix");
    }

    static void terminate(QProcess &p)
    {
        ::kill(pid_t(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
            QSKIP("Xvfb, xwininfo and xprop are needed for this test");
        xserver::copyProgram(m_dir.path(), QStringLiteral(TAMBRELIX_BIN), m_binary);
        xserver::start(m_xvfb, m_display, kPatienceMs);
    }

    void cleanupTestCase() { xserver::stop(m_xvfb); }

    void startsSecondCopyRefusedEndsCleanly()
    {
        QProcess first;
        start(first);
        const QList<TopWindow> shown = waitForWindow(first, kMainTitle);
        QVERIFY2(has(shown, first, kMainTitle), qPrintable(describe(shown, &first)));
        const QString config = m_dir.path() + QStringLiteral("/prog/RESSOURCES/CONFIG.CFG");
        QVERIFY(QFileInfo::exists(config));

        // Dated in the past, so that a rewrite shows at once whatever the clock's resolution.
        QFile old(config);
        QVERIFY(old.open(QIODevice::ReadWrite));
        QVERIFY(old.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
        old.close();
        const QStringList before = snapshot(m_dir.path() + QStringLiteral("/prog"));

        // A second copy shows its refusal box (a modal dialog under the program's name), no main
        // window, and writes nothing.
        QProcess second;
        start(second);
        const QList<TopWindow> refused = waitForWindow(second, kRefusalTitle);
        QVERIFY2(has(refused, second, kRefusalTitle), qPrintable(describe(refused, &second)));
        QVERIFY2(!has(refused, second, kMainTitle), qPrintable(describe(refused)));
        QVERIFY(has(refused, first, kMainTitle));
        QCOMPARE(second.state(), QProcess::Running); // waiting on its message box
        QCOMPARE(snapshot(m_dir.path() + QStringLiteral("/prog")), before);
        second.kill();
        second.waitForFinished(3000);
        QCOMPARE(snapshot(m_dir.path() + QStringLiteral("/prog")), before);

        // The first copy ends cleanly on a termination request.
        terminate(first);
    }

    void killedCopyDoesNotBlock()
    {
        QProcess first;
        start(first);
        QVERIFY(has(waitForWindow(first, kMainTitle), first, kMainTitle));
        first.kill();
        first.waitForFinished(3000);

        QProcess next;
        start(next);
        const QList<TopWindow> shown = waitForWindow(next, kMainTitle);
        QVERIFY2(has(shown, next, kMainTitle), qPrintable(describe(shown, &next)));
        terminate(next);
    }

    // Nothing of printing at start-up: once the main window is on screen, neither the print
    // plugin nor the print server's client library is loaded in the process.
    void startsWithoutPrinting()
    {
        QProcess p;
        start(p);
        const QList<TopWindow> shown = waitForWindow(p, kMainTitle);
        QVERIFY2(has(shown, p, kMainTitle), qPrintable(describe(shown, &p)));
        QFile maps(QStringLiteral("/proc/%1/maps").arg(p.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QStringList printing;
        for (const QByteArray &line : maps.readAll().split('\n'))
            if (line.contains("/printsupport/") || line.contains("/libcups"))
                printing << QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
        printing.removeDuplicates();
        QVERIFY2(printing.isEmpty(), qPrintable(printing.join(QStringLiteral(", "))));
        terminate(p);
    }

    // Where Qt's cache location is not a folder under the home (here relative, as XDG_CACHE_HOME
    // gives it, so that it would be under the working folder), no drawing is kept there.
    void noDrawingKeptOutsideTheHome()
    {
        QTemporaryDir work;
        QProcessEnvironment e = env();
        e.insert(QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("cache"));
        QProcess p;
        p.setProcessEnvironment(e);
        p.setWorkingDirectory(work.path());
        p.start(m_binary, {});
        QVERIFY(p.waitForStarted(5000));
        const QList<TopWindow> shown = waitForWindow(p, kMainTitle);
        QVERIFY2(has(shown, p, kMainTitle), qPrintable(describe(shown, &p)));
        terminate(p);
        QCOMPARE(snapshot(work.path()), QStringList());
    }

    // The first start under a new home keeps its pictures once its window is on screen: a copy
    // killed at once leaves no part of a file, and one that ends has written every picture whole.
    void firstStartKeepsItsPicturesWhole()
    {
        QTemporaryDir home;
        QProcessEnvironment e = env();
        e.insert(QStringLiteral("HOME"), home.path());
        const QString folder = home.path() + QStringLiteral("/.cache/tambrelix/pictures");
        for (const bool killed : {true, false}) {
            QDir(home.path() + QStringLiteral("/.cache")).removeRecursively();
            QProcess p;
            p.setProcessEnvironment(e);
            p.start(m_binary, {});
            QVERIFY(p.waitForStarted(5000));
            const QList<TopWindow> shown = waitForWindow(p, kMainTitle);
            QVERIFY2(has(shown, p, kMainTitle), qPrintable(describe(shown, &p)));
            if (killed) {
                p.kill();
                QVERIFY(p.waitForFinished(5000));
            } else {
                terminate(p);
                QVERIFY(QDir(folder).entryList(QDir::Files).size() >= 10);
            }
            QVERIFY2(notWholeDrawings(folder).isEmpty(), qPrintable(notWholeDrawings(folder).join(QLatin1Char(' '))));
        }
    }

    // A termination request while the notice of the per-user folder is up ends the program: no
    // main window opens after it.
    void terminatedDuringTheStartUpNotice()
    {
        const QString folder = m_dir.path() + QStringLiteral("/readonly");
        const QString binary = copyOfTheProgram(QStringLiteral("readonly"));
        QVERIFY(!binary.isEmpty());
        // a plain file where the resource folder should be: the per-user folder is used
        QFile blocker(folder + QStringLiteral("/RESSOURCES"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        QProcess p;
        start(p, binary);
        const QList<TopWindow> notice = waitForWindow(p, kRefusalTitle);
        QVERIFY2(has(notice, p, kRefusalTitle), qPrintable(describe(notice, &p)));
        ::kill(pid_t(p.processId()), SIGTERM);
        const bool ended = p.waitForFinished(5000);
        const QList<TopWindow> after = topWindows();
        if (!ended) {
            p.kill();
            p.waitForFinished(3000);
        }
        QVERIFY2(ended, qPrintable(describe(after)));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
    }

    // A file-size limit set by the session makes a larger write fail, and the program goes on
    // (the signal that comes with it is at its default when the program starts): the chart
    // picture that no earlier start kept, then each file the first start writes.
    void fileSizeLimitEndsNothing_data()
    {
        QTest::addColumn<int>("limit"); // bytes
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("written"); // in RESSOURCES
        QTest::newRow("kept picture") << 500 * 1024 << kMainTitle << QStringList{"CONFIG.CFG", "INTERNET.DAT"};
        // the failure is told in a message box
        QTest::newRow("CONFIG.CFG") << 0 << kRefusalTitle << QStringList();
        QTest::newRow("INTERNET.DAT") << 64 << kRefusalTitle << QStringList{"CONFIG.CFG"};
    }
    void fileSizeLimitEndsNothing()
    {
        QFETCH(int, limit);
        QFETCH(QString, shown);
        QFETCH(QStringList, written);
        const QString name = QStringLiteral("limit-%1").arg(QTest::currentDataTag());
        const QString binary = copyOfTheProgram(name);
        QVERIFY(!binary.isEmpty());
        const QString home = m_dir.path() + u'/' + name + QStringLiteral("/home"); // nothing kept yet
        QVERIFY(QDir().mkpath(home));

        QProcess p;
        QProcessEnvironment e = env();
        e.insert(QStringLiteral("HOME"), home);
        e.remove(QStringLiteral("XDG_CACHE_HOME"));
        p.setProcessEnvironment(e);
        p.setChildProcessModifier([limit] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit l{rlim_t(limit), rlim_t(limit)};
            ::setrlimit(RLIMIT_FSIZE, &l);
        });
        p.start(binary, {});
        QVERIFY(p.waitForStarted(5000));
        const QList<TopWindow> windows = waitForWindow(p, shown);
        const bool survived = has(windows, p, shown);
        const QString seen = describe(windows, &p);
        p.kill();
        p.waitForFinished(3000);
        QVERIFY2(survived, qPrintable(seen));
        QCOMPARE(QDir(m_dir.path() + u'/' + name + QStringLiteral("/RESSOURCES"))
                     .entryList({QStringLiteral("*.*")}, QDir::Files, QDir::Name),
                 written);
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "test_program.moc"
