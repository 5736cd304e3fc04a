#include "app/reportfiles.h"

#include "records/textfile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// An editor started on a report is given this long to read it before an older report goes.
constexpr qint64 ReportReadGraceSeconds = 30;

bool samePath(const QString &a, const QString &b)
{
    return QFileInfo(a) == QFileInfo(b);
}

} // namespace

QString ReportFiles::write(const QString &path, const QString &text, const QDateTime &now)
{
    std::vector<ShownReport> kept;
    for (const ShownReport &r : m_shown) {
        const bool read = !now.isValid() || !r.handedOver.isValid()
                          || r.handedOver.secsTo(now) >= ReportReadGraceSeconds || r.handedOver > now;
        if (samePath(r.path, path) || !read || (!QFile::remove(r.path) && QFileInfo::exists(r.path)))
            kept.push_back(r);
    }
    m_shown = std::move(kept);

    const QString why = textfile::writeAllUtf8(path, text);
    if (why.isEmpty())
        std::erase_if(m_shown, [&path](const ShownReport &r) { return samePath(r.path, path); }); // its new life starts
    return why;
}

void ReportFiles::handedOver(const QString &path, const QDateTime &now)
{
    m_shown.push_back({path, now});
}

void ReportFiles::removeOldReports()
{
    for (const ShownReport &r : m_shown)
        QFile::remove(r.path);
    m_shown.clear();
}
