/*
 * Reads and writes the list of web addresses as quoted text lines, finds a free backup name for a
 * file, and turns an entry into an http or https URL.
 */
#include "records/links.h"

#include "records/cp1252.h"
#include "records/record.h"

#include <QFileInfo>

namespace records {

DecodedLinks decodeLinks(const QByteArray &bytes)
{
    const auto failure = [](const QString &why) {
        return DecodedLinks{std::nullopt,
                            QStringLiteral("La liste des adresses web ne peut pas être lue : %1.").arg(why)};
    };
    if (looksBinary(bytes))
        return failure(QStringLiteral("ce n'est pas un fichier texte"));
    QStringList items;
    if (const QString fault = splitItems(cp1252::decode(bytes), items); !fault.isEmpty())
        return failure(fault);
    return DecodedLinks{items, {}};
}

QString linkAsSaved(QString link)
{
    // A quote inside a link would end its item early in the saved text, so it is written as %22.
    return controlsAsBlanks(link.replace(u'"', QStringLiteral("%22")));
}

QString encodeLinks(const QStringList &links)
{
    QString text;
    for (const QString &link : links)
        text += u'"' + linkAsSaved(link) + QStringLiteral("\"\r\n");
    return text;
}

QString freeBackupName(const QString &path)
{
    for (int n = 1;; ++n) {
        const QString name = path + QStringLiteral(".bak") + (n == 1 ? QString() : QString::number(n));
        // exists() is false for a symbolic link whose target is gone, so links are tested apart.
        // The endings tried are .bak, .bak2, .bak3 and so on.
        const QFileInfo fi(name);
        if (!fi.exists() && !fi.isSymLink())
            return name;
    }
}

std::optional<QUrl> webAddress(const QString &entry)
{
    QString text = entry.trimmed();
    // Without a scheme the entry would fail the test below, so http is put in front.
    if (text.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        text.prepend(QStringLiteral("http://"));
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace records
