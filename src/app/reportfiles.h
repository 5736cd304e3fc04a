#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

// The personality reports written to the resource folder and handed to a text editor. A report
// never replaces a file it did not write: it takes the first free name ("Name (2).txt" when
// "Name.txt" is the practitioner's); a file that holds exactly the report to be written is one of
// its own, left by an earlier run, and is written over. A report handed to an editor goes once the
// editor has had time to read it (at the next report) and at the end, but only while it still
// holds what was written: a report edited and saved from the editor is the practitioner's from
// then on.
class ReportFiles
{
public:
    struct Written
    {
        QString path; // where the report went (or would have gone)
        QString why;  // the reason of a failure, empty when written
    };
    // Writes the report (UTF-8) under the name of path, or the first free variant of it, first
    // removing the earlier reports whose editor has had time to read them.
    Written write(const QString &path, const QString &text, const QDateTime &now);
    // The report at path was handed to an editor at now.
    void handedOver(const QString &path, const QDateTime &now);
    // Deletes the reports handed to an editor that still hold what was written (at the end).
    void removeOldReports();

    struct Report
    {
        QString path;
        QByteArray digest;    // of the bytes written
        QDateTime handedOver; // invalid while not handed to an editor
    };

private:
    bool unchanged(const Report &r) const;
    bool ours(const QString &path) const; // written here and not changed since
    std::vector<Report> m_reports;
};
