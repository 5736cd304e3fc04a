#pragma once
// Where each text of a page drawing puts its ink on the preview, against the same text printed
// into a PDF file and rendered by pdftoppm at the preview's size. Each text is drawn alone on the
// preview, and on paper with only texts whose ink lies well apart from its own, so that nothing
// else's ink is counted with it.
#include "print/page.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace textplacement {

using Drawing = std::function<void(print::Page &)>;

// Forwards the texts drawn in the chosen calls of printText (counted from 0) to `inner`, and
// nothing else.
class SomeTexts : public print::Page
{
public:
    SomeTexts(print::Page &inner, std::vector<bool> wanted)
        : m_inner(inner)
        , m_wanted(std::move(wanted))
    {}
    void printText(const QString &s) override
    {
        const size_t n = size_t(m_calls++);
        if (n >= m_wanted.size() || !m_wanted[n])
            return;
        m_inner.text = text;
        m_inner.printText(s);
        drawn = s;
    }
    void line(QPointF, QPointF, const QColor &) override {}
    void box(QPointF, QPointF, const QColor &, bool) override {}
    void picture(const print::PagePicture &, QPointF, std::optional<QSizeF>) override {}
    void newSheet() override {}
    double lineHeight() const override { return m_inner.lineHeight(); }
    double sheetHeight() const override { return m_inner.sheetHeight(); }

    int calls() const { return m_calls; }
    QString drawn; // the last text forwarded

private:
    print::Page &m_inner;
    std::vector<bool> m_wanted;
    int m_calls = 0;
};

// The darkness-weighted centre of the ink inside `area` of a grey-level image (white paper), and
// the rectangle that holds that ink; false when there is none.
inline bool inkCentre(const QImage &img, const QRect &area, QPointF &centre, QRect *inked = nullptr)
{
    double sum = 0, sx = 0, sy = 0;
    QRect found;
    const QRect r = area & img.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const uchar *row = img.constScanLine(y);
        for (int x = r.left(); x <= r.right(); ++x) {
            const double w = 255 - row[x];
            if (w <= 0)
                continue;
            sum += w;
            sx += w * (x + 0.5);
            sy += w * (y + 0.5);
            found |= QRect(x, y, 1, 1);
        }
    }
    if (sum < 20)
        return false;
    centre = QPointF(sx / sum, sy / sum);
    if (inked)
        *inked = found;
    return true;
}

// A binary grey-level file (PGM, as pdftoppm writes it) shrunk by a whole factor to `size`, each
// pixel the mean of its square (white past the file's edges); a null image when it cannot be read.
inline QImage shrunkPgm(const QString &path, int factor, QSize size)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // "P5", width, height, maximum, each after blanks, then one blank and the pixels
    QList<QByteArray> header;
    while (header.size() < 4) {
        QByteArray word;
        char c = 0;
        while (f.getChar(&c) && !QChar::isSpace(uchar(c)))
            word += c;
        if (word.isEmpty() && f.atEnd())
            return {};
        if (!word.isEmpty())
            header << word;
    }
    const int width = header[1].toInt(), height = header[2].toInt();
    if (header[0] != "P5" || width <= 0 || height <= 0 || header[3].toInt() != 255)
        return {};
    QImage out(size, QImage::Format_Grayscale8);
    std::vector<int> sums(size_t(size.width()));
    QByteArray row(width, char(255));
    for (int y = 0; y < size.height(); ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int dy = 0; dy < factor; ++dy) {
            const int from = y * factor + dy;
            if (from < height) {
                if (f.read(row.data(), width) != width)
                    return {};
            } else {
                row.fill(char(255));
            }
            for (int x = 0; x < size.width(); ++x)
                for (int dx = 0; dx < factor; ++dx) {
                    const int at = x * factor + dx;
                    sums[size_t(x)] += at < width ? uchar(row[at]) : 255;
                }
        }
        uchar *line = out.scanLine(y);
        for (int x = 0; x < size.width(); ++x)
            line[x] = uchar((sums[size_t(x)] + factor * factor / 2) / (factor * factor));
    }
    return out;
}

struct Placement
{
    QString text;
    double offset = 0; // pixels between the two ink centres
};

struct Result
{
    std::vector<Placement> texts;
    QString failure; // why nothing could be measured
    double median() const
    {
        std::vector<double> v;
        for (const Placement &p : texts)
            v.push_back(p.offset);
        if (v.empty())
            return 0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    Placement worst() const
    {
        Placement w;
        for (const Placement &p : texts)
            if (p.offset >= w.offset)
                w = p;
        return w;
    }
};

// `preview` draws a drawing on an image of `size` pixels showing a page of `pageInches`, as the
// preview does; `folder` takes the PDF file and its renderings. The PDF is rendered at sixteen
// times the preview's resolution and shrunk to it, so that the renderer's own rounding of glyph
// positions to its pixels (down to a whole pixel, for pdftoppm) is a sixteenth of a preview
// pixel: a thin stroke within one pixel row moves its row's ink centre by a whole pixel when it
// crosses into the next, so a coarser rounding would show as offsets of several tenths.
inline Result measure(QSizeF pageInches, QSize size, const Drawing &draw,
                      const std::function<QImage(const Drawing &)> &preview, const QString &folder)
{
    Result result;
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) {
        result.failure = QStringLiteral("pdftoppm (poppler-utils) is needed");
        return result;
    }
    int count = 0;
    {
        print::RecordingPage counting;
        SomeTexts none(counting, {});
        draw(none);
        count = none.calls();
    }
    const auto only = [count](const std::vector<int> &chosen) {
        std::vector<bool> wanted(size_t(count), false);
        for (const int i : chosen)
            wanted[size_t(i)] = true;
        return wanted;
    };

    // Each text alone on the preview: its ink, its centre, and the area it is looked for on paper.
    struct Shown
    {
        int call;
        QString text;
        QPointF centre;
        QRect area;
    };
    std::vector<Shown> shown;
    for (int i = 0; i < count; ++i) {
        QString drawn;
        const QImage img = preview([&](print::Page &page) {
                               SomeTexts one(page, only({i}));
                               draw(one);
                               drawn = one.drawn;
                           }).convertToFormat(QImage::Format_Grayscale8);
        QPointF c;
        QRect inked;
        if (inkCentre(img, img.rect(), c, &inked))
            shown.push_back({i, drawn, c, inked.adjusted(-3, -3, 3, 3)});
    }
    if (shown.empty()) {
        result.failure = QStringLiteral("no text has ink");
        return result;
    }

    // Texts whose areas do not meet share a sheet of the PDF file.
    std::vector<std::vector<size_t>> sheets;
    for (size_t k = 0; k < shown.size(); ++k) {
        auto fits = [&](const std::vector<size_t> &sheet) {
            return std::none_of(sheet.begin(), sheet.end(),
                                [&](size_t j) { return shown[j].area.intersects(shown[k].area); });
        };
        const auto free = std::find_if(sheets.begin(), sheets.end(), fits);
        if (free == sheets.end())
            sheets.push_back({k});
        else
            free->push_back(k);
    }
    const QString pdf = QDir(folder).filePath(QStringLiteral("texts.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(pageInches, QPageSize::Inch, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(300);
        QPainter painter(&writer);
        print::PainterPage page(painter, 1.0);
        for (size_t n = 0; n < sheets.size(); ++n) {
            if (n > 0)
                writer.newPage();
            std::vector<int> calls;
            for (const size_t k : sheets[n])
                calls.push_back(shown[k].call);
            SomeTexts some(page, only(calls));
            draw(some);
        }
    }
    constexpr int factor = 16;
    const QString base = QDir(folder).filePath(QStringLiteral("texts"));
    QProcess p;
    // By resolution, not by the page's size in pixels: the file's page is in whole points.
    const auto dpi = [](double pixels, double inches) { return QString::number(factor * pixels / inches, 'f', 6); };
    p.start(pdftoppm, {QStringLiteral("-gray"), QStringLiteral("-rx"), dpi(size.width(), pageInches.width()),
                       QStringLiteral("-ry"), dpi(size.height(), pageInches.height()), pdf, base});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        result.failure = QStringLiteral("pdftoppm failed: ") + QString::fromUtf8(p.readAllStandardError());
        return result;
    }
    const int digits = int(QString::number(sheets.size()).size());
    for (size_t n = 0; n < sheets.size(); ++n) {
        const QString file = base + QStringLiteral("-%1.pgm").arg(int(n + 1), digits, 10, QLatin1Char('0'));
        const QImage paper = shrunkPgm(file, factor, size);
        QFile::remove(file);
        if (paper.isNull()) {
            result.failure = QStringLiteral("cannot read ") + file;
            return result;
        }
        for (const size_t k : sheets[n]) {
            QPointF c;
            const double offset = inkCentre(paper, shown[k].area, c)
                                      ? std::hypot(shown[k].centre.x() - c.x(), shown[k].centre.y() - c.y())
                                      : 1e9;
            result.texts.push_back({shown[k].text, offset});
        }
    }
    return result;
}

} // namespace textplacement
