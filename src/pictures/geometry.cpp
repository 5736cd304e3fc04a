#include "pictures/geometry.h"

namespace geometry {

QRect chartBox(int box)
{
    static constexpr int kRow[13] = {0, 0, 0, 0, 1, 2, 3, 3, 3, 3, 2, 1, 0};
    static constexpr int kCol[13] = {0, 1, 2, 3, 3, 3, 3, 2, 1, 0, 0, 0, 0};
    if (box < 1 || box > 12)
        return {};
    return rect(435 + 1635 * kCol[box], 390 + 1605 * kRow[box], 1635, 1605);
}

void installFontSubstitutions()
{
    QFont::insertSubstitutions(QStringLiteral("Arial Narrow"),
                               {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
}

QFont font(const QString &family, double pointSize, bool bold, bool italic)
{
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

double fittedFontSize(double size, double smallest, const std::function<bool(double)> &fits)
{
    while (size > smallest && !fits(size))
        size -= 0.25;
    return size;
}

} // namespace geometry
