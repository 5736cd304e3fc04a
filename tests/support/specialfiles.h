#pragma once
// Special files for the tests that check they are never opened as pictures or records: a FIFO
// whose opening is seen, a listening socket, a link to a device.
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// A FIFO at path, with a writer that waits for a reader. A reader that opens it is seen, and gets
// the end of file at once instead of waiting for ever.
class WatchedFifo
{
public:
    explicit WatchedFifo(const QString &path)
        : m_path(path.toLocal8Bit())
    {
        m_made = ::mkfifo(m_path.constData(), 0644) == 0;
        // held to reach the FIFO itself at the end, even once another file took its name
        m_self = m_made ? ::open(m_path.constData(), O_PATH) : -1;
        if (m_made)
            m_writer = std::thread([this] {
                const int fd = ::open(m_path.constData(), O_WRONLY); // returns once a reader opened it
                if (!m_closing)
                    m_opened = true;
                if (fd >= 0)
                    ::close(fd);
            });
    }
    ~WatchedFifo()
    {
        if (!m_made)
            return;
        m_closing = true;
        const QByteArray self = m_self >= 0 ? "/proc/self/fd/" + QByteArray::number(m_self) : m_path;
        const int fd = ::open(self.constData(), O_RDONLY | O_NONBLOCK); // lets a waiting writer go
        m_writer.join();
        if (fd >= 0)
            ::close(fd);
        if (m_self >= 0)
            ::close(m_self);
    }
    bool made() const { return m_made; }
    bool openedByAReader() const { return m_opened; }

private:
    QByteArray m_path;
    bool m_made = false;
    int m_self = -1;
    std::atomic<bool> m_closing{false}, m_opened{false};
    std::thread m_writer;
};

// A listening local socket at path, closed with the object.
class BoundSocket
{
public:
    explicit BoundSocket(const QString &path)
    {
        const QByteArray p = path.toLocal8Bit();
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        if (size_t(p.size()) >= sizeof addr.sun_path)
            return;
        std::copy(p.begin(), p.end(), addr.sun_path);
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        m_made =
            m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0 && ::listen(m_fd, 1) == 0;
    }
    ~BoundSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool made() const { return m_made; }

private:
    int m_fd = -1;
    bool m_made = false;
};

// One special file at path, by the name its table rows give it: "FIFO" (watched), "link to
// /dev/zero" (a device that reads without end) or "folder".
class SpecialFile
{
public:
    SpecialFile(const QString &kind, const QString &path)
        : m_kind(kind)
        , m_path(path)
    {
        if (kind == QLatin1String("FIFO")) {
            m_fifo = std::make_unique<WatchedFifo>(path);
            m_made = m_fifo->made();
        } else if (kind == QLatin1String("link to /dev/zero")) {
            m_made = ::symlink("/dev/zero", path.toLocal8Bit().constData()) == 0;
        } else {
            m_made = QDir().mkpath(path);
        }
    }
    bool made() const { return m_made; }
    bool openedByAReader() const { return m_fifo && m_fifo->openedByAReader(); }
    // The same kind of file is still at path.
    bool stillThere() const
    {
        const QFileInfo f(m_path);
        if (m_fifo)
            return f.exists() && !f.isFile() && !f.isDir() && !f.isSymLink();
        if (f.isSymLink())
            return f.symLinkTarget() == QLatin1String("/dev/zero");
        return m_kind == QLatin1String("folder") && f.isDir();
    }

private:
    QString m_kind, m_path;
    std::unique_ptr<WatchedFifo> m_fifo;
    bool m_made = false;
};
