#include "app/appconfig.h"

#include <QRegularExpression>

namespace appconfig {

QString applicationTitle()
{
    return QStringLiteral("Tambrelix");
}

QString applicationVersion()
{
    return QStringLiteral(TAMBRELIX_VERSION);
}

QString siteAddress()
{
    return QStringLiteral("https://www.tambrelix.fr");
}

QStringList defaultLinks()
{
    return {siteAddress(),
            QStringLiteral("www.herodote.net"),
            QStringLiteral("https://fr.wikipedia.org/wiki/Histoire_de_France"),
            QStringLiteral("www.histoire-pour-tous.fr"),
            QStringLiteral("https://gallica.bnf.fr/accueil/fr/content/accueil-fr"),
            QStringLiteral("www.retronews.fr"),
            QStringLiteral("https://www.larousse.fr/encyclopedie/personnalites"),
            QStringLiteral("www.universalis.fr"),
            QStringLiteral("https://www.lhistoire.fr/portraits"),
            QStringLiteral("www.chateauversailles.fr")};
}

std::optional<Config> parseConfig(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?(?:\\r?\\n.*)?$"),
                                       QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    Config c;
    bool ok = false;
    c.theme = m.captured(1).toInt(&ok);
    if (!ok || c.theme < 0 || c.theme > 3)
        return std::nullopt;
    if (m.capturedLength(2) > 0) {
        c.abbreviation = m.captured(2).toInt(&ok);
        if (!ok || (c.abbreviation != 0 && c.abbreviation != 9))
            return std::nullopt;
    }
    return c;
}

} // namespace appconfig
