#include "app/reportfiles.h"

#include "records/textfile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

// An editor started on a report is given this long to read it before an older report goes.
constexpr qint64 ReportReadGraceSeconds = 30;

bool samePath(const QString &a, const QString &b)
{
    return QFileInfo(a) == QFileInfo(b);
}

QByteArray digestOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

// "Name.txt", then "Name (2).txt", "Name (3).txt"...
QString variant(const QString &path, int n)
{
    if (n < 2)
        return path;
    const QFileInfo fi(path);
    const QString suffix = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    const QString base = path.left(path.size() - suffix.size());
    return base + QStringLiteral(" (%1)").arg(n) + suffix;
}

} // namespace

bool ReportFiles::unchanged(const Report &r) const
{
    const QByteArray d = digestOf(r.path);
    return !d.isEmpty() && d == r.digest;
}

bool ReportFiles::ours(const QString &path) const
{
    for (const Report &r : m_reports)
        if (samePath(r.path, path))
            return unchanged(r);
    return false;
}

ReportFiles::Written ReportFiles::write(const QString &path, const QString &text, const QDateTime &now)
{
    // Earlier reports whose editor has had time to read them go, if still as written; one that
    // changed is the practitioner's and is forgotten.
    std::vector<Report> kept;
    for (const Report &r : m_reports) {
        const bool handed = r.handedOver.isValid();
        const bool read =
            handed && (!now.isValid() || r.handedOver.secsTo(now) >= ReportReadGraceSeconds || r.handedOver > now);
        if (!QFileInfo(r.path).isFile() || !unchanged(r))
            continue;
        if (read && QFile::remove(r.path))
            continue;
        kept.push_back(r);
    }
    m_reports = std::move(kept);

    // The first name that no file holds, or that holds a report of ours as it was written, or
    // exactly this report (left by a run that could not remove it). A symbolic link, dangling or
    // not, holds its name.
    const QByteArray bytes = text.toUtf8();
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    QString target = path;
    for (int n = 1;; ++n) {
        target = variant(path, n);
        const QFileInfo fi(target);
        if (fi.isSymLink())
            continue;
        if (!(fi.exists() && fi.isFile()) || ours(target) || (fi.size() == bytes.size() && digestOf(target) == digest))
            break;
    }

    const QString why = textfile::writeBytes(target, bytes);
    std::erase_if(m_reports, [&target](const Report &r) { return samePath(r.path, target); });
    if (why.isEmpty())
        m_reports.push_back({target, digestOf(target), {}}); // its new life starts
    return {target, why};
}

void ReportFiles::handedOver(const QString &path, const QDateTime &now)
{
    for (Report &r : m_reports)
        if (samePath(r.path, path))
            r.handedOver = now;
}

void ReportFiles::removeOldReports()
{
    for (const Report &r : m_reports)
        if (r.handedOver.isValid() && unchanged(r))
            QFile::remove(r.path);
    m_reports.clear();
}
