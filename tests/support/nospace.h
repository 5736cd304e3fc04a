#pragma once
// Runs code in a child process that cannot write a single byte to a file: its file-size limit is
// zero and SIGXFSZ is ignored, so every write to a file fails with EFBIG, as on a full disk. Needs
// no root and no real full disk.
#include "support/child.h"

#include <csignal>
#include <sys/resource.h>

// What fn returns, handed back from the child.
inline QByteArray withoutFileSpace(const std::function<QByteArray()> &fn)
{
    return inChild(
        [] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit none{0, 0};
            ::setrlimit(RLIMIT_FSIZE, &none);
        },
        fn);
}
