/*
 * Supplies the program's fixed texts and default links, and reads the settings text into a Config.
 * The parser moves an index over the text: skipBlanks and skipDigits return where their run ends,
 * and a digit run that ends where it began means no number. A refused value gives no Config at
 * all, not a partly filled one.
 */
#include "app/appconfig.h"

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

namespace {

// Line ends count as blanks, so skipBlanks can cross them; endsLine therefore searches the skipped
// run for a line feed.
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\v' || u == '\f' || u == '\r';
}

// ASCII digits only, whereas QChar::isDigit also accepts those of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

qsizetype skipBlanks(QStringView t, qsizetype i)
{
    while (i < t.size() && isBlank(t[i]))
        ++i;
    return i;
}

qsizetype skipDigits(QStringView t, qsizetype i)
{
    while (i < t.size() && isDigit(t[i]))
        ++i;
    return i;
}

// What may follow the numbers: blanks to the end, or blanks holding a line end and then anything.
bool endsLine(QStringView t, qsizetype i)
{
    const qsizetype next = skipBlanks(t, i);
    return next == t.size() || t.sliced(i, next - i).contains(QLatin1Char('\n'));
}

} // namespace

std::optional<Config> parseConfig(const QString &text)
{
    const QStringView t(text);
    const qsizetype themeStart = skipBlanks(t, 0);
    const qsizetype themeEnd = skipDigits(t, themeStart);
    if (themeEnd == themeStart)
        return std::nullopt;
    // The second number, when a comma follows the first and the line ends after it.
    QStringView second;
    if (const qsizetype comma = skipBlanks(t, themeEnd); comma < t.size() && t[comma] == QLatin1Char(',')) {
        const qsizetype start = skipBlanks(t, comma + 1);
        const qsizetype end = skipDigits(t, start);
        if (end > start && endsLine(t, end))
            second = t.sliced(start, end - start);
    }
    // Without a second number the first must end its line: "2" passes, "2 9" and "2,x" do not.
    if (second.isEmpty() && !endsLine(t, themeEnd))
        return std::nullopt;
    Config c;
    bool ok = false;
    // The slice holds only digits, so toInt fails only when the number overflows an int.
    c.theme = t.sliced(themeStart, themeEnd - themeStart).toInt(&ok);
    if (!ok || c.theme < 0 || c.theme > 3)
        return std::nullopt;
    // Without a second number the abbreviation keeps its default 0.
    if (!second.isEmpty()) {
        c.abbreviation = second.toInt(&ok);
        if (!ok || (c.abbreviation != 0 && c.abbreviation != 9))
            return std::nullopt;
    }
    return c;
}

} // namespace appconfig
