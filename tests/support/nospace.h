#pragma once
// Runs code in a child process that cannot write a single byte to a file: its file-size limit is
// zero and SIGXFSZ is ignored, so every write to a file fails with EFBIG, as on a full disk. Needs
// no root and no real full disk.
#include <QByteArray>
#include <QThreadPool>
#include <QtGlobal>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// What fn returns, handed back from the child.
inline QByteArray withoutFileSpace(const std::function<QByteArray()> &fn)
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
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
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
