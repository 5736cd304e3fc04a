#pragma once
// Runs code in a child process that cannot write a single byte to a file: its file-size limit is
// zero and SIGXFSZ is ignored, so every write to a file fails with EFBIG, as on a full disk. Needs
// no root and no real full disk. Also: a limit that lets part of a write through, and a folder
// that is a small file system of its own, filled to the last byte (root only).
#include "support/child.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <csignal>
#include <functional>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

// What fn returns in a child process, handed back to the parent.
inline QByteArray inChildProcess(const std::function<QByteArray()> &fn)
{
    return inChild([] {}, fn);
}

// What fn returns, run where no file grows past limit bytes: a write that crosses it is cut short
// there and the next one fails with EFBIG, as when the disk fills in the middle of a write.
inline QByteArray withFileSizeLimit(rlim_t limit, const std::function<QByteArray()> &fn)
{
    return inChild(
        [limit] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit r{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &r);
        },
        fn);
}

inline QByteArray withoutFileSpace(const std::function<QByteArray()> &fn)
{
    return withFileSizeLimit(0, fn);
}

// What fn returns, run where folder is a file system of its own of 64 KB, empty at first, seen by
// this child only (a mount namespace of its own); nullopt where no file system can be mounted
// (not root, or no namespaces).
inline std::optional<QByteArray> onOwnFileSystem(const QString &folder, const std::function<QByteArray()> &fn)
{
    const QByteArray out = inChildProcess([&] {
        const QByteArray path = QFile::encodeName(folder);
        const bool mounted = ::unshare(CLONE_NEWNS) == 0
                             && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                             && ::mount("tambrelix-test", path.constData(), "tmpfs", 0, "size=64k") == 0;
        return mounted ? QByteArray(1, '1') + fn() : QByteArray(1, '0');
    });
    if (!out.startsWith('1'))
        return std::nullopt;
    return out.mid(1);
}

// Fills the file system that holds filler to its last byte with that one file.
inline void fillUp(const QString &filler)
{
    QFile f(filler);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    while (f.write(block) > 0) {
    }
    while (f.write("x", 1) > 0) {
    }
}
