#include "app/appconfig.h"
#include "app/form1state.h"
#include "platform/qtprinter.h"
#include "platform/qtservices.h"
#include "platform/startup.h"
#include "pictures/form2.h"
#include "pictures/geometry.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int gTermPipe[2] = {-1, -1};
bool gTerminated = false; // a termination request came: no window opens after it
void onTerm(int)
{
    const char b = 1;
    [[maybe_unused]] const auto n = ::write(gTermPipe[0], &b, 1);
}
} // namespace

int main(int argc, char *argv[])
{
    // A write beyond the session's file-size limit fails with EFBIG, which every writer reports,
    // instead of ending the program and the practitioner's unsaved work with it.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tambrelix"));
    // No display name: the platform would add it to every window title.
    QApplication::setApplicationVersion(appconfig::applicationVersion());
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QTranslator qtFrench;
    if (qtFrench.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtFrench);
    geometry::installFontSubstitutions();
    // Pictures drawn once are read back on the next starts, from a folder under the home.
    Form2::keepDrawnPicturesIn(
        platform::drawnPicturesFolder(QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
                                      qEnvironmentVariable("HOME"), qEnvironmentVariable("XDG_CACHE_HOME")));
    Form2::writeKeptPicturesAfterFirstFrame();
    // A termination request from the session ends the event loop cleanly.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gTermPipe) == 0) {
        auto *notifier = new QSocketNotifier(gTermPipe[1], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
            char b;
            [[maybe_unused]] const auto n = ::read(gTermPipe[1], &b, 1);
            // Ends the loop running now, a dialog's included; the steps after it check the flag.
            gTerminated = true;
            QCoreApplication::exit(0);
        });
        std::signal(SIGTERM, onTerm);
    }

    const QString programFolder = QDir(QCoreApplication::applicationDirPath()).absolutePath();
    platform::InstanceLock lock(programFolder);

    SystemClock clock;
    MessageBoxDialogs dialogs;
    EventLoopTimers timers;
    DesktopLauncher launcher;
    PrintDialogPrinter printer;
    Services services{&clock,
                      &dialogs,
                      &timers,
                      &launcher,
                      [] { QCoreApplication::exit(0); },
                      [&lock] { return lock.otherCopyRunning(); },
                      &printer};
    Form1State state(services);

    if (!lock.otherCopyRunning()) {
        const auto base = platform::chooseResourceBase(
            programFolder, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        state.programFolder = base.folder;
        state.installFolder = programFolder;
        state.nothingSaved = base.nowhere;
        if (const QString notice = platform::resourceNotice(base); !notice.isEmpty()) {
            dialogs.message(appconfig::applicationTitle(), notice);
            if (!gTerminated) // ended before it was read: said again next time
                platform::markFallbackNoticed(base);
        }
    }
    if (gTerminated || !state.Form_Load() || gTerminated)
        return 0;

    MainWindow window(state);
    dialogs.parent = &window;
    printer.parent = &window;
    window.show();
    const int code = app.exec();
    state.reports.removeOldReports();
    return code;
}
