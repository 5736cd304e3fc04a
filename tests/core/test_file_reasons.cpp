// The reasons of file errors are shown in French, whichever way the toolkit words them.
#include "records/textfile.h"

#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>

namespace {

// The system's text for err in the C locale, as the toolkit passes it on.
QString systemText(int err)
{
    // The C locale gives the same English wording whatever language the machine runs in.
    const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
    // Copied into a QString before the locale is freed, since the returned pointer may not outlive
    // it.
    const QString text = QString::fromLocal8Bit(::strerror_l(err, c));
    ::freelocale(c);
    return text;
}

// True only when the file opened and every byte was taken. The file is closed, and its buffer
// flushed, when f goes out of scope.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestFileReasons : public QObject
{
    Q_OBJECT
private slots:
    void systemReasons_data()
    {
        QTest::addColumn<int>("err");
        QTest::addColumn<QString>("french");
        QTest::newRow("no space left") << ENOSPC << "plus de place sur le disque";
        QTest::newRow("read-only file system") << EROFS << "système de fichiers en lecture seule";
        QTest::newRow("permission denied") << EACCES << "permission refusée";
        QTest::newRow("file name too long") << ENAMETOOLONG << "nom de fichier trop long";
        QTest::newRow("not a folder") << ENOTDIR << "un élément du chemin n'est pas un dossier";
        QTest::newRow("no such file") << ENOENT << "fichier ou dossier introuvable";
        QTest::newRow("is a folder") << EISDIR << "c'est un dossier";
        QTest::newRow("file too large") << EFBIG << "fichier trop volumineux";
        QTest::newRow("quota exceeded") << EDQUOT << "quota de disque dépassé";
    }
    void systemReasons()
    {
        QFETCH(int, err);
        QFETCH(QString, french);
        const QString text = systemText(err);
        QCOMPARE(textfile::frenchReason(text), french);
        // Blanks and line ends around the reason must not prevent the match.
        QCOMPARE(textfile::frenchReason(QStringLiteral(" ") + text + QStringLiteral("\n")), french);
        // within one of the toolkit's own file errors
        QCOMPARE(textfile::frenchReason(QStringLiteral("Cannot open destination file: ") + text),
                 QStringLiteral("le fichier de destination ne peut pas être ouvert : ") + french);
        // The %1 belongs to the path and has to come through as it is; putting the reason in with
        // a later arg() call would fill it by mistake.
        QCOMPARE(textfile::frenchReason(QStringLiteral("Cannot create /a/%1.txt for output: ") + text),
                 QStringLiteral("/a/%1.txt ne peut pas être créé : ") + french);
    }

    // Any other reason is the system's own text; one the toolkit gives none of is never empty.
    void otherReasons()
    {
        // EIO is not among the rows above and has no French wording, so the text comes back
        // unchanged.
        QCOMPARE(textfile::frenchReason(systemText(EIO)), systemText(EIO));
        // The two halves are handled apart: the known prefix is translated even though the reason
        // is not.
        QCOMPARE(textfile::frenchReason(QStringLiteral("Cannot open destination file: ") + systemText(EIO)),
                 QStringLiteral("le fichier de destination ne peut pas être ouvert : ") + systemText(EIO));
        // An empty reason and the placeholder below both end in the same French phrase.
        QCOMPARE(textfile::frenchReason(QString()), QStringLiteral("erreur inconnue"));
        QCOMPARE(textfile::frenchReason(QStringLiteral("Unknown error")), QStringLiteral("erreur inconnue"));
    }

    // The texts the toolkit really gives for files.
    void toolkitReasons()
    {
        QTemporaryDir dir;
        QFile missing(dir.filePath(QStringLiteral("absent.txt")));
        QVERIFY(!missing.open(QIODevice::ReadOnly));
        // errorString is read after the failed open, which is what sets it.
        QCOMPARE(textfile::frenchReason(missing.errorString()), QStringLiteral("fichier ou dossier introuvable"));

        QVERIFY(writeBytes(dir.filePath(QStringLiteral("plain")), "x"));
        // plain is an ordinary file, so a path that goes through it as if it were a folder fails
        // as in the ENOTDIR row.
        QSaveFile under(dir.filePath(QStringLiteral("plain/a.txt")));
        QVERIFY(!under.open(QIODevice::WriteOnly));
        QCOMPARE(textfile::frenchReason(under.errorString()),
                 QStringLiteral("un élément du chemin n'est pas un dossier"));

        // The target is the temporary folder itself; the French text must equal that of the EISDIR
        // row, however Qt words this refusal.
        QSaveFile folder(dir.path());
        QVERIFY(!folder.open(QIODevice::WriteOnly));
        QCOMPARE(textfile::frenchReason(folder.errorString()), QStringLiteral("c'est un dossier"));
    }

    // The write routine gives its reasons in French.
    void writeReasons()
    {
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("plain")), "x"));
        // writeAll returns the reason itself, already in French; readAll below hands it out
        // through its second argument.
        QCOMPARE(textfile::writeAll(dir.filePath(QStringLiteral("plain/a.txt")), QStringLiteral("a")),
                 QStringLiteral("un élément du chemin n'est pas un dossier"));
        QCOMPARE(textfile::writeAll(dir.path(), QStringLiteral("a")), QStringLiteral("c'est un dossier"));
        QString why;
        textfile::readAll(dir.filePath(QStringLiteral("absent.txt")), &why);
        QCOMPARE(why, QStringLiteral("fichier ou dossier introuvable"));
    }
};

QTEST_GUILESS_MAIN(TestFileReasons)
#include "test_file_reasons.moc"
