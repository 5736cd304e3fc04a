#pragma once
#include <QString>

// Whole-file reads and writes of the program's 8-bit text files (Windows-1252).
namespace textfile {

// Empty text and *ok false when the file cannot be read.
QString readAll(const QString &path, bool *ok = nullptr);
// Written through a temporary file and committed at the end: on failure the old file is intact.
bool writeAll(const QString &path, const QString &text);
// The same for UTF-8 text.
bool writeAllUtf8(const QString &path, const QString &text);

} // namespace textfile
