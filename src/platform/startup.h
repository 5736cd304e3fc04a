#pragma once
#include <QString>
#include <memory>

class QLockFile;

namespace platform {

// The folder that receives RESSOURCES/: the program's own folder when RESSOURCES can be created
// and written there, otherwise the per-user data folder.
struct ResourceBase
{
    QString folder;
    bool fallback = false;   // the per-user folder is used
    bool firstNotice = false; // the practitioner has not been told yet
};
ResourceBase chooseResourceBase(const QString &programFolder, const QString &userFolder);
void markFallbackNoticed(const ResourceBase &base);

// One running copy per program folder and user. A lock left by a copy that died is taken over;
// when no lock can be made at all, the program runs without one.
class InstanceLock
{
public:
    explicit InstanceLock(const QString &programFolder);
    ~InstanceLock();
    bool acquired() const;
    bool otherCopyRunning() const; // the lock is held by another running copy

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_acquired = false;
    bool m_otherCopy = false;
};

} // namespace platform
