/*
 * Lays out the resource folder and reads and writes the settings and link files kept in it.
 * cree_repertoire has to run before the non-static members, which work on the paths it fills.
 * Failures are handed back as text or as an empty optional, so the caller decides what the
 * practitioner is told.
 */
#include "app/resourcefolder.h"

#include "records/cp1252.h"
#include "records/links.h"
#include "records/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void ResourceFolder::cree_repertoire(const QString &programFolder)
{
    const QString base = programFolder + QStringLiteral("/RESSOURCES/");
    dossierRessources = base;
    if (!FichDoss_existe(base))
        QDir().mkpath(base);
    for (const char *sub : {"DATA1", "DATA2", "IMAGE"}) {
        const QString path = base + QLatin1String(sub);
        if (!FichDoss_existe(path))
            QDir().mkpath(path);
    }
    dossierImage = base + QStringLiteral("IMAGE/");
    dossierData = base + QStringLiteral("DATA1/");
    dossierDataAutre = base + QStringLiteral("DATA2/");
    fichierConfig = base + QStringLiteral("CONFIG.CFG");
    fichierInternet = base + QStringLiteral("INTERNET.DAT");
}

bool ResourceFolder::FichDoss_existe(const QString &Chemin)
{
    // The final slash goes so that a regular file sitting in a folder's place counts as existing
    // too: "X/IMAGE/" is tested as "X/IMAGE". The root "/" is kept whole.
    QString p = Chemin;
    if (p.endsWith(QLatin1Char('/')) && p.size() > 1)
        p.chop(1);
    return QFileInfo::exists(p);
}

bool ResourceFolder::FileExists(const QString &sFileName)
{
    const QFileInfo fi(sFileName);
    return fi.exists() && !fi.isDir();
}

std::optional<appconfig::Config> ResourceFolder::readConfig() const
{
    QString error;
    const QString text = textfile::readAll(fichierConfig, &error);
    // The error text decides, not the content: an empty file that was read goes on to parseConfig.
    if (!error.isEmpty())
        return std::nullopt;
    return appconfig::parseConfig(text);
}

QString ResourceFolder::writeConfig(const QString &text) const
{
    // A file that already holds these bytes is left as it is: a start that changes no setting
    // writes nothing and waits for no disk.
    const QByteArray bytes = cp1252::encode(text);
    // The size is compared first, so a file of another length is not read at all. A symbolic link,
    // or a file that cannot be opened, goes on to the write, which gives the reason of a failure.
    if (const QFileInfo info(fichierConfig); info.isFile() && !info.isSymLink() && info.size() == bytes.size()) {
        QFile f(fichierConfig);
        if (f.open(QIODevice::ReadOnly) && f.readAll() == bytes)
            return {};
    }
    return textfile::writeBytes(fichierConfig, bytes);
}

QString ResourceFolder::writeLinks(const std::array<QString, 11> &links) const
{
    // Slot 0 is not a link: links[1] becomes the first of ten entries.
    return writeLinks(QStringList(links.begin() + 1, links.end()));
}

QString ResourceFolder::writeLinks(const QStringList &links) const
{
    return textfile::writeAll(fichierInternet, records::encodeLinks(links));
}

std::optional<QStringList> ResourceFolder::readLinks(QString *why) const
{
    QString error;
    const QByteArray bytes = textfile::readBytes(fichierInternet, error);
    // why must not be null: it is assigned on success as well as on failure.
    if (!error.isEmpty()) {
        *why = QStringLiteral("La liste des adresses web ne peut pas être lue : %1.").arg(error);
        return std::nullopt;
    }
    const records::DecodedLinks d = records::decodeLinks(bytes);
    *why = d.error;
    return d.links;
}

QString ResourceFolder::writeFailure(const QString &path, const QString &why)
{
    return QStringLiteral("Le fichier n'a pas pu être écrit :\r\n%1\r\n(%2)").arg(QDir::toNativeSeparators(path), why);
}
