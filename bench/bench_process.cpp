// Benchmark of the whole process: CPU time and peak memory from exec to the first painted main
// window, read from the child's own accounting (wait4, and the kernel's peak of its memory), against a floor started the same way (an
// empty main window with a menu bar and the program's fonts), interleaved, medians.
//
// Each child runs under a private X server, from its own copy of a program folder (its own lock
// and RESSOURCES folder, made by one warm-up start), with a private HOME. It is stopped as soon as
// its window is on screen and painted: the server's root is black and a Qt window has no
// background of its own, so the window's first frame is there once its pixels are not black.
//
// Two starts of the program are measured, each against the floor runs between them: a later start,
// whose home holds the pictures kept by the warm-up start (which ends cleanly, so that it has
// written them), and the first start after an install, under a new empty home each time.
//
// The same children also run once more each on Qt's offscreen platform, the platform of the
// in-process figures, where no window can be watched: each is stopped once it has used no CPU for
// 300 ms, so its peak holds its first frame and anything it does before going idle.
//
// Called from a benchmark main:
//   void benchWholeProcess(int runs); // prints the figures
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

void benchWholeProcess(int runs);
long processPeakKiB(long long pid);

// The peak resident memory of a process (0: this one), in KiB; -1 when it cannot be read.
long processPeakKiB(long long pid)
{
    QFile f(pid ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

#if defined(BENCH_PROGRAM_BIN) && defined(BENCH_FLOOR_BIN) && defined(BENCH_HAVE_XCB)

#include <xcb/xcb.h>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int kPatienceMs = 15000;

double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A connection to the X server that finds the top-level window of a process and tells whether
// its first frame is painted.
class ScreenWatch
{
public:
    explicit ScreenWatch(const QByteArray &display)
        : m_c(xcb_connect(display.constData(), nullptr))
    {
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const char name[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, sizeof name - 1, name), nullptr);
        if (atom) {
            m_pidAtom = atom->atom;
            free(atom);
        }
    }
    ~ScreenWatch() { xcb_disconnect(m_c); }
    bool ok() const { return !xcb_connection_has_error(m_c) && m_pidAtom != XCB_NONE; }

    // The viewable top-level window of the process whose first frame is painted, or none.
    bool paintedWindowOf(pid_t pid)
    {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, m_root), nullptr);
        if (!tree)
            return false;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        const int n = xcb_query_tree_children_length(tree);
        bool found = false;
        for (int i = 0; i < n && !found; ++i)
            found = ownedBy(children[i], pid) && viewable(children[i]) && painted(children[i]);
        free(tree);
        return found;
    }

private:
    bool ownedBy(xcb_window_t w, pid_t pid)
    {
        xcb_get_property_reply_t *p =
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, w, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        const bool mine = p && xcb_get_property_value_length(p) == 4
                          && *static_cast<const uint32_t *>(xcb_get_property_value(p)) == uint32_t(pid);
        free(p);
        return mine;
    }

    bool viewable(xcb_window_t w)
    {
        xcb_get_window_attributes_reply_t *a =
            xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, w), nullptr);
        const bool shown = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        free(a);
        return shown;
    }

    // Rows across the window: painted when most of their pixels are not the black of the root.
    bool painted(xcb_window_t w)
    {
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr);
        if (!g)
            return false;
        const int width = g->width, height = g->height;
        free(g);
        long lit = 0, all = 0;
        for (int row = 1; row <= 8; ++row) {
            xcb_get_image_reply_t *img = xcb_get_image_reply(
                m_c,
                xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, int16_t(height * row / 9), uint16_t(width), 1, ~0u),
                nullptr);
            if (!img)
                return false;
            const auto *px = reinterpret_cast<const uint32_t *>(xcb_get_image_data(img));
            const int count = xcb_get_image_data_length(img) / 4;
            for (int i = 0; i < count; ++i)
                lit += (px[i] & 0xFFFFFF) != 0;
            all += count;
            free(img);
        }
        return all > 0 && lit * 2 > all;
    }

    xcb_connection_t *m_c;
    xcb_window_t m_root = XCB_NONE;
    xcb_atom_t m_pidAtom = XCB_NONE;
};

struct ChildFigures
{
    double cpuMs = -1, peakMB = -1;
    bool ok() const { return cpuMs >= 0; }
};

// A copy of a folder: files hard-linked where the file system allows it, copied otherwise.
bool copyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        const QString target = to + f.filePath().mid(from.size());
        if (f.isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (f.fileName() == QLatin1String("tambrelix.lock")) {
            continue;
        } else if (f.isExecutable()
                       ? ::link(QFile::encodeName(f.filePath()).constData(), QFile::encodeName(target).constData()) != 0
                             && !QFile::copy(f.filePath(), target)
                       : !QFile::copy(f.filePath(), target)) {
            return false;
        }
    }
    return true;
}

class ProcessBench
{
public:
    bool start()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
            m_why = "Xvfb not found";
            return false;
        }
        if (!m_work.isValid() || !QDir().mkpath(m_work.path() + QStringLiteral("/home"))
            || !QDir().mkpath(m_work.path() + QStringLiteral("/run"))) {
            m_why = "no temporary folder";
            return false;
        }
        QFile::setPermissions(m_work.path() + QStringLiteral("/run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A black root (-br), so that an unpainted window reads black.
        m_xvfb.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("1280x1024x24"), QStringLiteral("-br"), QStringLiteral("-nolisten"),
                      QStringLiteral("tcp")});
        if (!m_xvfb.waitForStarted(5000)) {
            m_why = "Xvfb did not start";
            return false;
        }
        const QDeadlineTimer deadline(kPatienceMs);
        while (!m_xvfb.canReadLine() && !deadline.hasExpired() && m_xvfb.state() == QProcess::Running)
            m_xvfb.waitForReadyRead(int(deadline.remainingTime()));
        const QByteArray number = m_xvfb.readLine().trimmed();
        if (number.isEmpty()) {
            m_why = "Xvfb gave no display";
            return false;
        }
        m_display = ":" + number;
        m_watch = std::make_unique<ScreenWatch>(m_display);
        if (!m_watch->ok()) {
            m_why = "no connection to Xvfb";
            return false;
        }
        // The environment of every child: the private display and a private home.
        for (char **e = environ; *e; ++e) {
            const QByteArray var(*e);
            if (!var.startsWith("DISPLAY=") && !var.startsWith("QT_QPA_PLATFORM=") && !var.startsWith("HOME=")
                && !var.startsWith("XDG_RUNTIME_DIR=") && !var.startsWith("WAYLAND_DISPLAY="))
                m_env << var;
        }
        m_env << "XDG_RUNTIME_DIR=" + QFile::encodeName(m_work.path() + QStringLiteral("/run"));
        m_offscreenEnv = m_env;
        m_offscreenEnv << "QT_QPA_PLATFORM=offscreen";
        m_env << "DISPLAY=" + m_display << "QT_QPA_PLATFORM=xcb";
        return true;
    }

    ~ProcessBench()
    {
        m_watch.reset();
        if (m_xvfb.state() != QProcess::NotRunning) {
            m_xvfb.terminate();
            m_xvfb.waitForFinished(3000);
        }
    }

    const char *why() const { return m_why; }

    // The pictures kept in the shared home.
    int keptPictures() const
    {
        int count = 0;
        QDirIterator it(m_work.path() + QStringLiteral("/home"), {QStringLiteral("*.px")}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        for (; it.hasNext(); it.next())
            ++count;
        return count;
    }

    // A program folder holding the binary, started once so that its files exist, as on any day
    // after the first; each run starts from a copy of it. The start is ended cleanly, so that the
    // files it writes after its first frame are there.
    QString prepare(const QString &name, const QString &binary)
    {
        // Beside the benchmark (the build folder), so that the binary can be hard-linked.
        const QString folder = m_runs.path() + QLatin1Char('/') + name;
        if (!QDir().mkpath(folder))
            return {};
        const QString target = folder + QLatin1Char('/') + QFileInfo(binary).fileName();
        if (::link(QFile::encodeName(binary).constData(), QFile::encodeName(target).constData()) != 0
            && !QFile::copy(binary, target))
            return {};
        if (!run(folder, QFileInfo(binary).fileName(), false, SharedHome, Terminated).ok())
            return {};
        return folder;
    }

    enum Home { SharedHome, NewHome };
    enum End { Killed, Terminated };

    // Starts the binary of a copy of the folder and stops it once its first frame is painted
    // (under Xvfb), or once it is idle (offscreen): killed, or asked to end and waited for.
    ChildFigures run(const QString &templateFolder, const QString &binaryName, bool offscreen = false,
                     Home home = SharedHome, End end = Killed)
    {
        const QString folder = m_runs.path() + QStringLiteral("/run%1").arg(++m_count);
        if (!copyFolder(templateFolder, folder))
            return {};
        const QString newHome = folder + QStringLiteral("-home");
        if (home == NewHome && !QDir().mkpath(newHome))
            return {};
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + binaryName);
        QList<QByteArray> env = offscreen ? m_offscreenEnv : m_env;
        env << "HOME=" + QFile::encodeName(home == NewHome ? newHome : m_work.path() + QStringLiteral("/home"));
        std::vector<char *> envp;
        for (QByteArray &var : env)
            envp.push_back(var.data());
        envp.push_back(nullptr);
        char *argv[] = {const_cast<char *>(path.constData()), nullptr};
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, path.constData(), &files, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&files);
        if (spawned != 0)
            return {};
        const QDeadlineTimer deadline(kPatienceMs);
        bool painted = false;
        int status = 0;
        long lastTicks = -1;
        int stillPolls = 0;
        while (!painted && !deadline.hasExpired() && ::waitpid(pid, &status, WNOHANG) == 0) {
            if (offscreen) {
                const long ticks = cpuTicks(pid);
                stillPolls = ticks > 0 && ticks == lastTicks ? stillPolls + 1 : 0;
                lastTicks = ticks;
                painted = stillPolls >= 15;
                if (!painted)
                    QThread::usleep(20000);
            } else {
                painted = m_watch->paintedWindowOf(pid);
                if (!painted)
                    QThread::usleep(1000);
            }
        }
        // The peak of the process's own memory; ru_maxrss would also hold the benchmark's, whose
        // pages the child had until its exec.
        const long peakKiB = painted ? processPeakKiB(pid) : -1;
        bool ended = false;
        struct rusage usage = {};
        if (end == Terminated && painted) {
            ::kill(pid, SIGTERM);
            const QDeadlineTimer patience(kPatienceMs);
            while (!(ended = ::wait4(pid, &status, WNOHANG, &usage) == pid) && !patience.hasExpired())
                QThread::usleep(1000);
        }
        ChildFigures out;
        if (!ended) {
            ::kill(pid, SIGKILL);
            ended = ::wait4(pid, &status, 0, &usage) == pid && end == Killed;
        }
        if (ended && painted && peakKiB > 0) {
            out.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
            out.peakMB = peakKiB / 1024.0;
        }
        QDir(folder).removeRecursively();
        if (home == NewHome)
            QDir(newHome).removeRecursively();
        return out;
    }

private:
    QProcess m_xvfb;
    QByteArray m_display;
    std::unique_ptr<ScreenWatch> m_watch;
    QTemporaryDir m_work;
    QTemporaryDir m_runs{QCoreApplication::applicationDirPath() + QStringLiteral("/bench_process-XXXXXX")};
    // User and system CPU of a process, in clock ticks; -1 when it cannot be read.
    static long cpuTicks(pid_t pid)
    {
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray stat = f.readAll();
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        return fields.size() > 12 ? fields[11].toLong() + fields[12].toLong() : -1;
    }

    QList<QByteArray> m_env, m_offscreenEnv;
    int m_count = 0;
    const char *m_why = "";
};

} // namespace

void benchWholeProcess(int runs)
{
    ProcessBench bench;
    if (!bench.start()) {
        std::printf("whole process: skipped (%s)\n", bench.why());
        return;
    }
    const QString program = bench.prepare(QStringLiteral("program"), QStringLiteral(BENCH_PROGRAM_BIN));
    const QString floor = bench.prepare(QStringLiteral("floor"), QStringLiteral(BENCH_FLOOR_BIN));
    if (program.isEmpty() || floor.isEmpty()) {
        std::printf("whole process: skipped (a child did not show its window)\n");
        return;
    }
    const QString programName = QFileInfo(QStringLiteral(BENCH_PROGRAM_BIN)).fileName();
    const QString floorName = QFileInfo(QStringLiteral(BENCH_FLOOR_BIN)).fileName();
    const int kept = bench.keptPictures();
    // In turn: a later start, the floor, a first start, the floor.
    std::vector<double> cpu, firstCpu, floorCpu, mem, firstMem, floorMem, offMem, offFloorMem;
    int failed = 0;
    for (int i = 0; i < runs; ++i) {
        const ChildFigures p = bench.run(program, programName);
        const ChildFigures f = bench.run(floor, floorName);
        const ChildFigures first = bench.run(program, programName, false, ProcessBench::NewHome);
        const ChildFigures f2 = bench.run(floor, floorName);
        if (!p.ok() || !f.ok() || !first.ok() || !f2.ok()) {
            ++failed;
            continue;
        }
        cpu.push_back(p.cpuMs);
        mem.push_back(p.peakMB);
        firstCpu.push_back(first.cpuMs);
        firstMem.push_back(first.peakMB);
        for (const ChildFigures &floorRun : {f, f2}) {
            floorCpu.push_back(floorRun.cpuMs);
            floorMem.push_back(floorRun.peakMB);
        }
    }
    for (int i = 0; i < std::max(3, runs / 3); ++i) {
        const ChildFigures p = bench.run(program, programName, true);
        const ChildFigures f = bench.run(floor, floorName, true);
        if (p.ok() && f.ok()) {
            offMem.push_back(p.peakMB);
            offFloorMem.push_back(f.peakMB);
        }
    }
    if (cpu.empty()) {
        std::printf("whole process: no run painted its window\n");
        return;
    }
    const double ratio = medianOf(cpu) / medianOf(floorCpu);
    const double firstRatio = medianOf(firstCpu) / medianOf(floorCpu);
    std::printf("whole process, exec to first frame (%zu runs of each start under Xvfb, %zu of the floor)\n",
                cpu.size(), floorCpu.size());
    std::printf("%-34s %9.2f ms  floor %9.2f ms  ratio %5.2f  (target 1.5) %s\n", "  CPU, a later start", medianOf(cpu),
                medianOf(floorCpu), ratio, ratio <= 1.5 ? "ok" : "OVER");
    std::printf("%-34s %9.2f ms  floor %9.2f ms  ratio %5.2f  (target 2.0) %s\n", "  CPU, the first start",
                medianOf(firstCpu), medianOf(floorCpu), firstRatio, firstRatio <= 2.0 ? "ok" : "OVER");
    std::printf("    (the later starts read %d pictures kept by the warm-up start; the first starts have none)\n",
                kept);
    std::printf("%-34s %9.1f MB  floor %9.1f MB  (target under 35 MB) %s\n", "  peak memory", medianOf(mem),
                medianOf(floorMem), medianOf(mem) < 35 ? "ok" : "OVER");
    std::printf("%-34s %9.1f MB\n", "  peak memory, the first start", medianOf(firstMem));
    if (!offMem.empty())
        std::printf("%-34s %9.1f MB  floor %9.1f MB  (%zu runs offscreen, exec to idle)\n", "  peak memory offscreen",
                    medianOf(offMem), medianOf(offFloorMem), offMem.size());
    if (failed)
        std::printf("warning: %d runs did not paint a window in time\n", failed);
}

#else

void benchWholeProcess(int)
{
    std::printf("whole process: skipped (built without the xcb headers)\n");
}

#endif
