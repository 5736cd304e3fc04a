#include "records/textfile.h"

#include "records/cp1252.h"
#include "records/photo.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <locale.h>

namespace textfile {

namespace {

// The French text of the system's reason that Qt gives as text, empty for another reason.
QString systemReason(const QString &text)
{
    struct Reason
    {
        int err;
        const char *french;
    };
    static const Reason reasons[] = {
        {ENOSPC, "plus de place sur le disque"},
        {EROFS, "système de fichiers en lecture seule"},
        {EACCES, "permission refusée"},
        {ENAMETOOLONG, "nom de fichier trop long"},
        {ENOTDIR, "un élément du chemin n'est pas un dossier"},
        {ENOENT, "fichier ou dossier introuvable"},
        {EISDIR, "c'est un dossier"},
        {EFBIG, "fichier trop volumineux"},
        {EDQUOT, "quota de disque dépassé"},
    };
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
    for (const Reason &r : reasons) {
        // Qt words a few reasons itself (translated or not); the others are the system's text,
        // in the C locale or the current one.
        const QString c = cLocale ? QString::fromLocal8Bit(::strerror_l(r.err, cLocale)) : QString();
        const QString current = QString::fromLocal8Bit(::strerror(r.err)).trimmed();
        const QString translated = QCoreApplication::translate("QIODevice", c.toUtf8().constData());
        if (text == c || text == current || text == translated)
            return QString::fromUtf8(r.french);
    }
    return {};
}

// The French reason of the file's last error; never empty, so that a failure is never read as
// success.
QString reason(const QFileDevice &f)
{
    return frenchReason(f.errorString());
}

QString reason(int err)
{
    return frenchReason(QString::fromLocal8Bit(::strerror(err)));
}

} // namespace

QString writeBytes(const QString &path, const QByteArray &bytes)
{
    // A link, dangling or not, would take the file somewhere else: the save is refused.
    if (QFileInfo(path).isSymLink())
        return QStringLiteral("c'est un lien symbolique");
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return reason(f);
    // A write cut short (the disk filled in its middle) leaves no error: the rest is written
    // again, and the write that writes nothing keeps the system's reason.
    qint64 at = 0;
    for (qint64 n = 0; at < bytes.size() && (n = f.write(bytes.constData() + at, bytes.size() - at)) > 0;)
        at += n;
    // Nothing should remain in a buffer, but it is flushed and the size the file really has is
    // checked before the commit replaces the old file, since a failed flush inside commit() goes
    // unreported.
    const bool written = at == bytes.size() && f.flush() && f.error() == QFileDevice::NoError;
    if (!written || f.size() != bytes.size()) {
        const QString why = written ? QStringLiteral("le fichier n'a pas reçu toutes ses données") : reason(f);
        f.cancelWriting();
        return why;
    }
    if (!f.commit() || f.error() != QFileDevice::NoError)
        return reason(f);
    return {};
}

QByteArray readBytes(const QString &path, QString &error)
{
    // A FIFO would wait for a writer and a device could read without end: only a regular file is
    // opened, so that nothing else can stop the program.
    if (const QFileInfo info(path); info.exists() && !records::isRegularFile(path)) {
        error = info.isDir() ? QStringLiteral("c'est un dossier") : QStringLiteral("ce n'est pas un fichier ordinaire");
        return {};
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = reason(f);
        return {};
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFile::NoError) {
        error = reason(f);
        return {};
    }
    error.clear();
    return bytes;
}

QString readAll(const QString &path, QString *error)
{
    QString why;
    const QByteArray bytes = readBytes(path, why);
    if (error)
        *error = why;
    return why.isEmpty() ? cp1252::decode(bytes) : QString();
}

QString moveFile(const QString &from, const QString &to, MoveBy by)
{
    const QFileInfo target(to);
    if (target.exists() || target.isSymLink())
        return frenchReason(QStringLiteral("Destination file exists"));
    if (by == MoveBy::Rename) {
        // The system's rename itself, never QFile::rename(), whose copy between two file systems
        // removes the source even when the copy was cut short; and one that never replaces a file
        // that came to the target meanwhile (plain rename() where the file system has no such one).
        const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
        int done = ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
        if (done != 0 && errno == EINVAL)
            done = ::rename(source.constData(), target.constData());
        if (done == 0)
            return {};
        if (errno != EXDEV)
            return reason(errno);
    }
    QString why;
    const QByteArray bytes = readBytes(from, why);
    if (!why.isEmpty())
        return why;
    if (why = writeBytes(to, bytes); !why.isEmpty())
        return why;
    QString unread;
    QFile source(from);
    if (readBytes(to, unread) != bytes || !unread.isEmpty())
        why = QStringLiteral("la copie n'est pas identique à l'original");
    else if (!source.remove())
        why = reason(source);
    if (!why.isEmpty())
        QFile::remove(to);
    return why;
}

QString writeAll(const QString &path, const QString &text)
{
    return writeBytes(path, cp1252::encode(text));
}

QString frenchReason(const QString &why)
{
    const QString text = why.trimmed();
    if (text.isEmpty())
        return QStringLiteral("erreur inconnue");
    if (const QString french = systemReason(text); !french.isEmpty())
        return french;
    // One of Qt's own file errors, in its English wording: %1 and %2 are a file or a reason.
    static const std::pair<const char *, const char *> qtErrors[] = {
        {"Cannot open destination file: %1", "le fichier de destination ne peut pas être ouvert : %1"},
        {"Cannot open %1 for input", "%1 ne peut pas être ouvert en lecture"},
        {"Cannot open for output: %1", "l'ouverture en écriture est impossible : %1"},
        {"Cannot create %1 for output: %2", "%1 ne peut pas être créé : %2"},
        {"Failure to write block: %1", "un bloc ne peut pas être écrit : %1"},
        {"Destination file exists", "le fichier de destination existe déjà"},
        {"Destination file is the same file.", "le fichier de destination est le fichier d'origine"},
        {"Cannot remove source file", "le fichier d'origine ne peut pas être supprimé"},
        {"Existing file %1 is not writable", "le fichier %1 n'est pas accessible en écriture"},
        {"Filename refers to a directory", "c'est un dossier"},
        {"Unknown error", "erreur inconnue"},
    };
    for (const auto &[english, french] : qtErrors) {
        QString pattern = QRegularExpression::escape(QLatin1String(english));
        pattern.replace(QStringLiteral("\\%1"), QStringLiteral("(.*)"))
            .replace(QStringLiteral("\\%2"), QStringLiteral("(.*)"));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$")).match(text);
        if (!m.hasMatch())
            continue;
        QStringList parts;
        for (int i = 1; i <= m.lastCapturedIndex(); ++i) {
            const QString reason = systemReason(m.captured(i));
            parts << (reason.isEmpty() ? m.captured(i) : reason);
        }
        const QString out = QString::fromUtf8(french);
        // all at once: a file name may hold a "%1" of its own
        return parts.size() == 2 ? out.arg(parts[0], parts[1]) : parts.size() == 1 ? out.arg(parts[0]) : out;
    }
    // Qt's error already translated, around a reason that is not: the reason after the last colon.
    if (const int colon = text.lastIndexOf(QLatin1Char(':')); colon > 0)
        if (const QString reason = systemReason(text.mid(colon + 1).trimmed()); !reason.isEmpty())
            return text.left(colon).trimmed() + QStringLiteral(" : ") + reason;
    return text;
}

} // namespace textfile
