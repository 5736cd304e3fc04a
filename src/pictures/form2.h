#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;

// The picture store: the program's own pictures, kept as SVG files in the
// resources (":/resources/pictures/<key>.svg"). A key is the picture's name,
// with the index of a picture array after an underscore: "Image_Kundali_2",
// "Diskette_1", "DOSSIER_3".
//
// Theme pictures in pairs: index 1 serves the Azur colour set, index 0 the
// Mauve one. Image_Kundali_<n> is indexed by the theme number 0..3.
//
// Design sizes are in device-independent pixels (15 twips = 1 pixel). The
// pictures meant for the printed page have a size in inches; paint() draws
// them as vectors into any rectangle:
//   ImageTriDeva_NB_1/2    0.48 x 0.48 in (design 46 x 46)
//   Image_PalaisDestin_NB  3.22 x 2.33 in (design 309 x 224)
//   Picture_NoirBlanc, Image_AUM: printed stretched, same layout as on screen.
class Form2
{
public:
    // The picture rendered at pixelSize (device-independent pixels), or at its
    // design size when pixelSize is empty, for the device pixel ratio given (the
    // screen the picture is shown on; 0: the application's). Drawn once and
    // cached. A null pixmap for an unknown key.
    static QPixmap pixmap(const QString &key, QSize pixelSize = {}, qreal ratio = 0);
    // Where drawn pictures are kept between runs, so that a later start reads the pixels instead
    // of drawing them again (empty, the default: nowhere). Nothing is said when the folder cannot
    // be written; a kept drawing that is not whole, or does not match its checksum, is drawn again.
    static void keepDrawnPicturesIn(const QString &folder);
    // From now on, drawings to keep wait in memory until the first window shown is painted, and are
    // written once the event loop is back from painting it, or when the application ends if that
    // comes first: a start spends nothing on writing before its first frame. Drawings made later are
    // written when drawn, as they are without this call.
    static void writeKeptPicturesAfterFirstFrame();
    // The picture for buttons: its design size fitted into the button's icon
    // size, drawn when first painted, at the ratio it is painted at.
    static QIcon icon(const QString &key);
    // The custom pointer of the chart boxes, the lists and the photograph box
    // (Image_Curseur, hot spot at its tip).
    static QCursor cursor();
    static bool has(const QString &key);
    // The size the picture was drawn for, read from the file's own width and
    // height; empty for an unknown key.
    static QSize designSize(const QString &key);

    // Draws the picture as vectors, stretched over target (printer, preview).
    // Returns false for an unknown key.
    static bool paint(QPainter &painter, const QString &key, const QRectF &target);

    // Every key the store holds, sorted.
    static QStringList keys();

    // How many times a picture file was parsed so far in this process.
    static int parses();

    static constexpr QPoint cursorHotSpot{1, 1};
};
