#include "records/textfile.h"

#include "records/cp1252.h"

#include <QFile>
#include <QSaveFile>

namespace textfile {

namespace {
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
} // namespace

QString readAll(const QString &path, bool *ok)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    const QByteArray bytes = f.readAll();
    if (ok)
        *ok = f.error() == QFile::NoError;
    return cp1252::decode(bytes);
}

bool writeAll(const QString &path, const QString &text)
{
    return writeBytes(path, cp1252::encode(text));
}

bool writeAllUtf8(const QString &path, const QString &text)
{
    return writeBytes(path, text.toUtf8());
}

} // namespace textfile
