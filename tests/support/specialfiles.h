#pragma once
// Special files for the tests that check they are never opened as pictures or records: a FIFO
// whose opening is seen, a listening socket, a link to a device.
#include <QString>

#include <atomic>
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
        const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK); // lets a waiting writer go
        m_writer.join();
        if (fd >= 0)
            ::close(fd);
    }
    bool made() const { return m_made; }
    bool openedByAReader() const { return m_opened; }

private:
    QByteArray m_path;
    bool m_made = false;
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
