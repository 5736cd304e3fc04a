#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

// A page drawn in inches from the top-left corner of its drawing area, x to the right, y down.
// Texts take the page's text state; lines and boxes take their own colour.
namespace print {

// A picture for the page: a raster image, or a vector drawing that paints itself into a
// rectangle of device pixels (so it stays sharp on a printer of any resolution).
struct PagePicture
{
    QString key;  // the picture's name (kept by the recording page)
    QImage image; // raster form, or
    std::function<void(QPainter &, const QRectF &)> vector;
    QSizeF ownSize; // inches, when painted at its own size

    bool isNull() const { return image.isNull() && !vector; }
};

struct TextState
{
    double x = 0, y = 0; // inches: top-left corner of the first character cell
    QString fontName = QStringLiteral("Arial");
    double fontSize = 10; // points, already multiplied by the page's ratio
    bool bold = false;
    QColor colour = Qt::black;
};

class Page
{
public:
    virtual ~Page() = default;

    // Kept from one operation to the next, and from one drawing to the next on the same page.
    TextState text;

    // The text at text.x, text.y in the current font, size, weight and colour; transparent.
    virtual void printText(const QString &s) = 0;
    virtual void line(QPointF from, QPointF to, const QColor &colour) = 0;
    // The rectangle with corners a and b: its outline, or filled.
    virtual void box(QPointF a, QPointF b, const QColor &colour, bool filled = false) = 0;
    // Top-left corner at `at`; at its own size, or stretched to `size` (inches).
    virtual void picture(const PagePicture &pic, QPointF at, std::optional<QSizeF> size = std::nullopt) = 0;
    // Ends the sheet drawn so far; what follows goes on a new one.
    virtual void newSheet() = 0;
    // Height of one line of the current font, in page inches.
    virtual double lineHeight() const { return text.fontSize * 1.2 / 72.0; }
    // How far right of the text's x the ink of s reaches when drawn in the current font, size and
    // weight, tabs included, in page inches; blanks have no ink. By default as on the printed
    // page, where a point is 1/72 inch.
    virtual double inkWidth(const QString &s) const;
    // Height of the drawing area of one sheet, in page inches; 0 when a sheet has no end.
    virtual double sheetHeight() const { return 0; }

    void moveTo(double x, double y)
    {
        text.x = x;
        text.y = y;
    }
    void setFont(const QString &name, double size)
    {
        text.fontName = name;
        text.fontSize = size;
    }
};

// What a preview keeps from one drawing to the next: each picture drawn at its place and size on
// the preview, each text's ink at its place, and the glyphs the texts are made of, drawn once for
// each quarter-pixel offset across and each baseline. A piece is found again only where it falls
// at exactly the same place and size, so one store serves every drawing of any page; the least
// used pieces go first when it grows past its bounds. The glyphs' outlines are kept for each scale
// the preview has been drawn at, without bound: a few hundred for a sheet at one size.
class PreviewCache
{
public:
    PreviewCache();
    ~PreviewCache();
    PreviewCache(const PreviewCache &) = delete;
    PreviewCache &operator=(const PreviewCache &) = delete;

private:
    friend class PainterPage;
    struct Store;
    std::unique_ptr<Store> m_store;
};

// The page on a QPainter: a printer, a PDF file or an image. Page inches are mapped to device
// pixels by the device's resolution times `ratio` (1 for the printed page, the miniature's scale
// for a preview); font sizes are points at the device's resolution. A tab in a text moves on to
// the next tab stop, one page inch apart from the text's start. A new sheet is a new page of a
// paged device (printer, PDF); on an image it does nothing.
//
// With a preview cache, the page is drawn on an image through the painter's transform (which
// maps the device's pixels onto the image's, scaling only): texts and pictures are laid down as
// pixels that the cache keeps, each glyph on its exact baseline and across at its place rounded
// to a quarter of an image pixel.
class PainterPage : public Page
{
public:
    explicit PainterPage(QPainter &painter, double ratio = 1.0, PreviewCache *kept = nullptr);

    void printText(const QString &s) override;
    void line(QPointF from, QPointF to, const QColor &colour) override;
    void box(QPointF a, QPointF b, const QColor &colour, bool filled = false) override;
    void picture(const PagePicture &pic, QPointF at, std::optional<QSizeF> size = std::nullopt) override;
    void newSheet() override;
    double lineHeight() const override;
    double inkWidth(const QString &s) const override;
    double sheetHeight() const override; // a paged device's; 0 on an image

private:
    QPointF device(QPointF inches) const { return inches * m_scale; }
    struct ScaledFont
    {
        QFont font;   // the text state's face at a reference pixel size
        double scale; // device pixels per pixel of that font
    };
    QPen pen(const QColor &colour) const;
    ScaledFont font() const;
    void keptText(const QString &s, const ScaledFont &f);
    void keptPicture(const PagePicture &pic, const QRectF &target);

    QPainter &m_painter;
    double m_scale;
    PreviewCache *m_kept;
};

// The page drawn as on a printer (Ratio 1) of at least 150 dpi, its pixels mapped onto an image of
// `size` pixels by the painter's transform: a miniature with the page's proportions of text to
// lines. What `kept` holds from earlier miniatures is laid down again (with none, a cache of the
// call's own); the image is the same either way.
QImage miniature(QSizeF pageInches, QSize size, const std::function<void(Page &)> &draw, PreviewCache *kept = nullptr);

// Keeps every operation with the text state it was drawn in, for exact comparisons.
class RecordingPage : public Page
{
public:
    enum class Kind { Text, Line, Box, FilledBox, Picture, NewSheet };
    struct Op
    {
        Kind kind;
        TextState state;      // for a text
        QString text;         // the text, or the picture's key
        QPointF a, b;         // position; second corner or end; for a stretched picture its size
        QColor colour;        // line and box
        bool ownSize = false; // picture
        QString toString() const;
    };

    void printText(const QString &s) override;
    void line(QPointF from, QPointF to, const QColor &colour) override;
    void box(QPointF a, QPointF b, const QColor &colour, bool filled = false) override;
    void picture(const PagePicture &pic, QPointF at, std::optional<QSizeF> size = std::nullopt) override;
    void newSheet() override;
    double sheetHeight() const override { return sheetHeightInches; }

    double sheetHeightInches = 0; // 0: the sheets have no end
    std::vector<Op> ops;
    QStringList lines() const; // one line per operation
    // The texts drawn, in order.
    QStringList texts() const;
    // The text operations whose text is s.
    std::vector<Op> textsEqual(const QString &s) const;
};

} // namespace print
