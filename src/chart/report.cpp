/*
 * Joins texts prepared elsewhere into the personality report and derives a file name from the
 * person's names. reportText sets the order of the sections and the rules between them, and
 * reportFileText only wraps its result in quotes. reportFileName works separately, replacing
 * characters before it shortens the name.
 */
#include "chart/report.h"

#include "records/filename.h"

namespace report {
namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString UnderscoreRule = QString(19, QChar(u'_'));
const QString MacronRule = QString(19, QChar(0x00AF)); // character 175 of Windows-1252

// One filled name is enough to count as named; with only a last name the header keeps the joining
// blank, as in " DUPONT".
bool noName(const ReportInput &in)
{
    return in.firstName.isEmpty() && in.lastName.isEmpty();
}

} // namespace

QString reportText(const ReportInput &in)
{
    QString t;
    // Header
    t += (noName(in) ? QStringLiteral("NOM INCONNU") : (in.firstName + u' ' + in.lastName).toUpper()) + CRLF;
    t += QStringLiteral("Date de naissance: ") + in.weekdayOfBirth + u' ' + in.birthDate + CRLF;
    t += UnderscoreRule + CRLF;
    // Nakshatra
    t += QStringLiteral("Nakshatra N°: ") + in.nakshatraName + QStringLiteral(". gouverné par: ") + in.nakshatraLord
         + u'.' + CRLF;
    t += in.texteNakshatra + CRLF;
    t += MacronRule + CRLF;
    // Initials
    if (noName(in))
        t += QStringLiteral("Il n'y a pas d'initiales a analyser !") + CRLF + CRLF;
    else
        t += QStringLiteral("Vos initiales sont: ") + CRLF + in.texteInitiales;
    // No line break is added after texteInitiales, so that text has to end with its own for the
    // rule to start a new line.
    t += MacronRule + CRLF;
    // Weekday
    t += QStringLiteral("Votre jour de semaine est le :") + in.weekdayOfBirth + CRLF;
    t += in.texteJourSemaine + CRLF;
    t += UnderscoreRule + CRLF + CRLF;
    // Sun sign
    t += QStringLiteral("votre Surya natal se trouve à ") + in.zodiac + CRLF;
    t += QStringLiteral(" vous êtes : ") + in.zodiacText + CRLF;
    t += MacronRule + CRLF;
    // Birth numbers
    t += in.texteDinanka + in.textePurnanka;
    return t;
}

QString reportFileText(const ReportInput &in)
{
    return u'"' + reportText(in) + u'"' + CRLF;
}

QString reportFileName(const QString &firstName, const QString &lastName)
{
    const QChar harmless(u'_');

    QString stem = records::withFileNameCharacters(firstName + u' ' + lastName);
    // Each ".." becomes "__"; a run of three dots keeps a single dot.
    while (stem.contains(QLatin1String("..")))
        stem.replace(QLatin1String(".."), QLatin1String("__"));
    // No hidden file, and no ".." against the extension.
    if (stem.startsWith(u'.'))
        stem[0] = harmless;
    if (stem.endsWith(u'.'))
        stem[stem.size() - 1] = harmless;

    const QString ext = QStringLiteral(".txt");
    stem = records::stemThatFits(stem, ext);
    // Shortening can leave a dot at the new end, hence the second test. Swapping "." for "_" keeps
    // the byte length, so the name still fits.
    if (stem.endsWith(u'.'))
        stem[stem.size() - 1] = harmless;
    return stem + ext;
}

} // namespace report
