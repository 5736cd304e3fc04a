#pragma once
#include <QString>
#include <memory>

class QLockFile;

namespace platform {

// The folder that receives RESSOURCES/: the program's own folder when RESSOURCES can be created
// and written there, otherwise the per-user data folder when it can; when neither can, the
// program's folder, to read what it holds.
struct ResourceBase
{
    QString folder;
    bool fallback = false;    // the per-user folder is used
    bool firstNotice = false; // the practitioner has not been told yet
    bool nowhere = false;     // neither folder can receive files: nothing can be saved
};
ResourceBase chooseResourceBase(const QString &programFolder, const QString &userFolder);
// What the practitioner is told at start about the folder chosen, empty when nothing is to be said.
QString resourceNotice(const ResourceBase &base);
void markFallbackNoticed(const ResourceBase &base);

// The folder that keeps drawn pictures between runs, in Qt's cache location: only when that is an
// absolute folder under the home, or under XDG_CACHE_HOME when that is an absolute folder (the
// values of the two variables); empty, nothing kept, otherwise. With neither variable set, Qt
// gives a location at the root of the file system.
QString drawnPicturesFolder(const QString &cacheLocation, const QString &home, const QString &xdgCacheHome);

// One running copy per program folder and user. Only a lock that names a live copy of this
// program stops the start; any other lock is taken over, and when no lock can be made at all, the
// program runs without one.
class InstanceLock
{
public:
    explicit InstanceLock(const QString &programFolder);
    ~InstanceLock();
    bool acquired() const;
    bool otherCopyRunning() const; // the lock is held by another running copy

private:
    bool heldByALiveCopy() const; // the lock names a running process of this program
    std::unique_ptr<QLockFile> m_lock;
    bool m_acquired = false;
    bool m_otherCopy = false;
};

} // namespace platform
