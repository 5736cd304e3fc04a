#pragma once
#include <QByteArray>
#include <QString>

// Windows-1252, the 8-bit code page of the files that the Windows program wrote.
// The five bytes that the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the
// C1 control of the same value (U+0081 ...) and encode back to their byte, so every byte sequence
// survives a decode and an encode unchanged. The other C1 controls (U+0080, U+0082 ...) have no byte.
namespace cp1252 {

QString decode(const QByteArray &bytes);
// Each UTF-16 unit outside the code page becomes '?'. When unencodable is given, it receives those
// characters, each once, in the order they first appear (a surrogate pair stays one character);
// it is empty when the whole text was encoded.
QByteArray encode(const QString &text, QString *unencodable = nullptr);

} // namespace cp1252
