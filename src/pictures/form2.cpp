#include "pictures/form2.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QtDebug>

#include <cmath>

namespace {

const QString kFolder = QStringLiteral(":/resources/pictures/");

QString pathOf(const QString &key)
{
    return kFolder + key + QStringLiteral(".svg");
}

bool validKey(const QString &key)
{
    // A bare name: no separator, nothing that leaves the folder.
    return !key.isEmpty() && !key.contains(QLatin1Char('/')) && !key.contains(QLatin1Char('\\'))
           && !key.startsWith(QLatin1Char('.'));
}

// Design sizes never change at run time; keep them once read.
QHash<QString, QSize> &designSizes()
{
    static QHash<QString, QSize> sizes;
    return sizes;
}

void warnUnknown(const QString &key)
{
    static QHash<QString, bool> warned;
    if (!warned.value(key)) {
        warned.insert(key, true);
        qWarning("Form2: no picture named \"%s\"", qPrintable(key));
    }
}

qreal screenRatio()
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return std::max<qreal>(1.0, app->devicePixelRatio());
    return 1.0;
}

QPixmap render(const QString &key, QSize size, qreal ratio)
{
    QSvgRenderer renderer(pathOf(key));
    if (!renderer.isValid())
        return {};
    const QSize device(std::max(1, int(std::lround(size.width() * ratio))),
                       std::max(1, int(std::lround(size.height() * ratio))));
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(device)));
    }
    QPixmap pm = QPixmap::fromImage(image);
    pm.setDevicePixelRatio(ratio);
    return pm;
}

QPixmap cachedPixmap(const QString &key, QSize size, qreal ratio)
{
    const QString cacheKey = QStringLiteral("Form2/%1/%2x%3@%4")
                                 .arg(key).arg(size.width()).arg(size.height()).arg(ratio);
    QPixmap pm;
    if (QPixmapCache::find(cacheKey, &pm))
        return pm;
    pm = render(key, size, ratio);
    if (!pm.isNull())
        QPixmapCache::insert(cacheKey, pm);
    return pm;
}

} // namespace

bool Form2::has(const QString &key)
{
    return validKey(key) && QFile::exists(pathOf(key));
}

QSize Form2::designSize(const QString &key)
{
    auto &sizes = designSizes();
    auto it = sizes.constFind(key);
    if (it != sizes.constEnd())
        return *it;
    if (!has(key))
        return {};
    QSvgRenderer renderer(pathOf(key));
    const QSize size = renderer.isValid() ? renderer.defaultSize() : QSize();
    sizes.insert(key, size);
    return size;
}

QPixmap Form2::pixmap(const QString &key, QSize pixelSize)
{
    const QSize design = designSize(key);
    if (!design.isValid() || design.isEmpty()) {
        warnUnknown(key);
        return {};
    }
    const QSize size = pixelSize.isEmpty() ? design : pixelSize;
    return cachedPixmap(key, size, screenRatio());
}

QIcon Form2::icon(const QString &key)
{
    const QSize design = designSize(key);
    if (design.isEmpty()) {
        warnUnknown(key);
        return {};
    }
    QIcon icon;
    icon.addPixmap(cachedPixmap(key, design, 1.0));
    icon.addPixmap(cachedPixmap(key, design, 2.0));
    return icon;
}

QCursor Form2::cursor()
{
    const QPixmap pm = pixmap(QStringLiteral("Image_Curseur"));
    if (pm.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(pm, cursorHotSpot.x(), cursorHotSpot.y());
}

bool Form2::paint(QPainter &painter, const QString &key, const QRectF &target)
{
    if (!has(key)) {
        warnUnknown(key);
        return false;
    }
    QSvgRenderer renderer(pathOf(key));
    if (!renderer.isValid())
        return false;
    renderer.render(&painter, target);
    return true;
}

QStringList Form2::keys()
{
    QStringList out;
    const QStringList files = QDir(kFolder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString &f : files)
        out << f.chopped(4);
    return out;
}
