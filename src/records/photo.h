#pragma once
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The consultant's photograph: its name in the record and its fit into the photograph box.
namespace records {

// The name the photograph box gives the default picture when the pointer passes over it; no such
// file exists, so a record holding it loads with the default picture.
inline const QString kDefaultPhotoName = QStringLiteral("Seigneur Ganesha");

// A photograph name may only name a file directly inside the image folder: not empty, no folder
// separator, not "." or "..", no control character. Dots elsewhere are ordinary characters.
bool isBarePhotoName(const QString &nomPhoto);

// A regular file, or a link to one. A FIFO, a device, a socket or a folder is none: opening one
// could wait for ever or read without end, so callers treat it as missing.
bool isRegularFile(const QString &path);

struct Photo
{
    QImage image; // null when the file is not a picture that can be read
    QSize size;   // the picture's own size, upright, to fit it by
};

// Reads the picture at path for a box of boxPixels: decoded no larger than it is painted there
// (fitPhoto), so a picture of any camera is read without holding its full size in memory.
Photo readPhoto(const QString &path, const QSize &boxPixels);

// The file to show for nomPhoto inside imageFolder ("…/IMAGE/"), or an empty text for the default
// picture. Whether the file exists is for the caller to test.
QString photoPath(const QString &imageFolder, const QString &nomPhoto);

// Where a picture of size picture is painted in a box of size box, both in the same unit: a
// picture smaller than the box both ways keeps its size; otherwise its longer side (a square
// counts as tall) fits the matching side of the box, proportions kept. Centred when centre is set,
// else from the box's top-left corner. An empty rectangle for a picture without size.
QRectF fitPhoto(const QSizeF &box, const QSizeF &picture, bool centre);

} // namespace records
