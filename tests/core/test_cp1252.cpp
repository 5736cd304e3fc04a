// The Windows-1252 codec of the record files: every byte survives a round trip, the characters
// of the code page take their bytes, and the characters it lacks are reported.
#include "records/cp1252.h"

#include <QSet>
#include <QStringDecoder>
#include <QtTest>

namespace {

// The index equals the byte value, which lets the tests read text.at(b) as the character of byte
// b.
QByteArray allBytes()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

// Windows-1252 gives these five bytes no character; the codec maps each to the code point of the
// same number, 0x81 to U+0081, so that they survive a round trip.
constexpr int kUnassigned[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

} // namespace

class TestCp1252 : public QObject
{
    Q_OBJECT
private slots:
    void everyByteRoundTrips()
    {
        const QByteArray bytes = allBytes();
        const QString text = cp1252::decode(bytes);
        QCOMPARE(text.size(), 256);
        QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256); // no two bytes share a character
        // Starts non-empty so that the test sees encode clear it when nothing is missing.
        QString missing = QStringLiteral("untouched");
        QCOMPARE(cp1252::encode(text, &missing), bytes);
        QCOMPARE(missing, QString());
        QCOMPARE(cp1252::encode(text), bytes);
        for (int b : kUnassigned)
            QCOMPARE(text.at(b), QChar(char16_t(b)));
    }

    void charactersAndTheirBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII and CR LF") << QStringLiteral("Né le 1er\r\n") << QByteArray("N\xE9 le 1er\r\n");
        QTest::newRow("euro") << QStringLiteral("€") << QByteArray("\x80");
        QTest::newRow("oe ligatures") << QStringLiteral("œŒ") << QByteArray("\x9C\x8C");
        QTest::newRow("quotes") << QStringLiteral("‘’“”") << QByteArray("\x91\x92\x93\x94");
        QTest::newRow("dashes, ellipsis, bullet") << QStringLiteral("–—…•") << QByteArray("\x96\x97\x85\x95");
        QTest::newRow("trade mark, Y diaeresis") << QStringLiteral("™Ÿ") << QByteArray("\x99\x9F");
        QTest::newRow("Latin-1 letters") << QStringLiteral(
            "àçèéêëîïôùûüÿÀÇÉÈ") << QByteArray("\xE0\xE7\xE8\xE9\xEA\xEB\xEE\xEF\xF4\xF9\xFB\xFC\xFF\xC0\xC7\xC9\xC8");
        QTest::newRow("no-break space, degree, section") << QStringLiteral("\u00A0°§") << QByteArray("\xA0\xB0\xA7");
        QTest::newRow("unassigned bytes")
            << QStringLiteral("\u0081\u008D\u008F\u0090\u009D") << QByteArray("\x81\x8D\x8F\x90\x9D");
        QTest::newRow("empty") << QString() << QByteArray();
    }

    void charactersAndTheirBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QString missing;
        // Compared with literal bytes, unlike the round trip, which would pass with two characters
        // swapped in both directions.
        QCOMPARE(cp1252::encode(text, &missing), bytes);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        QCOMPARE(cp1252::decode(bytes), text);
    }

    // What the code page lacks becomes '?' and is named, each character once, in order.
    void charactersOutsideAreReported_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reported");
        QTest::newRow("A macron") << QStringLiteral("\u0100") << QByteArray("?") << QStringLiteral("\u0100");
        QTest::newRow("Devanagari") << QStringLiteral("ॐ Om") << QByteArray("? Om") << QStringLiteral("ॐ");
        // Bytes 0x80 and 0x9F belong to the euro sign and Y diaeresis, so unlike U+0081 these
        // controls cannot be written.
        QTest::newRow("C1 controls that have no byte")
            << QStringLiteral("\u0080\u009F") << QByteArray("??") << QStringLiteral("\u0080\u009F");
        // Two Ā give two question marks but one entry in the report. The byte literal is split
        // because \x80b would be read as one longer hex escape.
        QTest::newRow("repeated, mixed with known ones") << QStringLiteral("a€bĀcĀdŁ")
                                                         << QByteArray("a\x80"
                                                                       "b?c?d?")
                                                         << QStringLiteral("ĀŁ");
        // Each emoji is a surrogate pair in UTF-16 and gives one '?' per half, hence four in all;
        // the report names the whole pair, once.
        QTest::newRow("outside the BMP, one character")
            << QStringLiteral("x\U0001F600y\U0001F600") << QByteArray("x??y??") << QStringLiteral("\U0001F600");
        // Half a pair on its own gives a single '?' and is reported as it stands. It is built from
        // a QChar because a universal character name cannot denote a surrogate.
        QTest::newRow("lone surrogate") << QString(QChar(char16_t(0xD800))) << QByteArray("?")
                                        << QString(QChar(char16_t(0xD800)));
        // Here '?' is the character's own byte, so the output alone cannot tell it from a
        // replacement; the report can.
        QTest::newRow("a real question mark is not reported") << QStringLiteral("?") << QByteArray("?") << QString();
    }

    void charactersOutsideAreReported()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reported);
        // Old contents must be replaced, not added to.
        QString missing = QStringLiteral("left from before");
        QCOMPARE(cp1252::encode(text, &missing), bytes);
        QCOMPARE(missing, reported);
        QCOMPARE(cp1252::encode(text), bytes); // the plain call writes the same bytes
    }

    // An independent table, when the toolkit was built with one: the assigned bytes agree.
    void agreesWithTheToolkitTable()
    {
        QStringDecoder toolkit("windows-1252");
        // The decoder is invalid when this build of Qt does not know the name, so the test is
        // skipped, not failed.
        if (!toolkit.isValid())
            QSKIP("this Qt build has no windows-1252 table of its own");
        const QString theirs = toolkit.decode(allBytes());
        const QString ours = cp1252::decode(allBytes());
        QCOMPARE(theirs.size(), 256);
        for (int b = 0; b < 256; ++b) {
            // Converters may differ on the unassigned bytes, so just the 251 assigned ones are
            // compared.
            if (std::find(std::begin(kUnassigned), std::end(kUnassigned), b) != std::end(kUnassigned))
                continue;
            QVERIFY2(ours.at(b) == theirs.at(b), qPrintable(QStringLiteral("byte 0x%1").arg(b, 2, 16)));
        }
    }
};

QTEST_GUILESS_MAIN(TestCp1252)
#include "test_cp1252.moc"
