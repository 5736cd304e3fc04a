#pragma once
#include <QString>

// The rules of the file names that the program makes from a consultant's names.
namespace records {

// The longest name the file systems take, in bytes of UTF-8.
constexpr qsizetype kMaxFileNameBytes = 255;

// Every character that a file name cannot hold (the separators "/" and "\", and ":", "*", "?",
// double quote, "<", ">", "|" and the control characters) replaced by "_".
QString withFileNameCharacters(QString name);

// The longest start of stem, never half a character, that fits kMaxFileNameBytes with extension.
QString stemThatFits(QString stem, const QString &extension);

} // namespace records
