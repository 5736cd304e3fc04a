/*
 * Checks photograph names, builds their paths, and reads and places the pictures. readPhoto asks
 * fitPhoto for the painted size before decoding, so decoding and painting follow one rule. The
 * size it returns is the full upright one, even when the image was decoded smaller.
 */
#include "records/photo.h"

#include <QFileInfo>
#include <QImageReader>

namespace records {

bool isBarePhotoName(const QString &nomPhoto)
{
    if (nomPhoto.isEmpty() || nomPhoto == u'.' || nomPhoto == QStringLiteral("..") || nomPhoto.contains(u'/')
        || nomPhoto.contains(u'\\'))
        return false;
    for (QChar c : nomPhoto) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString photoPath(const QString &imageFolder, const QString &nomPhoto)
{
    return isBarePhotoName(nomPhoto) ? imageFolder + nomPhoto : QString();
}

bool isRegularFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

Photo readPhoto(const QString &path, const QSize &boxPixels)
{
    if (!isRegularFile(path))
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid()) {
        // No size in the header: read as it is.
        const QImage image = reader.read();
        return Photo{image, image.size()};
    }
    // The quarter-turn bit is also set for 270 degrees and for mirrored quarter turns. Scaling
    // happens before the turn, so a turned picture needs its painted size transposed back.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = turned ? stored.transposed() : stored;
    const QSize painted = fitPhoto(QSizeF(boxPixels), QSizeF(upright), true).size().toSize();
    // Only a reduction is requested, since fitPhoto can also enlarge: 150 by 120 in a 200 by 100
    // box is painted 200 by 160.
    if (painted.width() > 0 && painted.width() < upright.width() && painted.height() < upright.height())
        reader.setScaledSize(turned ? painted.transposed() : painted);
    const QImage image = reader.read();
    return Photo{image, image.isNull() ? QSize() : upright};
}

QRectF fitPhoto(const QSizeF &box, const QSizeF &picture, bool centre)
{
    const qreal W = box.width(), H = box.height(), pw = picture.width(), ph = picture.height();
    if (pw <= 0 || ph <= 0 || W <= 0 || H <= 0)
        return {};
    qreal r = 1;
    // r divides both sides: 400 by 200 in a 100 by 100 box gives r = 4, painted 100 by 50.
    if (!(W > pw && H > ph))
        r = pw > ph ? pw / W : ph / H;
    const QSizeF painted(pw / r, ph / r);
    if (!centre)
        return QRectF(QPointF(0, 0), painted);
    return QRectF(QPointF((W - painted.width()) / 2, (H - painted.height()) / 2), painted);
}

} // namespace records
