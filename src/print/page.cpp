#include "print/page.h"

#include "chart/palette.h"
#include "pictures/geometry.h"

#include <QCache>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace print {

namespace {

// The font engine rounds a font's pixel size, which makes a small text wider or narrower than its
// size says. The glyphs come from a large font scaled down to the exact size instead.
constexpr int kReferencePixels = 1000;

QFont referenceFont(const TextState &t)
{
    QFont f(geometry::face(t.fontName));
    f.setPixelSize(kReferencePixels);
    f.setBold(t.bold);
    f.setHintingPreference(QFont::PreferNoHinting); // widths scale with the page, as on the printer
    return f;
}

} // namespace

// ------------------------------------------------------------------------------ preview cache

namespace {

// One glyph of a font at a scale, its origin past a pixel's corner by a whole number of quarter
// pixels across and by the exact fraction of its text's baseline down (the texts of a row share
// it, and a thin stroke along the baseline keeps its exact height).
struct GlyphKey
{
    QRawFont font;
    quint32 glyph;
    double sx, sy; // image pixels per pixel of the font
    int qx;        // quarters of a pixel, 0 to 3
    double fy;     // 0 to 1
    bool operator==(const GlyphKey &o) const
    {
        return glyph == o.glyph && qx == o.qx && fy == o.fy && sx == o.sx && sy == o.sy && font == o.font;
    }
};
size_t qHash(const GlyphKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.font, k.glyph, k.sx, k.sy, k.qx, k.fy);
}

// One text in its font and colour, its first character cell's corner at (x, y) image pixels.
struct TextKey
{
    QString text, fontName;
    double fontSize;
    bool bold;
    QRgb colour;
    double x, y, sx, sy; // sx, sy: image pixels per pixel of the reference font
    bool operator==(const TextKey &o) const
    {
        return x == o.x && y == o.y && text == o.text && colour == o.colour && fontSize == o.fontSize && bold == o.bold
               && sx == o.sx && sy == o.sy && fontName == o.fontName;
    }
};
size_t qHash(const TextKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.x, k.y, k.fontSize, k.colour);
}

// One picture (by its name, or the image's own key) over a rectangle of image pixels.
struct PictureKey
{
    QString name;
    qint64 image;
    QRectF target;
    bool operator==(const PictureKey &o) const { return image == o.image && target == o.target && name == o.name; }
};
size_t qHash(const PictureKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.name, k.image, k.target.x(), k.target.y(), k.target.width(), k.target.height());
}

// Pixels to lay down at a place: a glyph's relative to its whole-pixel origin, a text's or a
// picture's on the image.
struct Ink
{
    QImage image; // premultiplied; null where nothing is drawn
    QPoint at;
};

// What a kept piece costs: its pixels and the image that holds them.
int bytes(const Ink &ink)
{
    return int(ink.image.sizeInBytes()) + 256;
}

// Over a transparent image covering `area`, with the page's rendering hints.
template <typename Paint> Ink drawnOver(const QRect &area, Paint paint)
{
    if (area.isEmpty())
        return {};
    Ink ink{QImage(area.size(), QImage::Format_ARGB32_Premultiplied), area.topLeft()};
    ink.image.fill(Qt::transparent);
    QPainter p(&ink.image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(-area.topLeft());
    paint(p);
    return ink;
}

// Ink laid down on the painter's device, whatever its transform.
void layDown(QPainter &painter, const Ink &ink)
{
    if (ink.image.isNull())
        return;
    const QTransform kept = painter.worldTransform();
    painter.resetTransform();
    painter.drawImage(ink.at, ink.image);
    painter.setWorldTransform(kept);
}

// The value kept under key, or the one made, which the cache then keeps.
template <typename Key, typename Make> Ink keptOrMade(QCache<Key, Ink> &cache, const Key &key, Make make)
{
    if (const Ink *found = cache.object(key))
        return *found;
    const Ink made = make();
    cache.insert(key, new Ink(made), bytes(made));
    return made;
}

} // namespace

struct PreviewCache::Store
{
    // Bounds in bytes; the pieces of one sheet take a fifth of each at most.
    QCache<GlyphKey, Ink> glyphs{2 << 20};
    QCache<TextKey, Ink> texts{2 << 20};
    QCache<PictureKey, Ink> pictures{4 << 20};

    // Each glyph's outline at the font's size, and at each scale with its curves cut into straight
    // pieces a sixteenth of a pixel long at most: the rasterizer gives a straight edge its exact
    // share of each pixel, and a glyph a few pixels high keeps its exact ink.
    struct OutlineKey
    {
        QRawFont font;
        quint32 glyph;
        double sx, sy;
        bool operator==(const OutlineKey &o) const
        {
            return glyph == o.glyph && sx == o.sx && sy == o.sy && font == o.font;
        }
        friend size_t qHash(const OutlineKey &k, size_t seed = 0)
        {
            return qHashMulti(seed, k.font, k.glyph, k.sx, k.sy);
        }
    };
    QHash<std::pair<QRawFont, quint32>, QPainterPath> shapes;
    QHash<OutlineKey, QPainterPath> outlines;

    const QPainterPath &outline(const GlyphKey &k)
    {
        const OutlineKey key{k.font, k.glyph, k.sx, k.sy};
        if (const auto found = outlines.constFind(key); found != outlines.constEnd())
            return *found;
        const std::pair<QRawFont, quint32> glyph(k.font, k.glyph);
        auto shape = shapes.constFind(glyph);
        if (shape == shapes.constEnd())
            shape = shapes.insert(glyph, k.font.pathForGlyph(k.glyph));
        constexpr double fine = 16;
        QPainterPath flat;
        for (QPolygonF piece : shape->toSubpathPolygons(QTransform::fromScale(k.sx * fine, k.sy * fine))) {
            for (QPointF &p : piece)
                p /= fine;
            flat.addPolygon(piece);
            flat.closeSubpath();
        }
        return *outlines.insert(key, flat);
    }

    Ink glyph(const GlyphKey &k)
    {
        return keptOrMade(glyphs, k, [&] {
            const QPainterPath path = outline(k).translated(k.qx / 4.0, k.fy);
            if (path.isEmpty())
                return Ink{};
            return drawnOver(path.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1),
                             [&](QPainter &p) { p.fillPath(path, Qt::black); });
        });
    }
};

PreviewCache::PreviewCache()
    : m_store(std::make_unique<Store>())
{}

PreviewCache::~PreviewCache() = default;

namespace {

// The parts of a text between its tabs, each with where it starts in pixels of the font measured
// by `metrics` from the text's start: each tab moves on to the next stop, `stop` pixels apart.
struct TabPart
{
    double x;
    QString text;
};
std::vector<TabPart> tabParts(const QString &s, double stop, const QFontMetricsF &metrics)
{
    std::vector<TabPart> out;
    double x = 0;
    const QStringList parts = s.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            x = (std::floor(x / stop + 1e-9) + 1) * stop;
        if (!parts[i].isEmpty()) {
            out.push_back({x, parts[i]});
            if (i + 1 < parts.size())
                x += metrics.horizontalAdvance(parts[i]);
        }
    }
    return out;
}

// How far right of its start the ink of s reaches in the reference font of `state`, in inches of a
// page where an inch holds pixelsPerInch of the font's pixels. Measuring shapes the text, and a
// sheet measures the same few texts at every drawing and in several sizes: the pixels of the
// reference font are kept for the texts measured lately.
double inkInches(const QString &s, const TextState &state, double pixelsPerInch)
{
    const bool tabbed = s.contains(QLatin1Char('\t')); // where its tabs stop depends on the size
    const QString key = state.fontName + QChar(0) + QChar(state.bold ? u'b' : u'n')
                        + (tabbed ? QString::number(pixelsPerInch, 'g', 17) : QString()) + QChar(0) + s;
    thread_local QHash<QString, double> measured;
    if (const auto it = measured.constFind(key); it != measured.cend())
        return *it / pixelsPerInch;
    const QFontMetricsF metrics(referenceFont(state));
    double right = 0;
    for (const TabPart &part : tabParts(s, pixelsPerInch, metrics)) {
        qsizetype n = part.text.size();
        while (n > 0 && part.text[n - 1].isSpace())
            --n;
        if (n > 0)
            right = std::max(right, part.x + metrics.boundingRect(part.text.left(n)).right());
    }
    if (measured.size() >= 1000)
        measured.clear();
    measured.insert(key, right);
    return right / pixelsPerInch;
}

} // namespace

double Page::inkWidth(const QString &s) const
{
    // A font of fontSize points is fontSize / 72 inch high: kReferencePixels pixels.
    return inkInches(s, text, kReferencePixels * 72.0 / std::max(0.1, text.fontSize));
}

// ------------------------------------------------------------------------------ painter page

PainterPage::PainterPage(QPainter &painter, double ratio, PreviewCache *kept)
    : m_painter(painter)
    , m_scale(painter.device()->logicalDpiX() * ratio)
    , m_kept(kept)
{
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QPen PainterPage::pen(const QColor &colour) const
{
    // One pixel of a 96 dpi page, never thinner than one device pixel.
    QPen p(colour, std::max(1.0, m_scale / 96.0));
    // Square caps run half a pen width past the end points, so separate lines meeting at a corner
    // leave no notch.
    p.setCapStyle(Qt::SquareCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

PainterPage::ScaledFont PainterPage::font() const
{
    const double pixels = std::max(0.1, text.fontSize) * m_painter.device()->logicalDpiY() / 72.0;
    return {referenceFont(text), pixels / kReferencePixels};
}

void PainterPage::printText(const QString &s)
{
    if (s.isEmpty())
        return;
    const ScaledFont f = font();
    if (m_kept) {
        keptText(s, f);
        return;
    }
    const QFontMetricsF metrics(f.font);
    const QPointF topLeft = device({text.x, text.y});
    m_painter.save();
    m_painter.translate(topLeft);
    m_painter.scale(f.scale, f.scale);
    m_painter.setFont(f.font);
    m_painter.setPen(text.colour);
    for (const TabPart &part : tabParts(s, m_scale / f.scale, metrics))
        m_painter.drawText(QPointF(part.x, metrics.ascent()), part.text);
    m_painter.restore();
}

double PainterPage::inkWidth(const QString &s) const
{
    return inkInches(s, text, m_scale / font().scale);
}

void PainterPage::keptText(const QString &s, const ScaledFont &f)
{
    // Image pixels: the painter's transform scales the device's pixels and moves them.
    const QTransform onImage = m_painter.worldTransform();
    const QPointF origin = onImage.map(device({text.x, text.y}));
    const double sx = onImage.m11() * f.scale, sy = onImage.m22() * f.scale;
    PreviewCache::Store &store = *m_kept->m_store;
    const TextKey key{s, text.fontName, text.fontSize, text.bold, text.colour.rgba(), origin.x(), origin.y(), sx, sy};
    layDown(m_painter, keptOrMade(store.texts, key, [&] {
                // Each glyph where the text's layout at the reference size puts it, scaled, its origin
                // rounded to a quarter pixel across.
                struct Placed
                {
                    Ink glyph;
                    QPoint at;
                };
                std::vector<Placed> placed;
                QRect area;
                const QFontMetricsF metrics(f.font);
                for (const TabPart &part : tabParts(s, m_scale / f.scale, metrics)) {
                    QTextLayout layout(part.text, f.font);
                    layout.beginLayout();
                    QTextLine line = layout.createLine();
                    line.setLineWidth(1e9);
                    layout.endLayout();
                    const double baseline = line.y() + line.ascent();
                    for (const QGlyphRun &run : layout.glyphRuns()) {
                        const QList<quint32> glyphs = run.glyphIndexes();
                        const QList<QPointF> positions = run.positions();
                        for (qsizetype i = 0; i < glyphs.size(); ++i) {
                            const QPointF at = origin
                                               + QPointF(sx * (part.x + positions[i].x()),
                                                         sy * (metrics.ascent() + positions[i].y() - baseline));
                            const int qx = int(std::lround(at.x() * 4));
                            const double y = std::floor(at.y());
                            const QPoint whole(qx >> 2, int(y)); // qx >> 2: the floor of a quarter count
                            const Ink glyph = store.glyph({run.rawFont(), glyphs[i], sx, sy, qx & 3, at.y() - y});
                            if (glyph.image.isNull())
                                continue;
                            placed.push_back({glyph, whole + glyph.at});
                            area |= QRect(whole + glyph.at, glyph.image.size());
                        }
                    }
                }
                return drawnOver(area, [&](QPainter &p) {
                    for (const Placed &g : placed)
                        p.drawImage(g.at, g.glyph.image);
                    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
                    p.fillRect(area, text.colour);
                });
            }));
}

void PainterPage::newSheet()
{
    // On a device without pages, such as the miniature's image, this does nothing and drawing goes
    // on over the same surface.
    if (auto *paged = dynamic_cast<QPagedPaintDevice *>(m_painter.device()))
        paged->newPage();
}

double PainterPage::sheetHeight() const
{
    QPaintDevice *d = m_painter.device();
    // Zero means that the device has no sheets; callers must test for it before comparing a
    // position with the height.
    return dynamic_cast<QPagedPaintDevice *>(d) ? d->height() / m_scale : 0;
}

double PainterPage::lineHeight() const
{
    const ScaledFont f = font();
    // Reference units to device pixels to inches: a spacing of 1200 with 12 pt at 96 dpi gives
    // 1200 x 0.016 / 96 = 0.2 in. It depends on the current font, so set the font before asking.
    return QFontMetricsF(f.font).lineSpacing() * f.scale / m_scale;
}

void PainterPage::line(QPointF from, QPointF to, const QColor &colour)
{
    m_painter.setPen(pen(colour));
    m_painter.drawLine(device(from), device(to));
}

void PainterPage::box(QPointF a, QPointF b, const QColor &colour, bool filled)
{
    // The corners may come in any order; normalizing keeps width and height positive.
    const QRectF r = QRectF(device(a), device(b)).normalized();
    if (filled) {
        m_painter.fillRect(r, colour);
        return;
    }
    m_painter.setPen(pen(colour));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(r);
}

void PainterPage::picture(const PagePicture &pic, QPointF at, std::optional<QSizeF> size)
{
    if (pic.isNull())
        return;
    const QSizeF inches = size.value_or(pic.ownSize);
    const QRectF target(device(at), inches * m_scale);
    if (target.isEmpty())
        return;
    if (m_kept && (!pic.key.isEmpty() || !pic.image.isNull())) {
        keptPicture(pic, target);
        return;
    }
    if (!pic.image.isNull()) {
        m_painter.drawImage(target, pic.image);
        return;
    }
    m_painter.save();
    pic.vector(m_painter, target);
    m_painter.restore();
}

void PainterPage::keptPicture(const PagePicture &pic, const QRectF &target)
{
    const QRectF onImage = m_painter.worldTransform().mapRect(target);
    const PictureKey key{pic.key, pic.image.isNull() ? 0 : pic.image.cacheKey(), onImage};
    layDown(m_painter, keptOrMade(m_kept->m_store->pictures, key, [&] {
                return drawnOver(onImage.toAlignedRect(), [&](QPainter &p) {
                    if (pic.image.isNull()) {
                        pic.vector(p, onImage);
                        return;
                    }
                    // A large image is first shrunk with every one of its pixels counted.
                    const QSize near(int(std::ceil(onImage.width())), int(std::ceil(onImage.height())));
                    const bool large = pic.image.width() > 2 * near.width() || pic.image.height() > 2 * near.height();
                    p.drawImage(onImage, large ? pic.image.scaled(near, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                               : pic.image);
                });
            }));
}

// ------------------------------------------------------------------------------ miniature

QImage miniature(QSizeF pageInches, QSize size, const std::function<void(Page &)> &draw, PreviewCache *kept)
{
    if (pageInches.isEmpty() || size.isEmpty())
        return {};
    // The printer's resolution: whole dots per inch, as an image reports its resolution; at least
    // twice the miniature's.
    const int dpi = int(std::ceil(std::max(150.0, 2 * size.width() / pageInches.width())));
    QImage drawn(size, QImage::Format_RGB32);
    const int dotsPerMeter = int(std::ceil(dpi / 0.0254)); // read back as dpi
    drawn.setDotsPerMeterX(dotsPerMeter);
    drawn.setDotsPerMeterY(dotsPerMeter);
    drawn.fill(Qt::white);
    std::optional<PreviewCache> own;
    if (!kept)
        kept = &own.emplace();
    QPainter painter(&drawn);
    painter.scale(size.width() / (pageInches.width() * dpi), size.height() / (pageInches.height() * dpi));
    PainterPage page(painter, 1.0, kept);
    draw(page);
    painter.end();
    return drawn;
}

// ------------------------------------------------------------------------------ recording page

namespace {

QString num(double v)
{
    // Six significant digits hide floating point noise, so 0.1 + 0.2 is written as 0.3 and
    // recordings compare as text.
    return QString::number(v, 'g', 6);
}
QString point(QPointF p)
{
    return QLatin1Char('(') + num(p.x()) + QLatin1Char(',') + num(p.y()) + QLatin1Char(')');
}
QString colourText(const QColor &c)
{
    // Padding to eight hex digits gives a fixed width: a value of 255 becomes &H000000FF.
    return QStringLiteral("&H") + QString::number(palette::toBgr(c), 16).rightJustified(8, QLatin1Char('0')).toUpper();
}

} // namespace

QString RecordingPage::Op::toString() const
{
    switch (kind) {
    case Kind::Text:
        // All arguments go into one arg() call, so a "%1" inside the printed text is not taken for
        // a placeholder.
        return QStringLiteral("text %1 %2 %3 %4 %5 \"%6\"")
            .arg(point({state.x, state.y}), QLatin1Char('"') + state.fontName + QLatin1Char('"'), num(state.fontSize),
                 state.bold ? QStringLiteral("bold") : QStringLiteral("normal"), colourText(state.colour), text);
    case Kind::Line:
        return QStringLiteral("line %1-%2 %3").arg(point(a), point(b), colourText(colour));
    case Kind::Box:
    case Kind::FilledBox:
        return QStringLiteral("%1 %2-%3 %4")
            .arg(kind == Kind::Box ? QStringLiteral("box") : QStringLiteral("filled box"), point(a), point(b),
                 colourText(colour));
    case Kind::NewSheet:
        return QStringLiteral("new sheet");
    case Kind::Picture:
        // For pictures, text holds the key, a the position and b the width and height in inches.
        return QStringLiteral("picture %1 %2 %3")
            .arg(text, point(a),
                 ownSize ? QStringLiteral("own size") : QStringLiteral("stretched %1x%2").arg(num(b.x()), num(b.y())));
    }
    return {};
}

void RecordingPage::printText(const QString &s)
{
    // The text state is recorded with the string, as position and font matter to the reader. Empty
    // strings are recorded too, although PainterPage draws nothing for them.
    Op op{Kind::Text, text, s, {}, {}, {}, false};
    ops.push_back(op);
}

void RecordingPage::line(QPointF from, QPointF to, const QColor &colour)
{
    ops.push_back(Op{Kind::Line, {}, {}, from, to, colour, false});
}

void RecordingPage::box(QPointF a, QPointF b, const QColor &colour, bool filled)
{
    ops.push_back(Op{filled ? Kind::FilledBox : Kind::Box, {}, {}, a, b, colour, false});
}

void RecordingPage::picture(const PagePicture &pic, QPointF at, std::optional<QSizeF> size)
{
    // The size used is stored in both cases; the last field tells whether it was the picture's
    // own.
    const QSizeF s = size.value_or(pic.ownSize);
    ops.push_back(Op{Kind::Picture, {}, pic.key, at, QPointF(s.width(), s.height()), {}, !size.has_value()});
}

void RecordingPage::newSheet()
{
    ops.push_back(Op{Kind::NewSheet, {}, {}, {}, {}, {}, false});
}

QStringList RecordingPage::lines() const
{
    QStringList out;
    for (const Op &op : ops)
        out << op.toString();
    return out;
}

QStringList RecordingPage::texts() const
{
    QStringList out;
    for (const Op &op : ops)
        if (op.kind == Kind::Text)
            out << op.text;
    return out;
}

std::vector<RecordingPage::Op> RecordingPage::textsEqual(const QString &s) const
{
    std::vector<Op> out;
    // Matches the whole string, case included, and keeps drawing order; duplicates all come back,
    // and no match gives an empty vector.
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(out),
                 [&](const Op &op) { return op.kind == Kind::Text && op.text == s; });
    return out;
}

} // namespace print
