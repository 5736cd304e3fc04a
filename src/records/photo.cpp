#include "records/photo.h"

namespace records {

bool isBarePhotoName(const QString &nomPhoto)
{
    if (nomPhoto.isEmpty() || nomPhoto.contains(u'/') || nomPhoto.contains(u'\\')
        || nomPhoto.contains(QStringLiteral("..")))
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

QRectF fitPhoto(const QSizeF &box, const QSizeF &picture, bool centre)
{
    const qreal W = box.width(), H = box.height(), pw = picture.width(), ph = picture.height();
    if (pw <= 0 || ph <= 0 || W <= 0 || H <= 0)
        return {};
    qreal r = 1;
    if (!(W > pw && H > ph))
        r = pw > ph ? pw / W : ph / H;
    const QSizeF painted(pw / r, ph / r);
    if (!centre)
        return QRectF(QPointF(0, 0), painted);
    return QRectF(QPointF((W - painted.width()) / 2, (H - painted.height()) / 2), painted);
}

} // namespace records
