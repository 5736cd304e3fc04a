#pragma once
#include <QByteArray>
#include <QString>

// Windows-1252, the 8-bit code page of the files that the Windows program wrote.
namespace cp1252 {

QString decode(const QByteArray &bytes);
// Characters outside the code page become '?'.
QByteArray encode(const QString &text);

} // namespace cp1252
