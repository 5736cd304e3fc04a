#include "pictures/form2.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QRawFont>
#include <QSvgRenderer>
#include <QTemporaryFile>
#include <QTimer>
#include <QWindow>
#include <QXmlStreamReader>
#include <QtEndian>
#include <QtDebug>

#include <cmath>
#include <cstring>
#include <vector>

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

int gParses = 0;

qreal screenRatio()
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return std::max<qreal>(1.0, app->devicePixelRatio());
    return 1.0;
}

QByteArray readPicture(const QString &key)
{
    QFile f(pathOf(key));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A length of the root element in pixels: a bare number or one in "px"; 0 for any other unit.
int pixelLength(QStringView text)
{
    if (text.endsWith(QLatin1String("px")))
        text.chop(2);
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && v > 0 ? int(std::lround(v)) : 0;
}

// The picture's own size, from the width and height of its root element when it gives them in
// pixels; otherwise the renderer's reading of it (a full parse).
QSize sizeOf(const QByteArray &svg)
{
    QXmlStreamReader xml(svg);
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    if (xml.isStartElement() && xml.name() == QLatin1String("svg")) {
        const QSize size(pixelLength(xml.attributes().value(QLatin1String("width"))),
                         pixelLength(xml.attributes().value(QLatin1String("height"))));
        if (!size.isEmpty())
            return size;
    }
    ++gParses;
    QSvgRenderer renderer(svg);
    return renderer.isValid() ? renderer.defaultSize() : QSize();
}

QString gDrawnFolder; // empty: drawn pictures are not kept between runs

// A drawn picture kept on disk: a header, then the pixels as the pixmap holds them. The file's name
// tells the picture, its size in device pixels and a digest of what it was drawn from (the
// picture's bytes, the renderer's version and the fonts of its text), so that a picture drawn
// from anything else is never read back. The header's checksum covers that name, the header and
// the pixels: a file changed in any of them, or another picture's file put in its place, is
// drawn again.
constexpr char kDrawnMagic[8] = {'T', 'X', 'P', 'I', 'C', 'T', '0', '2'};
struct DrawnHeader
{
    char magic[8];
    qint32 width, height, format, bytesPerLine;
    quint64 checksum;
};
static_assert(sizeof(DrawnHeader) == 32, "no padding in the kept header");

// A fast 64-bit hash of the xxHash64 kind: four lanes of 64-bit words, then the tail.
constexpr quint64 kPrime1 = 0x9E3779B185EBCA87ULL, kPrime2 = 0xC2B2AE3D27D4EB4FULL, kPrime3 = 0x165667B19E3779F9ULL,
                  kPrime4 = 0x85EBCA77C2B2AE63ULL, kPrime5 = 0x27D4EB2F165667C5ULL;

constexpr quint64 rotl(quint64 x, int r)
{
    return (x << r) | (x >> (64 - r));
}

quint64 word64(const uchar *p)
{
    quint64 v;
    std::memcpy(&v, p, sizeof v);
    return qFromLittleEndian(v);
}

quint64 lane(quint64 acc, quint64 input)
{
    return rotl(acc + input * kPrime2, 31) * kPrime1;
}

quint64 hash64(const void *data, qsizetype size, quint64 seed)
{
    const auto *p = static_cast<const uchar *>(data);
    const uchar *const end = p + size;
    quint64 h;
    if (size >= 32) {
        quint64 v[4] = {seed + kPrime1 + kPrime2, seed + kPrime2, seed, seed - kPrime1};
        for (; end - p >= 32; p += 32)
            for (int i = 0; i < 4; ++i)
                v[i] = lane(v[i], word64(p + 8 * i));
        h = rotl(v[0], 1) + rotl(v[1], 7) + rotl(v[2], 12) + rotl(v[3], 18);
        for (const quint64 x : v)
            h = (h ^ lane(0, x)) * kPrime1 + kPrime4;
    } else {
        h = seed + kPrime5;
    }
    h += quint64(size);
    for (; end - p >= 8; p += 8)
        h = rotl(h ^ lane(0, word64(p)), 27) * kPrime1 + kPrime4;
    for (; p < end; ++p)
        h = rotl(h ^ (*p * kPrime5), 11) * kPrime1;
    h = (h ^ (h >> 33)) * kPrime2;
    h = (h ^ (h >> 29)) * kPrime3;
    return h ^ (h >> 32);
}

// The checksum of a kept file of that name: its header (with no checksum yet) and its pixels.
quint64 drawnChecksum(const QString &name, DrawnHeader header, const uchar *pixels, qsizetype size)
{
    header.checksum = 0;
    const QByteArray id = name.toUtf8();
    quint64 seed = hash64(id.constData(), id.size(), 0);
    seed = hash64(&header, sizeof header, seed);
    return hash64(pixels, size, seed);
}

struct DrawnFile
{
    QString path;    // the drawing of these bytes
    QString pattern; // every drawing of the key at this size, whatever it was drawn from
};

// What the text of a picture is drawn with: for each text element, the font the system gives for
// its family and style, named by its header table (version, revision, dates).
void addTextFonts(QCryptographicHash &digest, const QByteArray &svg)
{
    if (!svg.contains("<text"))
        return;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("text"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        QFont font(a.value(QLatin1String("font-family")).toString());
        font.setBold(a.value(QLatin1String("font-weight")) == QLatin1String("bold"));
        font.setItalic(a.value(QLatin1String("font-style")) == QLatin1String("italic"));
        const QRawFont raw = QRawFont::fromFont(font);
        digest.addData(raw.familyName().toUtf8());
        digest.addData(raw.styleName().toUtf8());
        digest.addData(raw.fontTable("head"));
    }
}

DrawnFile drawnFile(const QString &key, const QByteArray &svg, QSize device)
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    digest.addData(svg);
    digest.addData(QByteArrayView(qVersion()));
    addTextFonts(digest, svg);
    const QString stem = QStringLiteral("%1-%2x%3-").arg(key).arg(device.width()).arg(device.height());
    return {gDrawnFolder + QLatin1Char('/') + stem + QString::fromLatin1(digest.result().toHex().left(16))
                + QStringLiteral(".px"),
            stem + QStringLiteral("*.px")};
}

bool keptFormat(int format)
{
    return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32;
}

// The drawing kept in the file, or a null image when there is none, it is not whole or it does
// not match its checksum.
QImage readDrawn(const QString &path, QSize device)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() < qint64(sizeof(DrawnHeader)))
        return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    DrawnHeader h{};
    if (f.read(reinterpret_cast<char *>(&h), sizeof h) != qint64(sizeof h)
        || std::memcmp(h.magic, kDrawnMagic, sizeof kDrawnMagic) != 0 || h.width != device.width()
        || h.height != device.height() || !keptFormat(h.format))
        return {};
    QImage image(device, QImage::Format(h.format));
    if (image.isNull() || h.bytesPerLine != image.bytesPerLine()
        || info.size() != qint64(sizeof h) + image.sizeInBytes()
        || f.read(reinterpret_cast<char *>(image.bits()), image.sizeInBytes()) != image.sizeInBytes()
        || drawnChecksum(info.fileName(), h, image.constBits(), image.sizeInBytes()) != h.checksum)
        return {};
    return image;
}

// Writes a drawing for the next runs and removes the key's older drawings at that size. A cache:
// whatever fails leaves the picture drawn on the next start, and says nothing. The file is written
// beside its place with no name (or a temporary one) and put in place once whole, so that a process
// ended meanwhile leaves no part of a file; nothing waits for the disk: a drawing lost in a crash of
// the system is drawn again. Whatever is in the file's place, a link among others, is replaced,
// never written through.
void writeDrawn(const DrawnFile &file, const QImage &image)
{
    if (!keptFormat(image.format()) || !QDir().mkpath(gDrawnFolder))
        return;
    QTemporaryFile f(file.path + QStringLiteral(".XXXXXX"));
    if (!f.open())
        return;
    DrawnHeader h{};
    std::memcpy(h.magic, kDrawnMagic, sizeof kDrawnMagic);
    h.width = image.width();
    h.height = image.height();
    h.format = image.format();
    h.bytesPerLine = int(image.bytesPerLine());
    const QString name = QFileInfo(file.path).fileName();
    h.checksum = drawnChecksum(name, h, image.constBits(), image.sizeInBytes());
    // A full disk can cut the file short without a failed write: its size is checked too.
    const qint64 whole = qint64(sizeof h) + image.sizeInBytes();
    if (f.write(reinterpret_cast<const char *>(&h), sizeof h) != qint64(sizeof h)
        || f.write(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()) != image.sizeInBytes()
        || !f.flush() || f.size() != whole)
        return;
    QFile::remove(file.path);
    if (!f.rename(file.path))
        return;
    f.setAutoRemove(false);
    const QDir folder(gDrawnFolder);
    for (const QString &older : folder.entryList({file.pattern}, QDir::Files | QDir::Hidden))
        if (older != name)
            QFile::remove(folder.filePath(older));
}

struct PendingDrawing
{
    DrawnFile file;
    QImage image;
};

// Drawings waiting to be written, while writes wait for the first frame.
std::vector<PendingDrawing> gPending;
bool gWritesWait = false;

void writePending()
{
    std::vector<PendingDrawing> pending;
    pending.swap(gPending);
    for (const PendingDrawing &p : pending)
        if (p.file.path.startsWith(gDrawnFolder + QLatin1Char('/')))
            writeDrawn(p.file, p.image);
}

// The drawing kept for that file: one waiting to be written, or the file's (see readDrawn).
QImage keptDrawing(const QString &path, QSize device)
{
    for (const PendingDrawing &p : gPending)
        if (p.file.path == path)
            return p.image;
    return readDrawn(path, device);
}

// Keeps a drawing for the next runs: written now, or queued while writes wait for the first frame.
void keepDrawn(const DrawnFile &file, const QImage &image)
{
    if (!gWritesWait) {
        writeDrawn(file, image);
        return;
    }
    for (PendingDrawing &p : gPending)
        if (p.file.path == file.path) {
            p.image = image;
            return;
        }
    gPending.push_back({file, image});
}

// Watches the application's windows for the first one exposed; once the event loop is back from
// painting it, the waiting drawings are written and later ones are written when drawn.
class FirstFrameWatch : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType()
            && static_cast<QWindow *>(watched)->isExposed()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                gWritesWait = false;
                writePending();
                deleteLater();
            });
        }
        return false;
    }
};

QSize deviceSize(QSize size, qreal ratio)
{
    return {std::max(1, int(std::lround(size.width() * ratio))), std::max(1, int(std::lround(size.height() * ratio)))};
}

QPixmap render(const QByteArray &svg, QSize size, qreal ratio)
{
    ++gParses;
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    const QSize device = deviceSize(size, ratio);
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(device)));
    }
    QPixmap pm = QPixmap::fromImage(std::move(image));
    pm.setDevicePixelRatio(ratio);
    return pm;
}

// The design size, kept once known; svg is filled when the file had to be read for it.
QSize knownDesignSize(const QString &key, QByteArray *svg)
{
    auto &sizes = designSizes();
    auto it = sizes.constFind(key);
    if (it != sizes.constEnd())
        return *it;
    if (!Form2::has(key))
        return {};
    const QByteArray bytes = readPicture(key);
    const QSize size = sizeOf(bytes);
    sizes.insert(key, size);
    if (svg)
        *svg = bytes;
    return size;
}

// The picture drawn at size for the ratio, once: later calls take it from the cache. An empty
// size is the design size.
QPixmap cachedPixmap(const QString &key, QSize size, qreal ratio)
{
    QByteArray svg;
    if (size.isEmpty())
        size = knownDesignSize(key, &svg);
    if (size.isEmpty())
        return {};
    const QString cacheKey =
        QStringLiteral("Form2/%1/%2x%3@%4").arg(key).arg(size.width()).arg(size.height()).arg(ratio);
    QPixmap pm;
    if (QPixmapCache::find(cacheKey, &pm))
        return pm;
    if (svg.isEmpty())
        svg = readPicture(key);
    const QSize device = deviceSize(size, ratio);
    const DrawnFile file = gDrawnFolder.isEmpty() ? DrawnFile() : drawnFile(key, svg, device);
    if (QImage kept = file.path.isEmpty() ? QImage() : keptDrawing(file.path, device); !kept.isNull()) {
        pm = QPixmap::fromImage(std::move(kept));
        pm.setDevicePixelRatio(ratio);
    } else {
        pm = render(svg, size, ratio);
        if (!pm.isNull() && !file.path.isEmpty())
            keepDrawn(file, pm.toImage());
    }
    if (!pm.isNull())
        QPixmapCache::insert(cacheKey, pm);
    return pm;
}

// A button picture drawn when a button paints it, at the size and the pixel ratio it is painted
// at: nothing is drawn for a ratio no screen shows.
class PictureIconEngine : public QIconEngine
{
public:
    explicit PictureIconEngine(const QString &key)
        : m_key(key)
    {}

    QString key() const override { return QStringLiteral("Form2"); }
    QIconEngine *clone() const override { return new PictureIconEngine(m_key); }

    // The design size fitted into the size asked for, aspect kept.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const QSize design = knownDesignSize(m_key, nullptr);
        return design.isEmpty() || !size.isValid() ? design : design.scaled(size, Qt::KeepAspectRatio);
    }

    // size is in device pixels; the caller sets the ratio.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize fitted = actualSize(size, mode, state);
        if (fitted.isEmpty())
            return {};
        const QPixmap normal = cachedPixmap(m_key, fitted, 1.0);
        if (mode == QIcon::Normal || normal.isNull())
            return normal;
        // The disabled, active and selected looks as the style makes them from a plain picture.
        return QIcon(normal).pixmap(fitted, 1.0, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : screenRatio();
        QPixmap pm = pixmap(rect.size() * ratio, mode, state);
        pm.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pm);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {knownDesignSize(m_key, nullptr)}; }

private:
    QString m_key;
};

} // namespace

bool Form2::has(const QString &key)
{
    return validKey(key) && QFile::exists(pathOf(key));
}

QSize Form2::designSize(const QString &key)
{
    return knownDesignSize(key, nullptr);
}

QPixmap Form2::pixmap(const QString &key, QSize pixelSize, qreal ratio)
{
    const QPixmap pm = has(key) ? cachedPixmap(key, pixelSize, ratio > 0 ? ratio : screenRatio()) : QPixmap();
    if (pm.isNull())
        warnUnknown(key);
    return pm;
}

void Form2::keepDrawnPicturesIn(const QString &folder)
{
    gDrawnFolder = folder;
}

void Form2::writeKeptPicturesAfterFirstFrame()
{
    auto *app = QCoreApplication::instance();
    if (gWritesWait || !app)
        return;
    gWritesWait = true;
    app->installEventFilter(new FirstFrameWatch(app));
    static bool atExit = false;
    if (!atExit) {
        atExit = true;
        qAddPostRoutine([] {
            gWritesWait = false;
            writePending();
        });
    }
}

QIcon Form2::icon(const QString &key)
{
    if (designSize(key).isEmpty()) {
        warnUnknown(key);
        return {};
    }
    return QIcon(new PictureIconEngine(key));
}

int Form2::parses()
{
    return gParses;
}

QCursor Form2::cursor()
{
    // One pointer shared by every box that shows it: a pointer made from a picture computes its
    // masks, and the display makes one pointer of its own per distinct one. Released with the
    // application, before the pictures can no longer be freed.
    static QCursor *made = nullptr;
    const QPixmap pm = pixmap(QStringLiteral("Image_Curseur"));
    if (pm.isNull())
        return QCursor(Qt::ArrowCursor);
    if (!made || made->pixmap().cacheKey() != pm.cacheKey()) {
        if (!made)
            qAddPostRoutine([] {
                delete made;
                made = nullptr;
            });
        delete made;
        made = new QCursor(pm, cursorHotSpot.x(), cursorHotSpot.y());
    }
    return *made;
}

bool Form2::paint(QPainter &painter, const QString &key, const QRectF &target)
{
    if (!has(key)) {
        warnUnknown(key);
        return false;
    }
    ++gParses;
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
