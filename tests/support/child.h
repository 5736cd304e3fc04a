#pragma once
// Runs code in a forked child process and hands back what it returns: whatever the code does to
// the process (limits, signals, a wait that never ends), the test itself goes on.
#include <QByteArray>
#include <QThreadPool>
#include <QtGlobal>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

// What fn returns in a child prepared by setUp; empty when the child ended before it returned.
inline QByteArray inChild(const std::function<void()> &setUp, const std::function<QByteArray()> &fn)
{
    // The child has none of the parent's threads: Qt's pool, which drawing uses, must not count on
    // them there.
    QThreadPool::globalInstance()->waitForDone();
    int fds[2];
    if (::pipe(fds) != 0)
        qFatal("pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        setUp();
        const QByteArray out = fn();
        for (qsizetype at = 0; at < out.size();) {
            const auto n = ::write(fds[1], out.constData() + at, size_t(out.size() - at));
            if (n <= 0)
                break;
            at += n;
        }
        ::_exit(0); // nothing of the parent's (its temporary folders) is cleaned up here
    }
    ::close(fds[1]);
    QByteArray in;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        in.append(buf, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return in;
}

// A set-up for inChild that ends the child once it has run for seconds or holds more than
// megabytes of memory: code that waits for ever or reads without end fails its test instead of
// stopping the suite or the machine.
inline std::function<void()> endedWhenStuck(int seconds = 30, long megabytes = 2048)
{
    return [seconds, megabytes] {
        std::thread([seconds, megabytes] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
            const long page = ::sysconf(_SC_PAGESIZE);
            while (std::chrono::steady_clock::now() < end) {
                long size = 0, resident = 0;
                std::ifstream("/proc/self/statm") >> size >> resident;
                if (resident * page > megabytes * 1024 * 1024)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            ::_exit(125);
        }).detach();
    };
}
