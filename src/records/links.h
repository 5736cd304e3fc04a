#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// The link file INTERNET.DAT: one quoted address a line, Windows-1252, CR LF.
namespace records {

struct DecodedLinks
{
    std::optional<QStringList> links; // the addresses in file order
    QString error;                    // French message, set when there are none
};

// Parses the whole content first: every item of the file is an address.
DecodedLinks decodeLinks(const QByteArray &bytes);

// An address as the file holds it: a double quote, which cannot be held between the quotes, in its
// URL form %22, and a control character, which the reader refuses, as a blank.
QString linkAsSaved(QString link);

// The file's text for these addresses, each as linkAsSaved gives it.
QString encodeLinks(const QStringList &links);

// A name beside path that no file holds: path + ".bak", else ".bak2", ".bak3"...
QString freeBackupName(const QString &path);

// The address to open for an entry: http or https only; "www." without a scheme gets "http://".
// Nothing for any other scheme or for a text that is not an address.
std::optional<QUrl> webAddress(const QString &entry);

} // namespace records
