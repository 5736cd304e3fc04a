#pragma once
#include <QDateTime>
#include <QString>
#include <vector>

// The personality reports written to the resource folder and handed to a text editor. A report
// stays while its editor may still be reading it; older ones go at the next report and at the end.
class ReportFiles
{
public:
    // Writes the report (UTF-8) at path, first removing the earlier reports whose editor has had
    // time to read them (not the one rewritten). Returns the reason of a failure, empty on success.
    QString write(const QString &path, const QString &text, const QDateTime &now);
    // The report at path was handed to an editor at now.
    void handedOver(const QString &path, const QDateTime &now);
    // Deletes every report handed to an editor (when the program ends).
    void removeOldReports();

    struct ShownReport
    {
        QString path;
        QDateTime handedOver;
    };
    const std::vector<ShownReport> &shown() const { return m_shown; }

private:
    std::vector<ShownReport> m_shown; // handed to an editor, not yet removed
};
