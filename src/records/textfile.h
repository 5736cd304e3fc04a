#pragma once
#include <QString>

// Whole-file reads and writes of the program's 8-bit text files (Windows-1252). Each returns the
// reason of a failure in French, empty when it went well.
namespace textfile {

// The file's bytes; error gets the reason when it cannot be read (the bytes are then empty). Only
// a regular file, or a link to one, is opened: anything else cannot be read.
QByteArray readBytes(const QString &path, QString &error);
// The file's text, read the same way; *error gets the reason when it cannot be read.
QString readAll(const QString &path, QString *error = nullptr);
// Written through a temporary file and committed at the end: on failure the old file is intact.
// A path that is a symbolic link is never written.
QString writeAll(const QString &path, const QString &text);
// The same for bytes already encoded.
QString writeBytes(const QString &path, const QByteArray &bytes);

// How moveFile moves a file: by a rename where the file system allows it (a copy between two file
// systems), or always by a copy, as between two file systems.
enum class MoveBy { Rename, Copy };

// Moves the file from to the path to, where no file may be. Between two file systems the file
// is copied through writeBytes and compared with the source, which is removed only then. On a
// failure the source is untouched and no file is left at to.
QString moveFile(const QString &from, const QString &to, MoveBy by = MoveBy::Rename);

// The French text of the reason of a file error as Qt words it: the system's text (in the C or
// the current locale, or Qt's own wording) for the reasons the file system commonly gives, alone
// or within one of Qt's file errors. Any other reason is returned as the system gave it.
QString frenchReason(const QString &why);

} // namespace textfile
