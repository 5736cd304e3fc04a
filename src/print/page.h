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

// The page on a QPainter: a printer, a PDF file or an image. Page inches are mapped to device
// pixels by the device's resolution times `ratio` (1 for the printed page, the miniature's scale
// for a preview); font sizes are points at the device's resolution. A tab in a text moves on to
// the next tab stop, one page inch apart from the text's start. A new sheet is a new page of a
// paged device (printer, PDF); on an image it does nothing.
class PainterPage : public Page
{
public:
    explicit PainterPage(QPainter &painter, double ratio = 1.0);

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

    QPainter &m_painter;
    double m_scale;
};

// The page drawn as on the printer (Ratio 1) on an image of at least minDpi, then smoothly
// scaled to `size` device pixels: a miniature with the page's proportions of text to lines.
QImage miniature(QSizeF pageInches, QSize size, const std::function<void(Page &)> &draw, double minDpi = 150);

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
