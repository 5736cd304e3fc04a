// Benchmark of what the practitioner feels: start-up to the first chart, a Generate click, a sweep
// of the ages, a record load, the print preview, the record list of a large folder and a search
// in it, the pictures kept between runs. Each figure is measured against Qt's own cost of showing
// or repainting the same window in the same run, and printed as a ratio. Runs offscreen in a
// temporary program folder;
// the whole process, from exec to its first frame, runs as a child under Xvfb (bench_process.cpp).
//
//   ./build-xxx/tambrelix_bench              every figure
//   ./build-xxx/tambrelix_bench --preview    the print preview's alone
//   ./build-xxx/tambrelix_bench --process    the whole process's alone
//   ./build-xxx/tambrelix_bench --pictures   the kept pictures alone
#include "bench_preview.h"

#include "app/filepanel.h"
#include "app/form1state.h"
#include "app/printcommands.h"
#include "app/recordcommands.h"
#include "platform/qtservices.h"
#include "pictures/geometry.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

double benchCalendarClick(int runs);                        // bench_calendar.cpp
void benchLongNotes(const Services &services, int runs);    // bench_notes.cpp
void benchKeptPictures(const Services &services, int runs); // bench_pictures.cpp
void benchWholeProcess(int runs);                           // bench_process.cpp
long processPeakKiB(long long pid);                         // bench_process.cpp

namespace {

class SilentDialogs : public Dialogs
{
public:
    int okCancel(const QString &, const QString &) override { return 2; }
    void message(const QString &, const QString &) override {}
};

struct Platform
{
    SystemClock clock;
    SilentDialogs dialogs;
    EventLoopTimers timers;
    DesktopLauncher launcher;
    Services services()
    {
        return Services{&clock, &dialogs, &timers, &launcher, [] {}, [] { return false; }};
    }
};

double msSince(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Shows the window and paints all of it, as a first frame on screen needs.
QPixmap showAndPaint(MainWindow &w)
{
    w.show();
    QCoreApplication::processEvents();
    return w.grab();
}

// The program's state started in a folder of its own, and its main window shown and painted.
struct ShownWindow
{
    QTemporaryDir folder;
    Form1State s;
    MainWindow w;
    explicit ShownWindow(const Services &services)
        : s(services)
        , w(loaded(s, folder.path()))
    {
        showAndPaint(w);
    }
    static Form1State &loaded(Form1State &s, const QString &folder)
    {
        s.programFolder = folder;
        s.Form_Load();
        return s;
    }
};

long peakKiB()
{
    return processPeakKiB(0);
}

void report(const char *what, double measured, double floor, double target)
{
    const double ratio = floor > 0 ? measured / floor : 0;
    std::printf("%-34s %9.2f ms  floor %9.2f ms  ratio %5.2f  (target %.1f) %s\n", what, measured, floor, ratio, target,
                ratio <= target ? "ok" : "OVER");
}

void quietOffscreen(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    if (msg.contains(QLatin1String("This plugin does not support")) || type == QtDebugMsg)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(msg));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietOffscreen);
    QApplication app(argc, argv);
    geometry::installFontSubstitutions();
    Platform platform;
    constexpr int runs = 15;
    // "--process [runs]": the whole-process figure alone.
    if (argc > 1 && qstrcmp(argv[1], "--process") == 0) {
        benchWholeProcess(argc > 2 ? std::max(1, std::atoi(argv[2])) : runs);
        return 0;
    }
    // "--pictures [runs]": the kept pictures alone.
    if (argc > 1 && qstrcmp(argv[1], "--pictures") == 0) {
        benchKeptPictures(platform.services(), argc > 2 ? std::max(1, std::atoi(argv[2])) : runs);
        return 0;
    }
    // "--preview [runs]": the print preview's figures alone.
    if (argc > 1 && qstrcmp(argv[1], "--preview") == 0) {
        ShownWindow shown(platform.services());
        if (auto *generate = shown.w.findChild<QToolButton *>(QStringLiteral("Command2")))
            generate->click();
        PreviewFigures figures;
        if (!benchPreview(shown.w, shown.s, argc > 2 ? std::max(1, std::atoi(argv[2])) : runs * 3, figures))
            return 2;
        std::printf("tambrelix_bench --preview, platform %s\n", qPrintable(QGuiApplication::platformName()));
        printPreviewFigures(figures);
        return 0;
    }

    // ------------------------------------------------------------ start-up
    // Measured: the window state, its start-up chain (folders, configuration, link file, first
    // computation), the main window and its hidden periods window, shown and painted once.
    // Floor: the same main window with the same widgets, captions, colours and pictures, built,
    // shown and painted the same way, on a state started before the clock runs: nothing of the
    // start-up is timed (no folders, no files, no computation), only Qt's cost of putting that
    // window on screen.
    std::vector<double> partLoad, partWindow, partPaint;
    auto fullStart = [&]() {
        QTemporaryDir folder;
        QElapsedTimer t;
        t.start();
        Form1State s(platform.services());
        s.programFolder = folder.path();
        s.Form_Load();
        const double load = msSince(t);
        MainWindow w(s);
        const double window = msSince(t);
        const QPixmap frame = showAndPaint(w);
        const double ms = msSince(t);
        partLoad.push_back(load);
        partWindow.push_back(window - load);
        partPaint.push_back(ms - window);
        return frame.isNull() ? -1.0 : ms;
    };
    const double coldStart = fullStart(); // fonts, pictures and styles load here once
    const long peakAfterStart = peakKiB();

    auto emptyStart = [&]() {
        QTemporaryDir refFolder;
        Form1State s(platform.services());
        s.programFolder = refFolder.path();
        s.Form_Load(); // before the clock starts
        QElapsedTimer t;
        t.start();
        MainWindow w(s);
        const QPixmap frame = showAndPaint(w);
        const double ms = msSince(t);
        return frame.isNull() ? -1.0 : ms;
    };
    emptyStart();

    std::vector<double> full, empty;
    partLoad.clear();
    partWindow.clear();
    partPaint.clear();
    for (int i = 0; i < runs; ++i) {
        full.push_back(fullStart());
        empty.push_back(emptyStart());
    }

    // ------------------------------------------------------------ Generate, sweep
    ShownWindow shown(platform.services());
    Form1State &s = shown.s;
    MainWindow &w = shown.w;
    auto *generate = w.findChild<QToolButton *>(QStringLiteral("Command2"));
    auto *bar = w.findChild<QScrollBar *>(QStringLiteral("HScroll_age"));
    if (!generate || !bar) {
        std::fprintf(stderr, "main window controls not found\n");
        return 2;
    }

    // Measured: the click, its whole chain and the render of the state, then a full repaint.
    // Floor: a full repaint of the window as it stands.
    std::vector<double> click, repaint;
    for (int i = 0; i < runs * 3; ++i) {
        QElapsedTimer t;
        t.start();
        generate->click();
        w.grab();
        click.push_back(msSince(t));
        t.restart();
        w.grab();
        repaint.push_back(msSince(t));
    }

    // Measured: a record loaded as the practitioner loads it, by Return in the record list (the file
    // read, the chain, the photograph, the panel closed), then a full repaint; two records of
    // different birth dates in turn. The panel is opened and the entry selected before the clock
    // runs. Floor: a Generate click after a new birth date (the day picked in its list before the
    // clock runs), then a full repaint.
    const QString records[] = {QStringLiteral("Dupont Jean.zvk"), QStringLiteral("Martin Anne.zvk")};
    const QByteArray recordBytes[] = {"\"Jean\",\"Dupont\",\"05\",\"04\",\"19\",\"85\",0,\"\",\"une note\"\r\n",
                                      "\"Anne\",\"Martin\",\"31\",\"03\",\"19\",\"62\",0,\"\",\"\"\r\n"};
    for (int i = 0; i < 2; ++i) {
        QFile f(s.files.dossierData + records[i]);
        if (!f.open(QIODevice::WriteOnly) || f.write(recordBytes[i]) != recordBytes[i].size())
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
    }
    auto *recordsButton = w.findChild<QToolButton *>(QStringLiteral("Charge_1"));
    auto *day = w.findChild<QComboBox *>(QStringLiteral("Combo_jourNaiss"));
    if (!recordsButton || !day) {
        std::fprintf(stderr, "record list button or birth day not found\n");
        return 2;
    }
    std::vector<double> load, newDate;
    bool loaded = true;
    for (int i = 0; i < runs * 3; ++i) {
        recordsButton->click();
        auto *list = w.findChild<QListWidget *>(QStringLiteral("File_Fichier"));
        const QList<QListWidgetItem *> entry =
            list ? list->findItems(records[i % 2], Qt::MatchExactly) : QList<QListWidgetItem *>();
        if (entry.isEmpty()) {
            std::fprintf(stderr, "record %s not in the list\n", qPrintable(records[i % 2]));
            return 2;
        }
        list->setCurrentItem(entry[0]);
        w.grab();
        const bool opened = s.filePanel->Frame_FileFichier && list->isVisible();
        QElapsedTimer t;
        t.start();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(list, &enter);
        w.grab();
        load.push_back(msSince(t));
        loaded = loaded && opened && !s.filePanel->Frame_FileFichier
                 && s.Text_nom.caption == (i % 2 ? QStringLiteral("Martin") : QStringLiteral("Dupont"));

        const int other = day->currentIndex() == 4 ? 11 : 4;
        day->setCurrentIndex(other);
        emit day->activated(other);
        w.grab();
        t.restart();
        generate->click();
        w.grab();
        newDate.push_back(msSince(t));
    }

    // Measured: for each age 1..350, the bar takes the value (its change handling), Enter on the
    // bar (the chain), and a full repaint. Floor: 350 full repaints.
    auto sweep = [&]() {
        QElapsedTimer t;
        t.start();
        for (int age = 1; age <= 350; ++age) {
            bar->setValue(age);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(bar, &enter);
            w.grab();
        }
        return msSince(t);
    };
    auto repaints = [&]() {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 350; ++i)
            w.grab();
        return msSince(t);
    };
    std::vector<double> swept, painted;
    for (int i = 0; i < 3; ++i) {
        bar->setValue(350);
        swept.push_back(sweep());
        painted.push_back(repaints());
    }
    const bool sweepChecked = s.HScroll_age.value == 350 && s.HScroll_age.tag == QLatin1String("VERT");

    // ------------------------------------------------------------ print preview
    generate->click();
    PreviewFigures previewFigures;
    if (!benchPreview(w, s, runs * 3, previewFigures))
        return 2;
    // Measured: a click on the folder button opening the record list of a folder of 10,000
    // records (the folder read, the list filled, rendered and painted). Floor: a bare list widget
    // of the same size filled with the same names and painted. Then one keystroke in the search
    // box (the search, the selection shown, the list painted), against one frame (16 ms).
    QTemporaryDir many;
    Form1State big(platform.services());
    big.programFolder = many.path();
    big.Form_Load();
    QStringList names;
    for (int i = 0; i < 10000; ++i) {
        const QString name = QStringLiteral("Nom%1 Prénom%2.zvk").arg(i * 7919 % 10000, 5, 10, QLatin1Char('0')).arg(i);
        QFile f(big.files.dossierData + name);
        if (f.open(QIODevice::WriteOnly))
            f.write("\"P\",\"N\",\"05\",\"04\",\"19\",\"85\",0,\"\",\"\"\r\n");
        names << name;
    }
    names.sort(Qt::CaseInsensitive);
    MainWindow bw(big);
    showAndPaint(bw);
    auto *folderButton = bw.findChild<QToolButton *>(QStringLiteral("Charge_1"));
    QListWidget *fileList = nullptr; // made when the panel first opens
    QLineEdit *search = nullptr;
    std::vector<double> opening, bare, uniform, keystroke;
    bool listed = true;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        folderButton->click();
        if (!fileList) {
            fileList = bw.findChild<QListWidget *>(QStringLiteral("File_Fichier"));
            search = bw.findChild<QLineEdit *>(QStringLiteral("Text_Cherche"));
        }
        fileList->grab();
        opening.push_back(msSince(t));
        listed = listed && fileList->count() == 10000;
        for (const char *typed : {"n", "o", "m", "0", "4"}) {
            t.restart();
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(typed));
            QCoreApplication::sendEvent(search, &key);
            fileList->grab();
            keystroke.push_back(msSince(t));
        }
        listed = listed && fileList->currentRow() >= 0;
        folderButton->click(); // closes the panel
        for (const bool sameSizes : {false, true}) {
            t.restart();
            QListWidget plain;
            plain.resize(fileList->size());
            plain.setUniformItemSizes(sameSizes); // as the record list: Qt's fastest fill
            plain.addItems(names);
            plain.grab();
            (sameSizes ? uniform : bare).push_back(msSince(t));
        }
    }

    const long peakEnd = peakKiB();

    std::printf("tambrelix_bench: medians of %d runs (Generate %d, sweep 3), platform %s\n", runs, runs * 3,
                qPrintable(QGuiApplication::platformName()));
    std::printf("first start-up of the process (cold caches): %.2f ms\n", coldStart);
    report("start-up to the first chart", median(full), median(empty), 1.5);
    std::printf("  of which: start-up chain %.2f ms, window built %.2f ms, shown and painted %.2f ms\n",
                median(partLoad), median(partWindow), median(partPaint));
    report("Generate click to repainted chart", median(click), median(repaint), 2.0);
    report("sweep of 350 ages (Enter chain)", median(swept), median(painted), 2.0);
    report("record by Return, Generate new date", median(load), median(newDate), 1.5);
    if (!loaded)
        std::printf("warning: a record did not load\n");
    printPreviewFigures(previewFigures);
    report("record list of 10,000 records", median(opening), median(bare), 2.0);
    std::printf("  against a list of uniform item sizes filled: %.2f ms, ratio %.2f (the folder read is in ours)\n",
                median(uniform), median(opening) / median(uniform));
    std::printf("%-34s %9.2f ms  (target under 16 ms) %s\n", "search keystroke in 10,000", median(keystroke),
                median(keystroke) < 16 ? "ok" : "OVER");
    if (!listed)
        std::printf("warning: the record list or its search did not come out as expected\n");
    const double peakMB = peakAfterStart / 1024.0;
    std::printf("%-34s %9.1f MB  (target under 80 MB) %s\n", "peak memory after start-up", peakMB,
                peakMB > 0 && peakMB < 80 ? "ok" : "OVER");
    std::printf("%-34s %9.1f MB\n", "peak memory at the end", peakEnd / 1024.0);
    if (!sweepChecked)
        std::printf("warning: the sweep did not end on age 350 with valid cycles\n");
    benchCalendarClick(runs * 3);
    benchLongNotes(platform.services(), 3);
    benchKeptPictures(platform.services(), runs);
    benchWholeProcess(runs);
    return 0;
}
