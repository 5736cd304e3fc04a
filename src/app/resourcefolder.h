#pragma once
#include "app/appconfig.h"

#include <QString>
#include <array>
#include <optional>

// The resource folder beside the program and the files the program keeps in it: DATA1, DATA2,
// IMAGE, the configuration (CONFIG.CFG) and the link file (INTERNET.DAT). Writes return the
// reason of a failure as text, empty when the file was written.
class ResourceFolder
{
public:
    QString dossierRessources, dossierData, dossierDataAutre, dossierImage;
    QString fichierInternet, fichierConfig;

    // RESSOURCES/ and its three folders under programFolder (made when missing), and the paths.
    void cree_repertoire(const QString &programFolder);

    static bool FichDoss_existe(const QString &Chemin); // a file or a folder
    static bool FileExists(const QString &sFileName);   // a file, not a folder

    // Something is in CONFIG.CFG's place: anything but a regular file there reads as damaged.
    bool hasConfig() const { return FichDoss_existe(fichierConfig); }
    // The settings stored in CONFIG.CFG; nothing when it cannot be read or is damaged.
    std::optional<appconfig::Config> readConfig() const;
    QString writeConfig(const QString &text) const;
    // INTERNET.DAT with the given links, one quoted address a line, written whole.
    QString writeLinks(const std::array<QString, 11> &links) const; // links 1..10
    QString writeLinks(const QStringList &links) const;
    // The addresses of INTERNET.DAT in file order; nothing when it cannot be read or is damaged,
    // and *why then gets the French reason.
    std::optional<QStringList> readLinks(QString *why) const;

    // The message that tells the practitioner a file could not be written.
    static QString writeFailure(const QString &path, const QString &why);
};
