#include "print/page.h"

#include "chart/palette.h"
#include "pictures/geometry.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace print {

// ------------------------------------------------------------------------------ painter page

PainterPage::PainterPage(QPainter &painter, double ratio)
    : m_painter(painter)
    , m_scale(painter.device()->logicalDpiX() * ratio)
{
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QPen PainterPage::pen(const QColor &colour) const
{
    // One pixel of a 96 dpi page, never thinner than one device pixel.
    QPen p(colour, std::max(1.0, m_scale / 96.0));
    p.setCapStyle(Qt::SquareCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

PainterPage::ScaledFont PainterPage::font() const
{
    // The font engine rounds a font's pixel size, which makes a small text wider or narrower than
    // its size says. The glyphs come from a large font scaled down to the exact size instead.
    constexpr int reference = 1000; // pixels
    QFont f(geometry::face(text.fontName));
    f.setPixelSize(reference);
    f.setBold(text.bold);
    f.setHintingPreference(QFont::PreferNoHinting); // widths scale with the page, as on the printer
    const double pixels = std::max(0.1, text.fontSize) * m_painter.device()->logicalDpiY() / 72.0;
    return {f, pixels / reference};
}

void PainterPage::printText(const QString &s)
{
    if (s.isEmpty())
        return;
    const ScaledFont f = font();
    const QFontMetricsF metrics(f.font);
    const QPointF topLeft = device({text.x, text.y});
    m_painter.save();
    m_painter.translate(topLeft);
    m_painter.scale(f.scale, f.scale);
    m_painter.setFont(f.font);
    m_painter.setPen(text.colour);
    // Each tab moves on to the next stop, one page inch apart from the text's start.
    const double stop = m_scale / f.scale;
    double x = 0;
    const QStringList parts = s.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            x = (std::floor(x / stop + 1e-9) + 1) * stop;
        if (!parts[i].isEmpty()) {
            m_painter.drawText(QPointF(x, metrics.ascent()), parts[i]);
            x += metrics.horizontalAdvance(parts[i]);
        }
    }
    m_painter.restore();
}

void PainterPage::newSheet()
{
    if (auto *paged = dynamic_cast<QPagedPaintDevice *>(m_painter.device()))
        paged->newPage();
}

double PainterPage::sheetHeight() const
{
    QPaintDevice *d = m_painter.device();
    return dynamic_cast<QPagedPaintDevice *>(d) ? d->height() / m_scale : 0;
}

double PainterPage::lineHeight() const
{
    const ScaledFont f = font();
    return QFontMetricsF(f.font).lineSpacing() * f.scale / m_scale;
}

void PainterPage::line(QPointF from, QPointF to, const QColor &colour)
{
    m_painter.setPen(pen(colour));
    m_painter.drawLine(device(from), device(to));
}

void PainterPage::box(QPointF a, QPointF b, const QColor &colour, bool filled)
{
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
    if (!pic.image.isNull()) {
        m_painter.drawImage(target, pic.image);
        return;
    }
    m_painter.save();
    pic.vector(m_painter, target);
    m_painter.restore();
}

// ------------------------------------------------------------------------------ miniature

QImage miniature(QSizeF pageInches, QSize size, const std::function<void(Page &)> &draw, double minDpi)
{
    if (pageInches.isEmpty() || size.isEmpty())
        return {};
    // Whole dots per inch, as an image reports its resolution; at least twice the miniature's.
    const int dpi = int(std::ceil(std::max(minDpi, 2 * size.width() / pageInches.width())));
    QImage drawn(int(std::lround(pageInches.width() * dpi)), int(std::lround(pageInches.height() * dpi)),
                 QImage::Format_RGB32);
    const int dotsPerMeter = int(std::ceil(dpi / 0.0254)); // read back as dpi
    drawn.setDotsPerMeterX(dotsPerMeter);
    drawn.setDotsPerMeterY(dotsPerMeter);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        PainterPage page(painter, 1.0);
        draw(page);
    }
    return drawn.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// ------------------------------------------------------------------------------ recording page

namespace {

QString num(double v)
{
    return QString::number(v, 'g', 6);
}
QString point(QPointF p)
{
    return QLatin1Char('(') + num(p.x()) + QLatin1Char(',') + num(p.y()) + QLatin1Char(')');
}
QString colourText(const QColor &c)
{
    return QStringLiteral("&H") + QString::number(palette::toBgr(c), 16).rightJustified(8, QLatin1Char('0')).toUpper();
}

} // namespace

QString RecordingPage::Op::toString() const
{
    switch (kind) {
    case Kind::Text:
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
        return QStringLiteral("picture %1 %2 %3")
            .arg(text, point(a),
                 ownSize ? QStringLiteral("own size") : QStringLiteral("stretched %1x%2").arg(num(b.x()), num(b.y())));
    }
    return {};
}

void RecordingPage::printText(const QString &s)
{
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
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(out),
                 [&](const Op &op) { return op.kind == Kind::Text && op.text == s; });
    return out;
}

} // namespace print
