#include "platform/startup.h"

#include "records/textfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace platform {

namespace {

bool writableFolder(const QString &folder)
{
    const QString res = folder + QStringLiteral("/RESSOURCES");
    const QFileInfo fi(res);
    if (fi.exists() && !fi.isDir())
        return false;
    if (!fi.exists() && !QDir().mkpath(res))
        return false;
    QTemporaryFile probe(res + QStringLiteral("/.probe-XXXXXX"));
    return probe.open();
}

const char *kNoticeMark = "/RESSOURCES/.dossier-utilisateur";

bool absoluteFolder(const QString &path)
{
    return QDir::isAbsolutePath(path) && !path.startsWith(QLatin1String("//"));
}

// Whether folder (clean) lies inside base, an absolute folder other than the root.
bool inside(const QString &folder, const QString &base)
{
    if (!absoluteFolder(base))
        return false;
    const QString clean = QDir::cleanPath(base);
    return clean != QLatin1String("/") && folder.startsWith(clean + QLatin1Char('/'));
}

} // namespace

QString drawnPicturesFolder(const QString &cacheLocation, const QString &home, const QString &xdgCacheHome)
{
    if (!absoluteFolder(cacheLocation))
        return {};
    const QString folder = QDir::cleanPath(cacheLocation);
    if (!inside(folder, home) && !inside(folder, xdgCacheHome))
        return {};
    return folder + QStringLiteral("/pictures");
}

ResourceBase chooseResourceBase(const QString &programFolder, const QString &userFolder)
{
    ResourceBase base;
    if (writableFolder(programFolder)) {
        base.folder = programFolder;
        return base;
    }
    // The per-user folder is offered only once it is made and takes a file.
    if (userFolder.isEmpty() || !writableFolder(userFolder)) {
        base.folder = programFolder; // what it holds can still be read
        base.nowhere = true;
        return base;
    }
    base.folder = userFolder;
    base.fallback = true;
    base.firstNotice = !QFileInfo::exists(userFolder + QLatin1String(kNoticeMark));
    return base;
}

QString resourceNotice(const ResourceBase &base)
{
    if (base.nowhere)
        return QStringLiteral("Aucun dossier ne peut recevoir vos fichiers : ni le dossier du programme ni votre "
                              "dossier personnel ne sont accessibles en écriture.\n"
                              "Rien ne pourra être enregistré (fiches, adresses web, réglages, descriptions).");
    if (base.fallback && base.firstNotice)
        return QStringLiteral("Le dossier du programme n'est pas accessible en écriture.\n"
                              "Vos fichiers seront rangés dans :\n%1/RESSOURCES")
            .arg(QDir::toNativeSeparators(base.folder));
    return {};
}

void markFallbackNoticed(const ResourceBase &base)
{
    if (!base.fallback)
        return;
    textfile::writeBytes(base.folder + QLatin1String(kNoticeMark), "1");
}

InstanceLock::InstanceLock(const QString &programFolder)
{
    const QByteArray key =
        QCryptographicHash::hash(QDir(programFolder).absolutePath().toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    // In the user's own runtime folder: a lock that another user left (a copy run as root and
    // killed) can never stand in the way.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    m_lock = std::make_unique<QLockFile>(folder + QStringLiteral("/tambrelix-") + QString::fromLatin1(key)
                                         + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0); // never stale by age; the lock of a holder that died is taken over
    m_acquired = m_lock->tryLock(0);
    // Only a live copy named by the lock refuses the start. A lock that names nobody (empty or
    // garbled by a kill while it was written, another program's process) is taken over; one that
    // cannot be (a folder in its place), like a lock that cannot be made (a read-only or full
    // folder), is done without.
    if (!m_acquired && m_lock->error() == QLockFile::LockFailedError && !heldByALiveCopy()
        && m_lock->removeStaleLockFile())
        m_acquired = m_lock->tryLock(0);
    m_otherCopy = !m_acquired && m_lock->error() == QLockFile::LockFailedError && heldByALiveCopy();
}

bool InstanceLock::heldByALiveCopy() const
{
    qint64 pid = 0;
    QString host, app;
    if (!m_lock->getLockInfo(&pid, &host, &app) || pid <= 0)
        return false;
    // The program file a process runs, empty when the process is gone or cannot be looked at;
    // a file replaced since it was started still names the same program.
    const auto programOf = [](const QString &process) {
        QString target = QFileInfo(QStringLiteral("/proc/%1/exe").arg(process)).symLinkTarget();
        if (target.endsWith(QLatin1String(" (deleted)")))
            target.chop(10);
        return target;
    };
    const QString holder = programOf(QString::number(pid));
    return !holder.isEmpty() && holder == programOf(QStringLiteral("self"));
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::acquired() const
{
    return m_acquired;
}

bool InstanceLock::otherCopyRunning() const
{
    return m_otherCopy;
}

} // namespace platform
