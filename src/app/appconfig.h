#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// Settings of the program that are not the practitioner's.
namespace appconfig {

QString applicationTitle();   // "Tambrelix"
QString applicationVersion(); // from the build
QString siteAddress();        // the program's own web site: first default link and the About box link
QStringList defaultLinks();   // the ten links written to a missing INTERNET.DAT

struct Config
{
    int theme = 0;        // 0..3
    int abbreviation = 0; // 0 or 9
};
// CONFIG.CFG: "theme[,abbreviation]" and CR LF. Nothing when the text is not of that form.
std::optional<Config> parseConfig(const QString &text);

} // namespace appconfig
