/*
 * Converts between Windows-1252 bytes and QString, one byte for one UTF-16 unit in both
 * directions. decode and byteOf share the table kHigh for 0x80 to 0x9F; the other byte values
 * equal their code points.
 */
#include "records/cp1252.h"

#include <optional>

namespace cp1252 {

namespace {
// 0x80..0x9F; 0 marks the five unassigned bytes, which decode to the same C1 code point.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of one UTF-16 unit, or nothing when the code page has none.
std::optional<char> byteOf(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    // A 0 entry matches only its own position: U+0081 finds i = 1 and gives 0x81, while U+0080
    // meets 0x20AC at its position and has no byte.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i))
            return char(0x80 + i);
    return std::nullopt;
}
} // namespace

QString decode(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        // char may be signed, and then bytes from 0x80 up would be negative and miss the range
        // test.
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80])
            out += QChar(kHigh[b - 0x80]);
        else
            out += QChar(char16_t(b));
    }
    return out;
}

QByteArray encode(const QString &text, QString *unencodable)
{
    if (unencodable)
        unencodable->clear();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (const std::optional<char> b = byteOf(text[i].unicode())) {
            out += *b;
            continue;
        }
        out += '?';
        // A surrogate pair gives two question marks, one per unit, so the result has as many bytes
        // as text has units.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair)
            out += '?';
        if (unencodable) {
            const QString ch = text.mid(i, pair ? 2 : 1);
            if (!unencodable->contains(ch))
                *unencodable += ch;
        }
        if (pair)
            ++i;
    }
    return out;
}

} // namespace cp1252
