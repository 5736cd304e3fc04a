/*
 * Checks the records library from both directions: a ConsultantRecord is encoded to the bytes of a
 * .zvk file, and such bytes, built in memory or read from fixture files, are decoded back to a
 * record or to a French error message. The name, photograph and note helpers around that codec are
 * tested on their own with tables of input and expected output. QtTest runs the slots
 * independently, so they share no state beyond the helper functions and the files under
 * TEST_DATA_DIR. Encoded output and fixtures are compared as raw bytes, which makes quotes, line
 * ends and code page part of what is checked.
 */
#include "records/cp1252.h"
#include "records/photo.h"
#include "records/record.h"

#include <QFile>
#include <QtTest>

using records::ConsultantRecord;
// Lets QTest::addColumn and QFETCH carry a whole record inside a QVariant. The macro specialises a
// Qt template, so it has to stand outside any namespace and before the first slot that uses the
// type.
Q_DECLARE_METATYPE(ConsultantRecord)

namespace {

// Opens without QIODevice::Text, so CR LF pairs arrive untouched on every platform; the byte
// comparisons depend on that. A missing file ends the whole run through qFatal, so it can't be
// mistaken for an empty or damaged record.
QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(TEST_DATA_DIR "/records/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

// Takes the date as dd/mm/yyyy and cuts the year in two, the way the record stores it:
// "05/04/1985" gives "05", "04", "19" and "85". The parts stay text, which keeps the leading
// zeros. The date isn't checked, so a caller must supply both slashes. The braces fill the members
// by position, so this list must follow the order in which ConsultantRecord declares them.
ConsultantRecord record(const QString &prenom, const QString &nom, const QString &date, int julian = 0,
                        const QString &photo = {}, const QString &note = {})
{
    const QStringList d = date.split(u'/');
    return ConsultantRecord{prenom, nom, d[0], d[1], d[2].left(2), d[2].mid(2), julian, photo, note};
}

// Turns text into the single-byte form, for tests that need Windows-1252 input without a fixture
// file.
QByteArray windows1252(const QString &text)
{
    return cp1252::encode(text);
}

} // namespace

// QtTest calls each private slot as a test, except that a slot named like another plus "_data"
// runs first and fills the table for it, one run per row. The two names must therefore change
// together. A failed QCOMPARE or QVERIFY returns from the slot at once, which is why a check on an
// optional record can protect the dereference after it.
class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    // Both names empty, born 05/04/1985, default picture, no note.
    void writesTheExampleByteForByte()
    {
        const QString d =
            records::dateToken(QStringLiteral("05"), QStringLiteral("04"), QStringLiteral("19"), QStringLiteral("85"));
        // The first name is the first argument here, while recordFileName takes the last name
        // first; both are plain strings, so the compiler won't notice a swap.
        const records::SaveNames names = records::namesForSave({}, {}, d);
        QCOMPARE(records::recordFileName(names.lastName, names.firstName), QStringLiteral("05_04_1985 Consultant.zvk"));
        const records::EncodedRecord out = records::encodeRecord(record(names.firstName, names.lastName, "05/04/1985"));
        QVERIFY(out.ok());
        // Eight fields are quoted and the Julian flag is a bare number. The size adds up as 26
        // bytes for the two names with their commas, 20 for the four date parts, 2 for the flag, 3
        // and 2 for the empty photo and note, and 2 for CR LF: 55.
        QCOMPARE(out.bytes, QByteArray("\"Consultant\",\"05_04_1985\",\"05\",\"04\",\"19\",\"85\",0,\"\",\"\"\r\n"));
        QCOMPARE(out.bytes.size(), 55);
        QCOMPARE(out.bytes, fixture("example.zvk"));
    }

    // The rows separate two clean-ups. The saved names change little, while the file name, built
    // from them, also loses characters that file systems refuse. The date token stands in for a
    // missing name; "Consultant" appears only when both are empty, as the first name, with the
    // date as the last name.
    void nameAndFileNameRules_data()
    {
        // A plain literal streamed into a row is stored as a QString, so it fits these columns
        // without a conversion.
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("savedPrenom");
        QTest::addColumn<QString>("savedNom");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "Consultant"
                                    << "05_04_1985"
                                    << "05_04_1985 Consultant.zvk";
        QTest::newRow("first name empty") << ""
                                          << "Dupont"
                                          << "05_04_1985"
                                          << "Dupont"
                                          << "Dupont 05_04_1985.zvk";
        QTest::newRow("last name empty") << "Jean"
                                         << ""
                                         << "Jean"
                                         << "05_04_1985"
                                         << "05_04_1985 Jean.zvk";
        QTest::newRow("both typed") << "Jean"
                                    << "Dupont"
                                    << "Jean"
                                    << "Dupont"
                                    << "Dupont Jean.zvk";
        // Separators and the colon stay in the record and become underscores only in the file
        // name, one for each character.
        QTest::newRow("separator and colon") << "Jean"
                                             << "A/B:C\\D"
                                             << "Jean"
                                             << "A/B:C\\D"
                                             << "A_B_C_D Jean.zvk";
        QTest::newRow("other forbidden") << "J*?<>|"
                                         << "Nom"
                                         << "J*?<>|"
                                         << "Nom"
                                         << "Nom J_____.zvk";
        // The double quote delimits text in the record, so it becomes an apostrophe in the saved
        // name already, and the file name inherits that.
        QTest::newRow("double quote") << "Jean \"Jo\""
                                      << "Dupont"
                                      << "Jean 'Jo'"
                                      << "Dupont"
                                      << "Dupont Jean 'Jo'.zvk";
        // On Unix a file whose name begins with a dot is hidden, so the first dot is replaced.
        QTest::newRow("leading dot") << "x"
                                     << ".cache"
                                     << "x"
                                     << ".cache"
                                     << "_cache x.zvk";
        // Only the first of the two dots is replaced. That is enough, as the result is neither
        // hidden nor a reference to the parent folder.
        QTest::newRow("parent folder") << ""
                                       << ".."
                                       << "05_04_1985"
                                       << ".."
                                       << "_. 05_04_1985.zvk";
        // The two control characters are treated differently: the tab becomes a space in the saved
        // name itself, whereas U+0085 stays in the saved name and turns into an underscore in the
        // file name.
        QTest::newRow("control characters") << QString("A\tB") << QString(QChar(0x85)) + "C"
                                            << "A B" << QString(QChar(0x85)) + "C"
                                            << "_C A B.zvk";
        QTest::newRow("accents kept") << "Cœur"
                                      << "Prix €"
                                      << "Cœur"
                                      << "Prix €"
                                      << "Prix € Cœur.zvk";
    }
    void nameAndFileNameRules()
    {
        QFETCH(QString, prenom);
        QFETCH(QString, nom);
        QFETCH(QString, savedPrenom);
        QFETCH(QString, savedNom);
        QFETCH(QString, fileName);
        // The file name below is computed from the saved names, not from the typed ones, so it
        // relies on the replacements and the date already made here.
        const records::SaveNames names = records::namesForSave(prenom, nom, QStringLiteral("05_04_1985"));
        QCOMPARE(names.firstName, savedPrenom);
        QCOMPARE(names.lastName, savedNom);
        QCOMPARE(records::recordFileName(names.lastName, names.firstName), fileName);
    }

    void roundTrip_data()
    {
        // Two columns are needed because encoding normalises some text: what is loaded may differ
        // from what was saved, and then the difference is the rule under test.
        QTest::addColumn<ConsultantRecord>("saved");
        QTest::addColumn<ConsultantRecord>("loaded");
        const QString note = QStringLiteral("L’été 1990\r\nseconde ligne");
        const ConsultantRecord accents = record("Cœur", "Prix €", "12/11/1962", 0, "portrait.jpg", note);
        QTest::newRow("code page and two-line note") << accents << accents;
        // A lone LF and a lone CR both come back as CR LF, the line end used in notes.
        QTest::newRow("note typed with LF") << record("A", "B", "01/01/1950", 0, {}, "un\ndeux\rtrois")
                                            << record("A", "B", "01/01/1950", 0, {}, "un\r\ndeux\r\ntrois");
        // 1700 is a leap year in the Julian calendar but not in the Gregorian one, as it is
        // divisible by 100 and not by 400. The flag must reach the date check when the record is
        // read back, or this valid date would be refused.
        QTest::newRow("Julian 29/02/1700") << record("A", "B", "29/02/1700", 1) << record("A", "B", "29/02/1700", 1);
        QTest::newRow("double quotes") << record("Jean \"Jo\"", "B", "05/04/1985", 0, "a\"b.jpg", "\"cité\"")
                                       << record("Jean 'Jo'", "B", "05/04/1985", 0, "a'b.jpg", "'cité'");
        // Commas inside quotes don't separate fields, and blanks at either end of a field aren't
        // trimmed.
        QTest::newRow("blanks and commas kept")
            << record(" A, ", "B", "05/04/1985", 0, {}, " , ") << record(" A, ", "B", "05/04/1985", 0, {}, " , ");
        QTest::newRow("Seigneur Ganesha") << record("A", "B", "05/04/1985", 0, "Seigneur Ganesha")
                                          << record("A", "B", "05/04/1985", 0, "Seigneur Ganesha");
    }
    void roundTrip()
    {
        QFETCH(ConsultantRecord, saved);
        QFETCH(ConsultantRecord, loaded);
        const records::EncodedRecord out = records::encodeRecord(saved);
        QVERIFY2(out.ok(), qPrintable(out.error));
        QVERIFY(out.bytes.endsWith("\"\r\n"));
        // Eight quoted fields make 16 quotes. Since quotes in the text are replaced by
        // apostrophes, a higher count means that one got through and would end its field too early
        // on reading.
        QCOMPARE(out.bytes.count('"'), 16);
        const records::DecodedRecord back = records::decodeRecord(out.bytes, QStringLiteral("x.zvk"));
        // The record is optional and this check leaves the slot when it is absent, so the
        // dereference below never meets an empty one.
        QVERIFY2(back.record, qPrintable(back.error));
        QCOMPARE(*back.record, loaded);
    }

    void writesWindows1252()
    {
        const QByteArray bytes = fixture("accents.zvk");
        // These are œ, € and ’ in Windows-1252, from the range where it differs from Latin-1.
        // Checking the fixture first shows whether an editor or a version control tool has
        // converted it, before the encoder gets the blame.
        for (const char b : {'\x9c', '\x80', '\x92'})
            QVERIFY(bytes.contains(b));
        // The note's inner line break and the end of the record are both CR LF; a fixture
        // converted to LF fails here.
        QVERIFY(bytes.contains("1990\r\nseconde ligne\"\r\n"));
        const ConsultantRecord accents =
            record("Cœur", "Prix €", "12/11/1962", 0, "portrait.jpg", QStringLiteral("L’été 1990\r\nseconde ligne"));
        QCOMPARE(records::encodeRecord(accents).bytes, bytes);
    }

    void readsWhatMayBeFound_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<ConsultantRecord>("expected");
        QTest::newRow("example") << "example.zvk" << record("Consultant", "05_04_1985", "05/04/1985");
        QTest::newRow("written by hand") << "accents.zvk"
                                         << record("Cœur", "Prix €", "12/11/1962", 0, "portrait.jpg",
                                                   QStringLiteral("L’été 1990\r\nseconde ligne"));
        // When a file holds several records, the last one is returned.
        QTest::newRow("two records: the last")
            << "two_records.zvk" << record("Marie", "Durand", "17/09/2001", 0, "marie.jpg", "Deuxième");
        // Line ends inside a note become CR LF on reading too, so the loaded note looks the same
        // whichever line end the file used.
        QTest::newRow("LF only") << "lf_only.zvk"
                                 << record("Jean", "Dupont", "05/04/1985", 0, {}, "ligne 1\r\nligne 2");
        QTest::newRow("leading blanks") << "leading_blanks.zvk" << record("Jean", "Dupont", "05/04/1985");
        QTest::newRow("Julian leap day") << "julian.zvk" << record("Jean", "Dupont", "29/02/1700", 1);
        // Reading passes the flag through the same year 2000 limit that julianFlagOnLoad tests by
        // itself, so the record returned may differ from the file's text.
        QTest::newRow("Julian flag after 2000 is off")
            << "julian_2004.zvk" << record("Jean", "Dupont", "05/04/2004", 0);
        // Decoding keeps the trailing blanks; removing them for display is left to
        // withoutTrailingBlanks, so loading a record doesn't alter its note.
        QTest::newRow("note blanks kept in the record")
            << "trailing_blanks.zvk" << record("Jean", "Dupont", "05/04/1985", 0, {}, "note   ");
    }
    void readsWhatMayBeFound()
    {
        QFETCH(QString, file);
        QFETCH(ConsultantRecord, expected);
        const records::DecodedRecord r = records::decodeRecord(fixture(file), file);
        QVERIFY2(r.record, qPrintable(r.error));
        // A successful decode leaves the error empty, so callers may test either member.
        QVERIFY(r.error.isEmpty());
        QCOMPARE(*r.record, expected);
    }

    void refusesDamagedFiles_data()
    {
        // The reason column holds only the end of the message; the slot puts it into the common
        // sentence together with the file name. These texts are compared exactly, so a change of
        // wording in the library has to be made here as well.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << "empty.zvk"
                               << "elle est vide";
        QTest::newRow("blank lines only") << "blank_lines.zvk"
                                          << "elle est vide";
        QTest::newRow("cut short") << "cut_short.zvk"
                                   << "elle est incomplète";
        // Although the last record wins, a last record that is cut off makes the decoder refuse
        // the file; it doesn't fall back to an earlier one.
        QTest::newRow("second record cut") << "cut_in_record.zvk"
                                           << "elle est incomplète";
        QTest::newRow("binary") << "binary.zvk"
                                << "ce n'est pas un fichier texte";
        QTest::newRow("quote never closed") << "unclosed.zvk"
                                            << "un texte entre guillemets n'est jamais fermé";
        QTest::newRow("text after a quote") << "stray_text.zvk"
                                            << "un caractère inattendu suit un texte entre guillemets";
        QTest::newRow("day 32") << "day_32.zvk"
                                << "le jour de naissance « 32 » n'est pas entre 01 et 31";
        // The value 5 lies within the range, but a date part must have exactly two digits, so it
        // is refused with the range message.
        QTest::newRow("day of one digit") << "day_one_digit.zvk"
                                          << "le jour de naissance « 5 » n'est pas entre 01 et 31";
        QTest::newRow("month 13") << "month_13.zvk"
                                  << "le mois de naissance « 13 » n'est pas entre 01 et 12";
        // With row "century 22" this fixes both limits: birth years run from 1600 to 2199.
        QTest::newRow("century 15") << "century_15.zvk"
                                    << "le siècle de naissance « 15 » n'est pas entre 16 et 21";
        QTest::newRow("century 22") << "century_22.zvk"
                                    << "le siècle de naissance « 22 » n'est pas entre 16 et 21";
        QTest::newRow("year 8x") << "year_letters.zvk"
                                 << "l'année de naissance « 8x » n'est pas entre 00 et 99";
        // Each part is within its own range here, so the refusal comes from checking the date as a
        // whole against the calendar.
        QTest::newRow("31 April") << "april_31.zvk"
                                  << "la date de naissance 31/04/1985 n'existe pas";
        QTest::newRow("29 February 1985") << "feb_29_common.zvk"
                                          << "la date de naissance 29/02/1985 n'existe pas";
        // The counterpart of the Julian row in roundTrip_data: the same day is refused when the
        // flag is clear.
        QTest::newRow("29 February 1700 Gregorian") << "feb_29_1700_gregorian.zvk"
                                                    << "la date de naissance 29/02/1700 n'existe pas";
        QTest::newRow("flag not a number") << "flag_letters.zvk"
                                           << "l'indicateur du calendrier julien « oui » n'est pas un nombre";
    }
    void refusesDamagedFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        const records::DecodedRecord r = records::decodeRecord(fixture(file), file);
        QVERIFY(!r.record);
        // Passing both values in one arg call replaces them in a single pass, so a percent sign in
        // the file name isn't taken for a placeholder.
        QCOMPARE(r.error, QStringLiteral("La fiche « %1 » ne peut pas être chargée : %2.").arg(file, reason));
    }

    void readsFromDisk()
    {
        const records::DecodedRecord ok =
            records::readRecordFile(QStringLiteral(TEST_DATA_DIR "/records/two_records.zvk"));
        QVERIFY2(ok.record, qPrintable(ok.error));
        QCOMPARE(ok.record->prenomConsultant, QStringLiteral("Marie"));
        const records::DecodedRecord damaged =
            records::readRecordFile(QStringLiteral(TEST_DATA_DIR "/records/unclosed.zvk"));
        // readRecordFile is given a full path, but its messages show only the file name.
        QCOMPARE(damaged.error, QStringLiteral("La fiche « unclosed.zvk » ne peut pas être chargée : un texte entre "
                                               "guillemets n'est jamais fermé."));
        // A file that doesn't exist and a folder in place of a file lead to the same message as
        // any unreadable file.
        for (const QString &path :
             {QStringLiteral(TEST_DATA_DIR "/records/absente.zvk"), QStringLiteral(TEST_DATA_DIR "/records")}) {
            const records::DecodedRecord r = records::readRecordFile(path);
            QVERIFY(!r.record);
            QCOMPARE(r.error, QStringLiteral("La fiche « %1 » ne peut pas être chargée : elle ne peut pas être lue.")
                                  .arg(QFileInfo(path).fileName()));
        }
    }

    void refusesCharactersOutsideTheCodePage()
    {
        const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // outside the BMP: one character
        // The smiley stands in both the first name and the note, while œ, € and ’ belong to the
        // code page and must not be reported.
        const records::EncodedRecord out =
            records::encodeRecord(record("Jean ☺", "Dupont" + clef, "05/04/1985", 0, {}, "œ € ’ ☺ ≠"));
        QVERIFY(!out.ok());
        // One character that can't be stored refuses the whole record: no partial output is handed
        // back that a caller might write to disk.
        QVERIFY(out.bytes.isEmpty());
        // Each character is listed once, in order of first appearance across the fields. The clef
        // takes two UTF-16 units, so going through the text unit by unit would split it and report
        // two halves.
        QCOMPARE(out.unencodable, (QStringList{"☺", clef, "≠"}));
        QCOMPARE(out.error,
                 "La fiche n'est pas sauvegardée : ces caractères ne peuvent pas être enregistrés : ☺ " + clef + " ≠");
        QVERIFY(records::unencodableCharacters(QStringLiteral("Œuvre à 5 € – “ok” ÿ")).isEmpty());
    }

    void noteShownWithoutTrailingBlanks_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("shown");
        QTest::newRow("blanks") << "note   "
                                << "note";
        QTest::newRow("inner blanks kept") << "  a  b"
                                           << "  a  b";
        // Trimming works on the end of the whole note, not line by line: the blanks after "a"
        // survive because another line follows.
        QTest::newRow("only the blanks after the last line") << "a  \r\nb  "
                                                             << "a  \r\nb";
        QTest::newRow("all blanks") << "   "
                                    << "";
    }
    void noteShownWithoutTrailingBlanks()
    {
        QFETCH(QString, note);
        QFETCH(QString, shown);
        QCOMPARE(records::withoutTrailingBlanks(note), shown);
    }

    void julianFlagOnLoad_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("loaded");
        QTest::newRow("set before 2000") << 1 << 1999 << 1;
        // The limit is the year 2000 itself: 1999 keeps the flag, 2000 clears it.
        QTest::newRow("set in 2000") << 1 << 2000 << 0;
        QTest::newRow("set in 2150") << 1 << 2150 << 0;
        // A clear flag stays clear even for an early year; the function only removes the flag and
        // doesn't derive it from the date.
        QTest::newRow("clear") << 0 << 1600 << 0;
    }
    void julianFlagOnLoad()
    {
        QFETCH(int, flag);
        QFETCH(int, year);
        QFETCH(int, loaded);
        QCOMPARE(records::julianFlagOnLoad(flag, year), loaded);
    }

    void photoName_data()
    {
        // An empty path means that no picture is to be opened. A name is accepted only if it
        // denotes an entry directly inside the picture folder.
        QTest::addColumn<QString>("nomPhoto");
        QTest::addColumn<QString>("path");
        QTest::newRow("bare name") << "portrait.jpg"
                                   << "/res/IMAGE/portrait.jpg";
        QTest::newRow("default name") << "Seigneur Ganesha"
                                      << "/res/IMAGE/Seigneur Ganesha";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("parent folder") << "../secret.jpg"
                                       << "";
        // This name contains no separator, so looking for slashes alone would let it through and
        // yield the parent folder.
        QTest::newRow("two dots alone") << ".."
                                        << "";
        QTest::newRow("sub-folder") << "sous/photo.jpg"
                                    << "";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "";
        // The backslash is refused on every platform, including those where it is an ordinary
        // character in file names.
        QTest::newRow("Windows separator") << "C:\\photo.jpg"
                                           << "";
        QTest::newRow("line break") << "a\r\nb.jpg"
                                    << "";
    }
    void photoName()
    {
        QFETCH(QString, nomPhoto);
        QFETCH(QString, path);
        QCOMPARE(records::photoPath(QStringLiteral("/res/IMAGE/"), nomPhoto), path);
        // Ties the two functions together: a name counts as bare exactly when it yields a path, so
        // the empty name isn't bare.
        QCOMPARE(records::isBarePhotoName(nomPhoto), !path.isEmpty());
    }

    void photoFit_data()
    {
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<bool>("centre");
        QTest::addColumn<QRectF>("painted");
        // The box is 1950 by 2700. A large picture wider than tall is fitted to the width: 1950 /
        // 4000 = 0.4875, so the height is 3000 × 0.4875 = 1462.5, and (2700 − 1462.5) / 2 = 618.75
        // is left above it.
        QTest::newRow("wide") << QSizeF(4000, 3000) << true << QRectF(0, 618.75, 1950, 1462.5);
        // A large picture that isn't wider than tall is fitted to the height, even if it then
        // overflows sideways. Here it becomes 2700 wide, and x = (1950 − 2700) / 2 = −375, so the
        // painter has to clip to the box.
        QTest::newRow("square, cut on both sides") << QSizeF(3000, 3000) << true << QRectF(-375, 0, 2700, 2700);
        QTest::newRow("tall, broader than the box") << QSizeF(3000, 4000) << true << QRectF(-37.5, 0, 2025, 2700);
        // A picture that fits already is never enlarged, only centred: (1950 − 1500) / 2 = 225 and
        // (2700 − 2000) / 2 = 350.
        QTest::newRow("smaller both ways") << QSizeF(1500, 2000) << true << QRectF(225, 350, 1500, 2000);
        QTest::newRow("tall, narrower than the box") << QSizeF(1000, 4000) << true << QRectF(637.5, 0, 675, 2700);
        QTest::newRow("as wide as the box") << QSizeF(1950, 1000) << true << QRectF(0, 850, 1950, 1000);
        QTest::newRow("not centred") << QSizeF(4000, 3000) << false << QRectF(0, 0, 1950, 1462.5);
        // An empty size gives an empty rectangle, without a division by zero.
        QTest::newRow("no size") << QSizeF(0, 0) << true << QRectF();
    }
    void photoFit()
    {
        QFETCH(QSizeF, picture);
        QFETCH(bool, centre);
        QFETCH(QRectF, painted);
        const QRectF r = records::fitPhoto(QSizeF(1950, 2700), picture, centre);
        // QRectF equality allows for rounding, so the scale factors needn't be exact in binary.
        QCOMPARE(r, painted);
    }

    // A file that is valid UTF-8 and holds a character of more than one byte is read as UTF-8,
    // with or without a byte-order mark; every other file as Windows-1252.
    void readsUtf8WrittenByAnEditor_data()
    {
        // The rows carry bytes rather than text because the choice of encoding is what is being
        // tested.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QString>("note");
        const QString line = QStringLiteral("\"%1\",\"Müller\",\"05\",\"04\",\"19\",\"85\",0,\"\",\"%2\"\r\n");
        const QString note = QStringLiteral("L’été\r\nà Noël");
        QTest::newRow("UTF-8") << line.arg("Hélène", note).toUtf8() << "Hélène" << note;
        QTest::newRow("UTF-8 with a byte-order mark")
            << "\xEF\xBB\xBF" + line.arg("Hélène", note).toUtf8() << "Hélène" << note;
        // Reading accepts more than writing does: this name loads, yet encodeRecord would refuse
        // it, as the code page has no Ω.
        QTest::newRow("UTF-8 of a character the code page lacks") << line.arg("Ωmega", "").toUtf8() << "Ωmega"
                                                                  << "";
        QTest::newRow("Windows-1252") << windows1252(line.arg("Hélène", note)) << "Hélène" << note;
        // The bytes of "Ã©" are C3 A9, which alone would be a valid UTF-8 é. The è that follows is
        // the single byte E8 before an "n", which isn't valid UTF-8, so the file as a whole must
        // be read as Windows-1252.
        QTest::newRow("Windows-1252 that is UTF-8 only in part") << windows1252(line.arg("HÃ©lène", "")) << "HÃ©lène"
                                                                 << "";
    }
    void readsUtf8WrittenByAnEditor()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, prenom);
        QFETCH(QString, note);
        const records::DecodedRecord r = records::decodeRecord(bytes, QStringLiteral("x.zvk"));
        QVERIFY2(r.record, qPrintable(r.error));
        QCOMPARE(*r.record, record(prenom, "Müller", "05/04/1985", 0, {}, note));
    }

    void byteOrderMarkOfAnAsciiFile()
    {
        // The text after the mark is pure ASCII, so nothing but the mark itself hints at UTF-8. It
        // must still be removed, or it would stand before the opening quote of the first field.
        const records::DecodedRecord r = records::decodeRecord(
            "\xEF\xBB\xBF\"Jean\",\"Dupont\",\"05\",\"04\",\"19\",\"85\",0,\"\",\"\"\r\n", QStringLiteral("x.zvk"));
        QVERIFY2(r.record, qPrintable(r.error));
        QCOMPARE(*r.record, record("Jean", "Dupont", "05/04/1985"));
    }

    // A photograph whose name the code page cannot hold: the message says it is the photograph's
    // name and what to do.
    void refusesAPhotographNameOutsideTheCodePage()
    {
        const records::EncodedRecord photo =
            records::encodeRecord(record("Jean", "Dupont", "05/04/1985", 0, "фото.jpg"));
        QVERIFY(!photo.ok());
        // The letters are Cyrillic, including the "о", which is why it is listed although it looks
        // Latin. It occurs twice in the name and is reported once.
        QCOMPARE(photo.error,
                 QStringLiteral("La fiche n'est pas sauvegardée : le nom de la photo « фото.jpg » contient "
                                "des caractères qui ne peuvent pas être enregistrés : ф о т.\r\n"
                                "Choisissez une photo dont le nom ne contient pas ces caractères."));
        const records::EncodedRecord both =
            records::encodeRecord(record("Jean ☺", "Dupont", "05/04/1985", 0, "фото.jpg"));
        // When other fields are at fault too, their characters come first and the photograph gets
        // its own sentence, so its letters don't mix with the first list.
        QCOMPARE(both.error, QStringLiteral("La fiche n'est pas sauvegardée : ces caractères ne peuvent pas être "
                                            "enregistrés : ☺.\r\nLe nom de la photo « фото.jpg » contient des "
                                            "caractères qui ne peuvent pas être enregistrés : ф о т.\r\n"
                                            "Choisissez une photo dont le nom ne contient pas ces caractères."));
        // a control character in the photograph's name is refused the same way, never changed
        const records::EncodedRecord control =
            records::encodeRecord(record("Jean", "Dupont", "05/04/1985", 0, QStringLiteral("a\nb.jpg")));
        QVERIFY(!control.ok());
        // A line feed can't be shown in a message, so the name is displayed with a space in its
        // place and the character is given by its code.
        QVERIFY2(control.error.contains(QStringLiteral("le nom de la photo « a b.jpg » contient des caractères qui ne "
                                                       "peuvent pas être enregistrés : U+000A.")),
                 qPrintable(control.error));
    }

    // The record's file name never exceeds the 255 bytes a file system takes.
    void recordFileNameFits_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QString>("fileName");
        const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // four bytes, two UTF-16 units
        // Exactly at the limit: 125 + 1 + 125 bytes for the names and the space, plus 4 for the
        // extension, make 255.
        QTest::newRow("fits") << QString(125, u'n') << QString(125, u'p')
                              << QString(125, u'n') + u' ' + QString(125, u'p') + ".zvk";
        // The end of the joined names is cut and the extension kept: 200 + 1 + 50 + 4 = 255.
        QTest::newRow("ASCII, too long") << QString(200, u'n') << QString(200, u'p')
                                         << QString(200, u'n') + u' ' + QString(50, u'p') + ".zvk";
        // The names have 251 bytes to share. An é takes two, so 125 of them use 250 and the odd
        // byte stays free; the space and the first name are lost entirely.
        QTest::newRow("two bytes a character") << QString(200, u'é') << "Jean" << QString(125, u'é') + ".zvk";
        // "n " and 62 clefs take 2 + 248 = 250 bytes. A further clef would need 254, so the cut
        // falls before it, not inside its four bytes or its surrogate pair.
        QTest::newRow("never half a character")
            << "n" << clef.repeated(70) << QStringLiteral("n ") + clef.repeated(62) + ".zvk";
    }
    void recordFileNameFits()
    {
        QFETCH(QString, nom);
        QFETCH(QString, prenom);
        QFETCH(QString, fileName);
        const QString name = records::recordFileName(nom, prenom);
        QCOMPARE(name, fileName);
        // The limit counts UTF-8 bytes, not QString units, so the length is measured after
        // conversion.
        QVERIFY(name.toUtf8().size() <= 255);
    }
};

// Creates a QCoreApplication only, so the tests run without a display; the geometry types used in
// photoFit belong to QtCore. As the Q_OBJECT class lives in a .cpp file, the moc output has to be
// included after it.
QTEST_GUILESS_MAIN(TestRecords)
#include "test_records.moc"
