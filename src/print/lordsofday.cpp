#include "print/lordsofday.h"

#include "chart/dates.h"
#include "print/sheet.h"

namespace print {

namespace {

// Each text ends its line: the position goes back to the left edge, one line of the font down.
// A line that no longer fits on the sheet begins a new one, at its top.
void writeLine(Page &p, const QString &s)
{
    const double end = p.sheetHeight();
    if (end > 0 && p.text.y > 0 && p.text.y + p.lineHeight() > end) {
        p.newSheet();
        p.text.y = 0;
    }
    p.printText(s);
    p.moveTo(0, p.text.y + p.lineHeight());
}

void writeAt(Page &p, double x, double y, const QString &s)
{
    p.moveTo(x, y);
    writeLine(p, s);
}

struct Block
{
    int first, last, k; // rows first..last beside rows first + k ..
};
constexpr Block kPages[4] = {{5, 62, 58}, {121, 184, 64}, {249, 312, 64}, {377, 430, 54}};
constexpr int kFullSheetRows = 64; // rows of pages 2 and 3; page 4 puts its number where theirs stand

} // namespace

void Print_seigneurdujour(Page &p, const QStringList &lines, const QString &weekdayOfBirth,
                          const QString &dateSeigneurJour, const QDate &today)
{
    const auto line = [&](int i) { return i < lines.size() ? lines[i] : QString(); };
    p.text.bold = false;
    p.text.colour = Qt::black;

    p.setFont(QStringLiteral("Arial"), 17);
    writeAt(p, 2.3, 0.4, QStringLiteral("La Ventoral"));
    const PrintedOn on = printedOn(today);
    p.setFont(QStringLiteral("Arial"), 10);
    writeAt(p, on.x, 0.7, QStringLiteral("Imprimé le: ") + on.weekday + QLatin1Char(' ') + dates::format(today));

    const QString rule(75, QChar(0x00AF));
    p.setFont(QStringLiteral("MS Sans Serif"), 12);
    writeAt(p, 0.5, 1, rule);
    writeAt(p, 0.5, p.text.y,
            line(0) + QStringLiteral("   ") + line(1) + QStringLiteral("  (") + weekdayOfBirth + QLatin1Char(' ')
                + dateSeigneurJour + QLatin1Char(')'));
    writeAt(p, 0.5, 1.45, line(2) + QStringLiteral("   ") + line(3));
    writeAt(p, 0.5, p.text.y, rule);

    p.setFont(QStringLiteral("Arial Narrow"), 10);
    double y = 1.7;
    for (int page = 1; page <= 4; ++page) {
        const Block &b = kPages[page - 1];
        const int last = page == 4 ? std::min<int>(b.last, int(lines.size()) - 1) : b.last;
        for (int i = b.first; i <= last; ++i) {
            writeAt(p, 0.5, y, line(i) + QStringLiteral("\t\t\t") + line(i + b.k));
            y = p.text.y;
        }
        if (page == 4)
            y = kFullSheetRows * p.lineHeight(); // the foot of the sheet, as on the sheets before
        writeAt(p, 7.5, y, QString::number(page));
        if (page < 4) {
            p.newSheet();
            y = 0;
        }
    }
}

} // namespace print
