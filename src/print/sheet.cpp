/*
 * Draws the consultation sheet onto a print::Page from one SheetInput value, at fixed positions in
 * page inches. PrintRoutine lays down frames, pictures and texts in order, then hands the captions
 * over the chart to chartBoxTables. Both work through the page's shared text state, so a font,
 * weight or colour set by one step stays in force until another changes it. Texts that could run
 * past a frame go through fittedText, which shrinks them, while the notes are wrapped by
 * ligne_charactere using the page's own ink widths. Values that stand for a chart box are checked
 * with isBox before they index the thirteen-entry tables.
 */
#include "print/sheet.h"

#include "chart/dates.h"
#include "chart/palette.h"
#include "pictures/geometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace print {

namespace {

// Both values have three equal bytes, so they give the same colour in either byte order.
const QColor kBlack = palette::fromBgr(0x000000);
const QColor kGrey = palette::fromBgr(0x606060);
const QString kArial = QStringLiteral("Arial");
const QString kArialNarrow = QStringLiteral("Arial Narrow");

// Guards every index that comes from the input: 0 means no box, and anything above 12 would run
// past the thirteen-entry arrays.
bool isBox(int box)
{
    return box >= 1 && box <= 12;
}

// Cell positions over the printed chart, by box.
struct Cells
{
    QPointF palace, dashaLord, dashaDate, yearLord, monthLord, monthDate;
};
// Entry 0 is a filler so that the box number indexes directly. The boxes run clockwise round a
// four by four ring: 12, 1, 2, 3 along the top, 4 and 5 down the right, 6 to 9 leftwards along the
// bottom, 10 and 11 up the left.
const std::array<Cells, 13> kCells = {{
    {},
    {{3.16, 4.34}, {2.4, 3.37}, {2.4, 3.54}, {2.4, 3.83}, {2.4, 4.14}, {2.4, 4.32}},
    {{4.42, 4.34}, {3.65, 3.37}, {3.65, 3.54}, {3.65, 3.83}, {3.65, 4.14}, {3.65, 4.32}},
    {{5.68, 4.34}, {4.92, 3.37}, {4.92, 3.54}, {4.92, 3.83}, {4.92, 4.14}, {4.92, 4.32}},
    {{5.68, 5.57}, {4.92, 4.6}, {4.92, 4.78}, {4.92, 5.06}, {4.92, 5.37}, {4.92, 5.55}},
    {{5.68, 6.79}, {4.92, 5.81}, {4.92, 6.01}, {4.92, 6.28}, {4.92, 6.61}, {4.92, 6.79}},
    {{5.68, 8.02}, {4.92, 7.07}, {4.92, 7.24}, {4.92, 7.51}, {4.92, 7.85}, {4.92, 8.03}},
    {{4.42, 8.02}, {3.65, 7.07}, {3.65, 7.24}, {3.65, 7.51}, {3.65, 7.85}, {3.65, 8.03}},
    {{3.16, 8.02}, {2.4, 7.07}, {2.4, 7.24}, {2.4, 7.51}, {2.4, 7.85}, {2.4, 8.03}},
    {{1.9, 8.02}, {1.15, 7.07}, {1.15, 7.24}, {1.15, 7.51}, {1.15, 7.85}, {1.15, 8.03}},
    {{1.9, 6.79}, {1.15, 5.84}, {1.15, 6.01}, {1.15, 6.28}, {1.15, 6.61}, {1.15, 6.79}},
    {{1.9, 5.57}, {1.15, 4.6}, {1.15, 4.78}, {1.15, 5.06}, {1.15, 5.37}, {1.15, 5.55}},
    {{1.9, 4.34}, {1.15, 3.37}, {1.15, 3.54}, {1.15, 3.83}, {1.15, 4.14}, {1.15, 4.32}},
}};

// A number within a drawn text: one blank before it and one after it.
QString numberPart(int n)
{
    return QLatin1Char(' ') + QString::number(n) + QLatin1Char(' ');
}

// Leaves text.x and text.y at this position; the other text settings are used as they stand.
void text(Page &p, double x, double y, const QString &s)
{
    p.moveTo(x, y);
    p.printText(s);
}

// Where texts end: the inside of the line that frames them; the page's lines are 1/96 inch wide.
constexpr double inside(double line)
{
    // Takes off half the line's width, since a line is centred on its coordinate: 6.89 becomes
    // about 6.885.
    return line - 1 / 192.0;
}
constexpr double kIdentityRight = inside(6.89); // the identity boxes, left of the photograph
constexpr double kNoteRight = inside(7.8);      // the bottom box
constexpr double kNoteX = 0.5;

// The palace-of-destiny picture, 309 units wide in its own drawing, stretched over the periods
// column. Its caption cells end at 299.8 units (captions 1 and 2) and at 193.2 units (caption 3,
// left of the palace number's circle), in lines 1.2 units wide.
constexpr QPointF kDestinyAt{6.285, 7.713};
constexpr QSizeF kDestinySize{1.535, 1.2};
// Converts a horizontal position in the picture's own units to page inches, following the stretch
// to kDestinySize: 299.2 units give 6.285 + 299.2 * 1.535 / 309, about 7.771.
constexpr double destinyX(double units)
{
    return kDestinyAt.x() + units * kDestinySize.width() / 309;
}
// Indexed by caption number. Entry 0 is a filler, as the palace number is drawn without a limit;
// the 0.6 is half the width of the cell's line.
constexpr double kCaptionRight[4] = {0, destinyX(299.8 - 0.6), destinyX(299.8 - 0.6), destinyX(193.2 - 0.6)};

// A text drawn at (x, y) that does not reach past `right`: in the current size when its ink ends
// inside, otherwise in the largest size that does, quarter points at a time below it (points times
// Ratio). The current size is left as it was for what follows.
void fittedText(Page &p, double x, double y, const QString &s, double right, double Ratio)
{
    const double size = p.text.fontSize;
    const double ink = p.inkWidth(s);
    if (x + ink > right) {
        // Widths grow with the size: start just above the size the proportion gives.
        const double points = size / Ratio;
        // Rounds the proportional size down to a quarter point, then adds one step so that
        // rounding cannot skip a size that fits. At 14 points with 7 inches of ink and 6.385 of
        // room, the proportion is 12.77, which becomes 12.75 and then 13. The max keeps the
        // proportion from going negative when x is already past the limit.
        const double estimate = std::floor(points * std::max(0.0, right - x) / ink * 4) / 4 + 0.25;
        p.text.fontSize = Ratio * geometry::fittedFontSize(std::min(points - 0.25, estimate), 0.25, [&](double pt) {
                              // inkWidth measures in the page's current font, so the trial size
                              // has to be set before asking.
                              p.text.fontSize = pt * Ratio;
                              return x + p.inkWidth(s) <= right;
                          });
    }
    text(p, x, y, s);
    // Without this, one long text would shrink the texts that follow it in the same size.
    p.text.fontSize = size;
}

// The longest of the ascending lengths at which fits holds, looked for from the one nearest the
// guess (widths grow with the length); 0 when none does.
qsizetype longestFitting(const std::vector<qsizetype> &lengths, qsizetype guess,
                         const std::function<bool(qsizetype)> &fits)
{
    if (lengths.empty())
        return 0;
    // Picks the last length not above the guess: with lengths 4, 9, 15 and a guess of 10 it starts
    // at 9. A guess below the first length starts at the first.
    auto k = std::max<std::ptrdiff_t>(0, std::upper_bound(lengths.begin(), lengths.end(), guess) - lengths.begin() - 1);
    if (fits(lengths[size_t(k)])) {
        // Stopping at the first failure is right only because a longer start is never narrower.
        while (size_t(k) + 1 < lengths.size() && fits(lengths[size_t(k) + 1]))
            ++k;
        return lengths[size_t(k)];
    }
    while (--k >= 0)
        if (fits(lengths[size_t(k)]))
            return lengths[size_t(k)];
    return 0;
}

// The longest start of w no wider than room, w itself being wider: up to a blank when one fits,
// otherwise as many characters as fit.
qsizetype fittingLength(const QString &w, double wide, const std::function<double(const QString &)> &width, double room)
{
    const auto fits = [&](qsizetype n) { return width(w.left(n)) <= room; };
    // Assumes characters of equal width: 101 characters 8 inches wide in 7.295 inches of room give
    // 92. A poor guess costs more measurements but does not change the result.
    const auto guess = qsizetype(double(w.size()) * room / wide);
    std::vector<qsizetype> afterBlanks;
    // Each length includes its blank, so the caller sees a piece that ends in a blank and takes it
    // whole.
    for (qsizetype i = 0; i < w.size(); ++i)
        if (w[i] == QLatin1Char(' '))
            afterBlanks.push_back(i + 1);
    if (const qsizetype n = longestFitting(afterBlanks, guess, fits))
        return n;
    // No blank fits, so every length from 1 up is tried. The result is 0 when not even one
    // character fits.
    std::vector<qsizetype> any(size_t(w.size()));
    std::iota(any.begin(), any.end(), 1);
    return longestFitting(any, guess, fits);
}

// Row 6: "Imprimé le: " with the weekday, placed so that the line ends near the right edge.
void datePrinted(Page &p, const QDate &today)
{
    const PrintedOn on = printedOn(today);
    // Day and month are padded to two digits, and numberPart adds a blank before the year and one
    // after: day 5 of month 3 gives "05/03/", a blank, the year and a blank.
    const QString s =
        QStringLiteral("Imprimé le: ") + on.weekday + QLatin1Char(' ')
        + QStringLiteral("%1/%2/").arg(today.day(), 2, 10, QLatin1Char('0')).arg(today.month(), 2, 10, QLatin1Char('0'))
        + numberPart(today.year());
    text(p, on.x, 0.7, s);
}

// The date a caption shows plus some years; empty when the caption does not read as a date.
QString yearsAfter(const QString &caption, int years)
{
    // With years 0 the result is the same date, written again in the standard format.
    const std::optional<QDate> d = dates::parse(caption);
    return d ? dates::format(dates::addYears(*d, years)) : QString();
}

// A lord cell: the starred box in bold with "*", the others not bold; then not bold and grey.
void lordCell(Page &p, QPointF at, const QString &caption, bool starred)
{
    // Sets the weight both ways, so the cell does not depend on what was drawn before it; the
    // caller must set size and colour.
    p.text.bold = starred;
    text(p, at.x(), at.y(), starred ? caption + QLatin1Char('*') : caption);
    p.text.bold = false;
    p.text.colour = kGrey;
}

// A table of twelve lord cells, each with its date below: the lord black (starred box in bold
// with "*"), the date grey.
void lordTable(Page &p, const Boxes &lords, const Boxes &dates, int starred, QPointF Cells::*lordAt,
               QPointF Cells::*dateAt, double lordSize, double dateSize)
{
    // Size and colour are set again in each round because the date leaves its own behind. The
    // member pointers choose which pair of kCells columns is used, and a starred value outside 1
    // to 12 stars no box.
    for (int box = 1; box <= 12; ++box) {
        p.text.fontSize = lordSize;
        p.text.colour = kBlack;
        lordCell(p, kCells[size_t(box)].*lordAt, lords[size_t(box)], box == starred);
        p.text.fontSize = dateSize;
        p.text.colour = kGrey;
        const QPointF at = kCells[size_t(box)].*dateAt;
        text(p, at.x(), at.y(), dates[size_t(box)]);
    }
}

} // namespace

PrintedOn printedOn(const QDate &day)
{
    static const char *const kDays[8] = {"", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"};
    static constexpr double kX[8] = {5.97, 5.97, 5.97, 5.77, 5.97, 5.77, 5.85, 5.7};
    // An invalid date takes entry 0: an empty name and the default x. Longer names start further
    // left, Dimanche at 5.7 against Lundi at 5.97.
    const int dow = day.isValid() ? day.dayOfWeek() : 0; // 1 Monday .. 7 Sunday
    return {QString::fromUtf8(kDays[dow]), kX[dow]};
}

const std::array<QPointF, 13> markAnchors = {{{0, 0},
                                              {1.97, 3.178},
                                              {3.2281, 3.18},
                                              {4.486, 3.178},
                                              {4.486, 4.408},
                                              {4.486, 5.631},
                                              {4.486, 6.852},
                                              {3.2281, 6.852},
                                              {1.97, 6.852},
                                              {0.71, 6.852},
                                              {0.71146, 5.63},
                                              {0.71146, 4.4079},
                                              {0.71, 3.178}}};

// PrintRoutine adds these years to the start of the period; with 0, for an unknown name, the end
// printed is the start date itself.
int grandCycleYears(const QString &lord)
{
    static const QStringList six = {"Shani", "Guru", "Kuja", "Rahu", "Sa", "Gu", "Ku", "Ra"};
    static const QStringList three = {"Shukra", "Ketu", "Sk", "Ke"};
    static const QStringList two = {"Surya", "Budha", "Su", "Bu"};
    static const QStringList one = {"Chandra", "Ca"};
    if (six.contains(lord))
        return 6;
    if (three.contains(lord))
        return 3;
    if (two.contains(lord))
        return 2;
    if (one.contains(lord))
        return 1;
    return 0;
}

// Each round takes up to nombre characters, shortens them to room if needed, then cuts back to the
// last blank. With nombre 6 and enough lines, "un deux trois" gives "un ", "deux " and "trois ".
// Text left over after nbr_ligne lines is dropped.
std::vector<QString> ligne_charactere(const QString &textIn, int nbr_ligne, int nombre,
                                      const std::function<double(const QString &)> &width, double room)
{
    std::vector<QString> lines;
    if (textIn.isEmpty() || nbr_ligne <= 0 || nombre <= 0)
        return lines;
    // The added blank closes the last word, so it is treated like any other word that ends at a
    // blank.
    const QString texte = textIn + QLatin1Char(' ');
    const qsizetype L = texte.size();
    lines.assign(size_t(nbr_ligne), QString());
    qsizetype start = 0; // 0-based
    for (int i = 0; i < nbr_ligne; ++i) {
        QString w = texte.mid(start, nombre);
        bool cut = false;
        if (width) {
            const double wide = width(w);
            cut = wide > room;
            if (cut)
                w.truncate(fittingLength(w, wide, width, room));
        }
        // The whole text is shorter than one line: it fills the first entry and the others stay
        // empty, as the result is not resized here.
        if (L < nombre && !cut) {
            lines[size_t(i)] = w;
            return lines;
        }
        QString line = w;
        if (!w.endsWith(QLatin1Char(' '))) {
            const qsizetype blank = w.lastIndexOf(QLatin1Char(' '));
            if (blank < 0) {
                lines[size_t(i)] = w; // a word longer than a line: the rest is not wrapped
                return lines;
            }
            // The blank stays with its line, so advancing start by the line's size neither loses
            // nor repeats a character.
            line = w.left(blank + 1);
        }
        lines[size_t(i)] = line;
        start += line.size();
        // At most the added blank is left, which would otherwise make a line of its own.
        if (start + 1 >= L) {
            lines.resize(size_t(i) + 1);
            return lines;
        }
    }
    return lines;
}

QString Replace_Char(const QString &expr, const QString &car1, const QString &car2)
{
    QString out = expr;
    // An empty search string would match at every position and insert car2 throughout, so it
    // leaves the text unchanged.
    if (!car1.isEmpty())
        out.replace(car1, car2, Qt::CaseSensitive);
    return out;
}

void PrintRoutine(Page &p, const SheetInput &in, double Ratio, bool versImprimante)
{
    const SheetSections &on = in.sections;
    // The text state outlives a drawing, and chartBoxTables ends in grey; the reset keeps that out
    // of the next sheet.
    p.text.colour = kBlack;
    p.text.bold = false;

    p.box({0.4, 0.9}, {7.8, 2.1}, kBlack);
    p.box({0.4, 2.2}, {7.8, 8.9}, kBlack);
    p.box({0.4, 9.0}, {7.8, 11.2}, kBlack);
    p.line({6.3, 2.2}, {6.3, 8.9}, kBlack);

    p.setFont(kArial, 17 * Ratio);
    text(p, 2.3, 0.4, QStringLiteral("La Ventoral"));
    p.setFont(kArial, 10 * Ratio);
    datePrinted(p, in.datePrinted);

    if (on.imprimePhoto) {
        p.picture(in.photo, {6.921, 0.9}, QSizeF(0.88, 1.199));
        // Drawn after the photograph, whose right edge at 7.801 reaches over the frame line at
        // 7.8.
        p.box({6.92, 0.9}, {7.8, 2.1}, kBlack);
    }

    p.setFont(kArial, 16 * Ratio);
    fittedText(p, 0.5, 0.96, in.firstName + QStringLiteral("  ") + in.lastName, kIdentityRight, Ratio);
    p.box({0.43, 0.93}, {6.89, 1.25}, kBlack);
    p.box({0.43, 1.28}, {6.89, 2.07}, kBlack);

    p.setFont(kArial, 14 * Ratio);
    text(p, 5.2, 2.32,
         numberPart(in.ageConsultant) + QLatin1Char(' ')
             + (in.ageConsultant == 1 ? QStringLiteral("an") : QStringLiteral("ans")));

    // Goes with the wider gap after "Naissance :" in the text below, which leaves a space in the
    // line for this picture.
    if (in.julianEntry)
        p.picture(in.julianPicture, {1.55, 1.33});
    p.setFont(kArial, 14 * Ratio);
    fittedText(p, 0.5, 1.32,
               (in.julianEntry ? QStringLiteral("Naissance :     ") : QStringLiteral("Naissance : "))
                   + in.weekdayOfBirth + QStringLiteral("  ") + in.DateNaiss + QStringLiteral(" - ")
                   + in.dinankaPurnanka + QLatin1Char('.'),
               kIdentityRight, Ratio);

    p.setFont(kArial, 14 * Ratio);
    fittedText(p, 0.5, 1.55,
               QStringLiteral("Surya Natal : ") + in.zodiac + QStringLiteral(" - Nakshatra :") + QStringLiteral("  N°")
                   + in.nakshatraName + QStringLiteral(" - ") + in.nak + QLatin1Char('.'),
               kIdentityRight, Ratio);

    // A box number out of range falls back to entry 0, which belongs to no box, so the array reads
    // stay within bounds.
    const int startBox = isBox(in.numPalais) ? in.numPalais : 0;
    const QString d = in.Label_DashaDate[size_t(startBox)];
    p.setFont(kArial, 14 * Ratio);
    fittedText(p, 0.5, 1.79,
               QStringLiteral("Seigneur du G.cycle: ") + in.lalKitab + QLatin1Char(' ') + d + QStringLiteral("- ")
                   + yearsAfter(d, grandCycleYears(in.Label_Dasha[size_t(startBox)])) + QLatin1Char('.'),
               kIdentityRight, Ratio);

    p.setFont(kArial, 14 * Ratio);
    text(p, 2.29, 2.32, in.yearOfAgeStart + QStringLiteral(" - ") + yearsAfter(in.yearOfAgeStart, 1));

    p.box({0.44, 2.24}, {2.05, 2.62}, kBlack);
    p.box({2.1, 2.24}, {4.57, 2.62}, kBlack);
    p.box({4.62, 2.24}, {6.25, 2.62}, kBlack);
    p.line({0.4, 2.66}, {6.3, 2.66}, kBlack);

    // Laid down before the central picture, the marks and the box captions, which all go over it.
    p.picture(in.chart, {0.5, 3}, QSizeF(5.67, 5.5));
    if (in.numTheme == 1 || in.numTheme == 3)
        p.picture(in.aum, {2.25, 4.64}, QSizeF(2.27, 2.27));

    if (versImprimante) {
        // Any other kind gives 0, which skips the loop; the count is held to the two entries of
        // palaisTriDeva.
        const int marker = in.typeTriDeva == QLatin1String("C") ? 1 : in.typeTriDeva == QLatin1String("T") ? 2 : 0;
        const int count = std::clamp(in.nbrTriDeva, 0, 2);
        for (int k = 0; marker && k < count; ++k)
            if (isBox(in.palaisTriDeva[size_t(k)]))
                p.picture(in.triDeva[size_t(marker)], markAnchors[size_t(in.palaisTriDeva[size_t(k)])]);
    }

    if (on.imprimeNote) {
        // Must come before the wrap, because the widths that decide the line ends are measured in
        // the current font.
        p.setFont(kArialNarrow, 14 * Ratio);
        // Used both for measuring and for drawing, so a line is measured exactly as it is printed.
        // The wrap itself still counts CR LF as two characters and does not break there.
        const auto drawn = [](const QString &rawLine) {
            return Replace_Char(rawLine, QStringLiteral("\r\n"), QStringLiteral(" "));
        };
        const std::vector<QString> lignesNote = ligne_charactere(
            in.note, 10, 101, [&](const QString &rawLine) { return p.inkWidth(drawn(rawLine)); }, kNoteRight - kNoteX);
        float y = 8.99f;
        for (const QString &rawLine : lignesNote) {
            const QString ligneNote = drawn(rawLine);
            if (!ligneNote.isEmpty())
                text(p, kNoteX, y, ligneNote);
            y += 0.22f;
        }
    }

    // Sets Arial again, since the notes leave Arial Narrow current.
    p.setFont(kArial, 14 * Ratio);
    text(p, 0.8, 2.32, in.viewedYearLord);

    if (on.imprimePeriode) {
        p.setFont(kArialNarrow, 10 * Ratio);
        p.text.colour = kBlack;
        float y = 2.3f;
        // Entry 0 is not printed. The 35 lines run from y 2.3 to about 8.42.
        for (int k = 1; k <= 35; ++k) {
            text(p, 6.35, y, in.periodesImprime[size_t(k)]);
            y += 0.18f;
        }
    }

    if (on.imprimePalaisDestin) {
        // Shares the column with the periods, whose lines from the 32nd on start below its top
        // edge, so it is drawn after them.
        p.picture(in.destinyPicture, kDestinyAt, kDestinySize);
        p.box({6.3, 7.73}, {7.8, 8.9}, kBlack);
        fittedText(p, 6.84, 8.09, in.destinyCaptions[1], kCaptionRight[1], Ratio);
        fittedText(p, 6.84, 8.37, in.destinyCaptions[2], kCaptionRight[2], Ratio);
        fittedText(p, 6.84, 8.66, in.destinyCaptions[3], kCaptionRight[3], Ratio);
        p.text.fontSize = 14 * Ratio;
        text(p, 7.3, 8.66, in.destinyCaptions[0]);
    }

    // Comes last so that the captions lie over the chart picture.
    chartBoxTables(p, in, Ratio);
}

// The palace captions take the face, weight and colour current on entry; PrintRoutine arrives here
// in black and not bold. On return the text state is grey and not bold.
void chartBoxTables(Page &p, const SheetInput &in, double Ratio)
{
    // Starts at the top left box and goes clockwise. A recording page keeps operations in the
    // order drawn, so another order would give a different recording.
    static constexpr int kOrder[12] = {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (const int box : kOrder) {
        p.text.fontSize = 11 * Ratio;
        text(p, kCells[box].palace.x(), kCells[box].palace.y(), in.Label_Solaire[size_t(box)]);
    }

    if (in.sections.imprimeGrandCycle) {
        p.text.bold = false;
        p.text.colour = kGrey;
        p.text.fontName = kArial;
        lordTable(p, in.Label_Dasha, in.Label_DashaDate, in.palaisDasha, &Cells::dashaLord, &Cells::dashaDate,
                  13 * Ratio, 9 * Ratio);
    }

    p.text.colour = kBlack;
    p.text.bold = true;
    // A single box gets this caption, always with its star; with a number outside 1 to 12 none is
    // drawn.
    if (isBox(in.NumeroZodiac)) {
        p.text.fontSize = 13 * Ratio;
        const QPointF at = kCells[size_t(in.NumeroZodiac)].yearLord;
        text(p, at.x(), at.y(), in.Label_annee[size_t(in.NumeroZodiac)] + QLatin1Char('*'));
    }

    // Set outside the condition below, so the state left behind is the same whether or not the
    // month table is printed.
    p.text.bold = false;
    p.text.colour = kGrey;

    if (in.sections.imprimeSeigneurMois) {
        p.text.fontName = kArial;
        lordTable(p, in.Label_mois, in.Label_MoisDate, in.palaisMois, &Cells::monthLord, &Cells::monthDate, 12 * Ratio,
                  9 * Ratio);
    }
}

} // namespace print
