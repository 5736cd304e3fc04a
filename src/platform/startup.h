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

// One running copy per program folder and user. A lock left by a copy that died is taken over.
class InstanceLock
{
public:
    explicit InstanceLock(const QString &programFolder);
    ~InstanceLock();
    bool acquired() const;

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_acquired = false;
};

} // namespace platform
