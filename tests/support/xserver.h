#pragma once
// A private X server for the tests that run the built program in real windows, and the X tools
// they read it with.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace xserver {

// Starts Xvfb on a free display and gives its name (":N") once it accepts connections. The
// server must not reset when its last client leaves: a program started during the reset finds no
// display and ends at once.
inline void start(QProcess &xvfb, QString &display, int patienceMs)
{
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                        QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-noreset"),
                                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QVERIFY(xvfb.waitForStarted(5000));
    const QDeadlineTimer deadline(patienceMs);
    while (!xvfb.canReadLine() && !deadline.hasExpired() && xvfb.state() == QProcess::Running)
        xvfb.waitForReadyRead(int(deadline.remainingTime()));
    const QByteArray number = xvfb.readLine().trimmed();
    QVERIFY2(!number.isEmpty(), xvfb.readAllStandardError().constData());
    display = QStringLiteral(":") + QString::fromLatin1(number);
}

inline void stop(QProcess &process)
{
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(3000);
        }
    }
}

// The folders of a program run by a test, in that test's folder: run/ (the private runtime
// folder), home/, and prog/ with a copy of the built program, whose path comes back.
inline void copyProgram(const QString &folder, const QString &built, QString &binary)
{
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/run")));
    QFile::setPermissions(folder + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/home")));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/prog")));
    binary = folder + QStringLiteral("/prog/tambrelix");
    QVERIFY(QFile::copy(built, binary));
    QFile::setPermissions(binary, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The environment of the programs shown on the display, with the folders of copyProgram().
inline QProcessEnvironment environment(const QString &display, const QString &folder)
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("DISPLAY"), display);
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    e.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder + QStringLiteral("/run"));
    e.insert(QStringLiteral("HOME"), folder + QStringLiteral("/home"));
    return e;
}

// What a tool wrote, run to its end; one that hangs is ended after a few seconds.
inline QString output(const QProcessEnvironment &env, const QString &tool, const QStringList &args)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(tool, args);
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace xserver
