#include "pictures/geometry.h"

#include <QFontDatabase>
#include <QHash>

#include <algorithm>

namespace geometry {

QRect chartBox(int box)
{
    // Indexed by box number, with entry 0 as filler. Boxes run clockwise round the rim from the
    // second cell of the top row, so 12 is the top left corner.
    static constexpr int kRow[13] = {0, 0, 0, 0, 1, 2, 3, 3, 3, 3, 2, 1, 0};
    static constexpr int kCol[13] = {0, 1, 2, 3, 3, 3, 3, 2, 1, 0, 0, 0, 0};
    if (box < 1 || box > 12)
        return {};
    // Box 4 is row 1, column 3: left 435 + 4905 = 5340 twips, or 356 pixels, and top 1995, or 133,
    // with a size of 109 x 107.
    return rect(435 + 1635 * kCol[box], 390 + 1605 * kRow[box], 1635, 1605);
}

namespace {
// The face of each design name that has a stand-in, resolved when the stand-ins are installed.
QHash<QString, QString> &faces()
{
    static QHash<QString, QString> table;
    return table;
}
} // namespace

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
    // A font asked by a name the system lacks costs a search of every installed font for a fallback
    // before the stand-ins are tried; fonts are made with the stand-in the system would take. (The
    // list of families is read once: asking the database for each name costs a font match.)
    const QStringList installed = QFontDatabase::families();
    const auto has = [&installed](const QString &f) { return installed.contains(f, Qt::CaseInsensitive); };
    for (const QString &family :
         {QStringLiteral("Arial Narrow"), QStringLiteral("Arial"), QStringLiteral("MS Sans Serif"),
          QStringLiteral("Tahoma"), QStringLiteral("Times New Roman")}) {
        if (has(family))
            continue;
        const QStringList standIns = QFont::substitutes(family);
        const auto found = std::find_if(standIns.begin(), standIns.end(), has);
        if (found != standIns.end())
            faces().insert(family, *found);
    }
}

QString face(const QString &family)
{
    return faces().value(family, family);
}

QFont font(const QString &family, double pointSize, bool bold, bool italic)
{
    QFont f(face(family));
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
