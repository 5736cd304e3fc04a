/*
 * Turns the bytes of a record file into a checked record and a record back into bytes. Loading
 * refuses binary content first, then picks the encoding, splits the text into items and validates
 * them nine at a time; the first fault ends it with a French message. Saving first brings the
 * record to the form the file will hold, then writes it only if its characters survive the code
 * page. The functions share no changing state: each works on its arguments, and a result carries
 * either its data or an error text.
 */
#include "records/record.h"

#include "records/cp1252.h"
#include "records/filename.h"

#include <QCalendar>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

namespace records {

namespace {

constexpr int kItems = 9;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}
bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Every line break (CR LF, LF or CR alone) as CR LF.
QString withCrLf(QString text)
{
    // CR LF is folded to LF first: were a lone CR replaced before it, each CR LF would become two
    // breaks. "a\r\nb\rc" passes through "a\nb\nc" and ends as "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

// Tab, CR and LF count as controls here, while looksBinary lets them pass; a caller that wants to
// keep them must exempt them itself, as controlsAsBlanks does for the note.
bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

// The text of a record file: UTF-8 when the bytes are valid UTF-8 with a character of more than
// one byte, or start with its byte-order mark; otherwise Windows-1252.
QString recordText(const QByteArray &bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    const bool marked = bytes.startsWith(bom);
    const QByteArray body = marked ? bytes.mid(bom.size()) : bytes;
    // Pure ASCII reads the same in both encodings, so only a byte with its high bit set, or the
    // mark, makes the UTF-8 attempt worthwhile.
    const bool multiByte = marked || std::any_of(body.begin(), body.end(), [](char b) { return b & 0x80; });
    if (multiByte) {
        // Stateless makes a sequence cut off at the end an error instead of a remainder awaiting
        // more input. A single invalid sequence sends the whole file to Windows-1252: an é stored
        // as the lone byte E9 before a comma is not valid UTF-8.
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        const QString text = utf8.decode(body);
        if (!utf8.hasError())
            return text;
    }
    return cp1252::decode(bytes);
}

} // namespace

// Items are appended, so the caller passes an empty list, and those found before a fault stay in
// it. afterComma records that an item is still owed: "a," gives "a" and an empty item, and
// "a,\r\nb" gives "a", an empty item and "b".
QString splitItems(const QString &s, QStringList &items)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    bool afterComma = false;
    for (;;) {
        // Line ends are skipped only when no item is owed; after a comma they close an empty item
        // instead.
        while (i < n && (isBlank(s[i]) || (!afterComma && isLineEnd(s[i]))))
            ++i;
        if (i == n && !afterComma)
            return {};
        if (i < n && s[i] == u'"') {
            const qsizetype close = s.indexOf(u'"', i + 1);
            if (close < 0)
                return QStringLiteral("un texte entre guillemets n'est jamais fermé");
            // The text between the quotes is taken as it stands, blanks included, whereas a bare
            // item is trimmed. There is no escape for a quote: in "a""b" the second quote closes
            // the item and the third is an unexpected character.
            items << s.mid(i + 1, close - i - 1);
            i = close + 1;
            while (i < n && isBlank(s[i]))
                ++i;
            if (i < n && s[i] != u',' && !isLineEnd(s[i]))
                return QStringLiteral("un caractère inattendu suit un texte entre guillemets");
        } else {
            const qsizetype start = i;
            while (i < n && s[i] != u',' && !isLineEnd(s[i])) {
                if (s[i] == u'"')
                    return QStringLiteral("un guillemet se trouve au milieu d'un élément");
                ++i;
            }
            items << s.mid(start, i - start).trimmed();
        }
        if (i == n)
            return {};
        if (s[i] == u',') {
            afterComma = true;
        } else {
            afterComma = false;
            if (s[i] == u'\r' && i + 1 < n && s[i + 1] == u'\n')
                ++i;
        }
        ++i;
    }
}

bool looksBinary(const QByteArray &bytes)
{
    for (char ch : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for a control; the
        // cast keeps accented letters out of the test.
        const auto b = static_cast<unsigned char>(ch);
        if ((b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F)
            return true;
    }
    return false;
}

namespace {

// The value of a text of exactly two digits, or -1.
int twoDigits(const QString &text)
{
    // The digits are tested by hand because toInt() alone would also take a text such as "+5". The
    // -1 for a bad text lies below every range that validate accepts, so one comparison catches
    // both faults.
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (text.size() != 2 || !digit(text[0]) || !digit(text[1]))
        return -1;
    return text.toInt();
}

// The fault of one record, or an empty text. Sets the Julian flag as it loads.
QString validate(ConsultantRecord &r, const QString &flag)
{
    const int day = twoDigits(r.jourNaiss);
    const int month = twoDigits(r.MoisNaiss);
    const int century = twoDigits(r.AnNaiss1);
    const int yy = twoDigits(r.AnNaiss2);
    if (day < 1 || day > 31)
        return QStringLiteral("le jour de naissance « %1 » n'est pas entre 01 et 31").arg(r.jourNaiss);
    if (month < 1 || month > 12)
        return QStringLiteral("le mois de naissance « %1 » n'est pas entre 01 et 12").arg(r.MoisNaiss);
    if (century < 16 || century > 21)
        return QStringLiteral("le siècle de naissance « %1 » n'est pas entre 16 et 21").arg(r.AnNaiss1);
    if (yy < 0)
        return QStringLiteral("l'année de naissance « %1 » n'est pas entre 00 et 99").arg(r.AnNaiss2);
    bool isNumber = false;
    const int julian = flag.toInt(&isNumber);
    if (!isNumber || julian < 0 || julian > 255)
        return QStringLiteral("l'indicateur du calendrier julien « %1 » n'est pas un nombre").arg(flag);
    const int year = century * 100 + yy;
    // The flag is settled before the calendar is chosen, since it decides which dates exist:
    // 29/02/1900 is valid with flag 1 (Julian) and refused with flag 0 (Gregorian).
    r.calJulien = julianFlagOnLoad(julian, year);
    const QCalendar calendar(r.calJulien ? QCalendar::System::Julian : QCalendar::System::Gregorian);
    if (!calendar.isDateValid(year, month, day))
        return QStringLiteral("la date de naissance %1/%2/%3%4 n'existe pas")
            .arg(r.jourNaiss, r.MoisNaiss, r.AnNaiss1, r.AnNaiss2);
    return {};
}

DecodedRecord failure(const QString &fileName, const QString &why)
{
    // Both values go in with one arg() call, so a "%2" inside a file name is not taken for a
    // placeholder. The reason is a clause without its full stop, which is added here.
    return DecodedRecord{std::nullopt,
                         QStringLiteral("La fiche « %1 » ne peut pas être chargée : %2.").arg(fileName, why)};
}

QString quoted(const QString &text)
{
    return u'"' + withoutDoubleQuotes(text) + u'"';
}

QString nameAsSaved(const QString &name)
{
    return controlsAsBlanks(withoutDoubleQuotes(name));
}

} // namespace

QStringList unencodableCharacters(const QString &text)
{
    QStringList out;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is tested as one character; its halves taken apart would be reported as
        // two meaningless ones.
        const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, len);
        // A character is encodable only if encoding and decoding give it back unchanged, so a
        // substitute put in its place is caught.
        if (cp1252::decode(cp1252::encode(ch)) != ch && !out.contains(ch))
            out << ch;
        i += len;
    }
    return out;
}

QString controlsAsBlanks(QString text, bool keepNoteBreaks)
{
    for (QChar &c : text)
        if (isControl(c) && !(keepNoteBreaks && (isLineEnd(c) || c == u'\t')))
            c = u' ';
    return text;
}

ConsultantRecord recordAsSaved(ConsultantRecord r)
{
    // The birth date goes in as its token, to stand in for a missing name. The photograph's name,
    // the date and the flag pass through unchanged.
    const SaveNames names =
        namesForSave(r.prenomConsultant, r.nomConsultant, dateToken(r.jourNaiss, r.MoisNaiss, r.AnNaiss1, r.AnNaiss2));
    r.prenomConsultant = names.firstName;
    r.nomConsultant = names.lastName;
    // Line breaks must survive the blanking of controls to be made CR LF afterwards.
    r.texteNote = withCrLf(controlsAsBlanks(withoutDoubleQuotes(r.texteNote), true));
    return r;
}

EncodedRecord encodeRecord(const ConsultantRecord &record)
{
    EncodedRecord out;
    out.record = recordAsSaved(record);
    const ConsultantRecord &r = out.record;
    constexpr int photoItem = 7;
    // The order is the one decodeRecord reads by position, and photoItem must follow the
    // photograph's name if it moves. Any flag other than 0 is written as 1, so a flag loaded as
    // 200 comes back as 1 after a save.
    QStringList items{quoted(r.prenomConsultant),
                      quoted(r.nomConsultant),
                      quoted(r.jourNaiss),
                      quoted(r.MoisNaiss),
                      quoted(r.AnNaiss1),
                      quoted(r.AnNaiss2),
                      r.calJulien ? QStringLiteral("1") : QStringLiteral("0"),
                      quoted(r.nomPhoto),
                      quoted(r.texteNote)};
    const QString text = items.join(u',') + QStringLiteral("\r\n");
    out.unencodable = unencodableCharacters(text);
    // The full text is already built, so the photograph's name can leave the list; faults in it
    // get their own message, as the user mends them by choosing another photograph.
    items.removeAt(photoItem);
    const QStringList textFaults = unencodableCharacters(items.join(u','));
    // The photograph's name is the name of a file: it is written as it is or not at all.
    QStringList photoFaults = unencodableCharacters(r.nomPhoto);
    // Controls are listed by code, as they would not show in a message: 0x1F gives "U+001F".
    for (QChar c : r.nomPhoto)
        if (isControl(c))
            photoFaults << QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    if (textFaults.isEmpty() && photoFaults.isEmpty()) {
        out.bytes = cp1252::encode(text);
        return out;
    }
    out.error = QStringLiteral("La fiche n'est pas sauvegardée : ");
    if (!textFaults.isEmpty())
        out.error += QStringLiteral("ces caractères ne peuvent pas être enregistrés : ") + textFaults.join(u' ');
    if (!photoFaults.isEmpty())
        out.error += QStringLiteral("%1 nom de la photo « %2 » contient des caractères qui ne peuvent pas être "
                                    "enregistrés : %3.\r\nChoisissez une photo dont le nom ne contient pas ces "
                                    "caractères.")
                         .arg(textFaults.isEmpty() ? QStringLiteral("le") : QStringLiteral(".\r\nLe"),
                              controlsAsBlanks(r.nomPhoto), photoFaults.join(u' '));
    return out;
}

DecodedRecord decodeRecord(const QByteArray &bytes, const QString &fileName)
{
    // This lambda hides the function of the same name, hence the qualified call inside it.
    const auto failure = [&](const QString &why) { return records::failure(fileName, why); };
    if (looksBinary(bytes))
        return failure(QStringLiteral("ce n'est pas un fichier texte"));
    QStringList items;
    const QString fault = splitItems(recordText(bytes), items);
    if (!fault.isEmpty())
        return failure(fault);
    // No items must be refused here: 0 is a multiple of nine, so the next test would pass and a
    // default record would be returned.
    if (items.isEmpty())
        return failure(QStringLiteral("elle est vide"));
    if (items.size() % kItems != 0)
        return failure(QStringLiteral("elle est incomplète"));
    ConsultantRecord r;
    // Each record is validated, not just the one returned, so a fault in an earlier one refuses
    // the whole file. The flag starts at 0 and validate fills it in from the seventh item.
    for (qsizetype at = 0; at < items.size(); at += kItems) {
        const QString *it = items.constData() + at;
        r = ConsultantRecord{it[0], it[1], it[2], it[3], it[4], it[5], 0, it[7], withCrLf(it[8])};
        const QString wrong = validate(r, it[6]);
        if (!wrong.isEmpty())
            return failure(wrong);
    }
    return DecodedRecord{r, {}};
}

DecodedRecord readRecordFile(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    QFile f(path);
    // Only a regular file: a FIFO would wait for ever, a device could read without end.
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return failure(name, QStringLiteral("elle ne peut pas être lue"));
    const QByteArray bytes = f.readAll();
    // readAll() returns what it got before an error, so the error is checked before a partial
    // content is decoded.
    if (f.error() != QFileDevice::NoError)
        return failure(name, QStringLiteral("elle ne peut pas être lue"));
    return decodeRecord(bytes, name);
}

QString dateToken(const QString &jourNaiss, const QString &MoisNaiss, const QString &AnNaiss1, const QString &AnNaiss2)
{
    return jourNaiss + u'_' + MoisNaiss + u'_' + AnNaiss1 + AnNaiss2;
}

// The names are cleaned before they are tested, and only a name of no characters counts as empty,
// not one of blanks. With "Dupont", no first name and 5 April 1985, the first name becomes
// "05_04_1985"; with both empty, the first block fills both and the later tests do nothing.
SaveNames namesForSave(const QString &firstName, const QString &lastName, const QString &dateToken)
{
    SaveNames out{nameAsSaved(firstName), nameAsSaved(lastName)};
    if (out.firstName.isEmpty() && out.lastName.isEmpty()) {
        out.firstName = kDefaultFirstName;
        out.lastName = dateToken;
    }
    if (!out.lastName.isEmpty() && out.firstName.isEmpty())
        out.firstName = dateToken;
    if (!out.firstName.isEmpty() && out.lastName.isEmpty())
        out.lastName = dateToken;
    return out;
}

QString recordFileName(const QString &lastName, const QString &firstName)
{
    QString name = withFileNameCharacters(lastName + u' ' + firstName);
    if (name.startsWith(u'.'))
        name[0] = u'_';
    const QString extension = QStringLiteral(".zvk");
    // Only the stem is cut, so the extension survives: it takes 4 of the 255 bytes and leaves 251.
    // A last name of 200 "é", two bytes each, is cut to 125.
    return stemThatFits(name, extension) + extension;
}

QString withoutDoubleQuotes(QString text)
{
    return text.replace(u'"', u'\'');
}

QString withoutTrailingBlanks(const QString &text)
{
    // Only the space character is dropped, so a note ending in a tab or a line break comes back
    // whole.
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

int julianFlagOnLoad(int calJulien, int year)
{
    return year >= 2000 ? 0 : calJulien;
}

} // namespace records
