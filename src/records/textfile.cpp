#include "records/textfile.h"

#include "records/cp1252.h"

#include <QFile>
#include <QSaveFile>

namespace textfile {

namespace {
// Qt's text for the file's last error; never empty, so that a failure is never read as success.
QString reason(const QFileDevice &f)
{
    const QString why = f.errorString();
    return why.isEmpty() ? QStringLiteral("erreur inconnue") : why;
}
} // namespace

QString writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return reason(f);
    if (f.write(bytes) != bytes.size()) {
        const QString why = reason(f);
        f.cancelWriting();
        return why;
    }
    if (!f.commit())
        return reason(f);
    return {};
}

QString readAll(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = reason(f);
        return {};
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFile::NoError) {
        if (error)
            *error = reason(f);
        return {};
    }
    if (error)
        error->clear();
    return cp1252::decode(bytes);
}

QString writeAll(const QString &path, const QString &text)
{
    return writeBytes(path, cp1252::encode(text));
}

QString writeAllUtf8(const QString &path, const QString &text)
{
    return writeBytes(path, text.toUtf8());
}

} // namespace textfile
