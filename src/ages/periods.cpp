/*
 * Turns a birth, an age and a nakshatra into the texts and dates that the age views show. Nothing
 * is kept between calls: today's date and the viewed year come in as arguments. The periods list
 * and yearOfAge both count anniversaries from the birth date, so the list can find the viewed year
 * by comparing dates. The chooser reads its page back from the text of cell 100.
 */
#include "ages/periods.h"

#include "chart/dates.h"
#include "chart/natal.h"
#include "chart/tables.h"
#include "cycles/round.h"

namespace ages {

namespace {

QString threeDigits(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}
QString palaceText(int palace)
{
    return u'(' + dates::twoDigits(palace) + u')';
}

} // namespace

// ---------------------------------------------------------------- period caption

std::optional<PeriodCaption> periodCaption(int numNakshatra, int age)
{
    const int column = tables::roundColumnOfNakshatra(numNakshatra);
    // Age 0 has to stop here: in C++ -1 % yearsPerRound is -1, which would make t 0, a year before
    // the round.
    if (column == 0 || age < 1)
        return std::nullopt;

    const int t = (age - 1) % cycles::yearsPerRound + 1;
    const int k = cycles::periodInRound(column, t);
    const int place = cycles::placeAt(column, k);
    const int yearInPeriod = t - cycles::periodStartYear(column, k) + 1;

    PeriodCaption c;
    c.augmenteLalKitab = yearInPeriod;
    if (place == 2) { // Chandra: one year
        c.caption = QStringLiteral("CHANDRA (1 / 1 an)");
        return c;
    }
    const int length = cycles::placeLength(place);
    // The rounds that start at Surya write Shukra's length with two blanks before the slash.
    const QString gap = (place == 3 && column == 1) ? QStringLiteral("  / ") : QStringLiteral(" / ");
    c.caption = cycles::placeNameUpper(place) + QStringLiteral(" (") + QString::number(yearInPeriod) + gap
                + QString::number(length) + QStringLiteral(" ans)");
    return c;
}

// ---------------------------------------------------------------- periods list

QString periodLineDate(const QString &line)
{
    // Three digits, three blanks, a two-character lord abbreviation and three blanks make 11; a
    // change to the year line's layout must be matched here.
    return line.mid(11, 10);
}

PeriodsList periodsList(const QString &Label_Nak, const QString &DateNaiss, const QString &jourNaiss,
                        const QString &MoisNaiss, int NombreDivinite, const QString &viewedYearStart)
{
    PeriodsList out;
    const int first = cycles::placeOfName(Label_Nak.toUpper());
    const std::optional<QDate> birth = dates::parse(DateNaiss);
    if (first == 0 || !birth)
        return out;

    const QString upperRule(22, u'_');
    const QString lowerRule(20, QChar(0x00AF));
    const int day = dates::val(jourNaiss);
    const int month = dates::val(MoisNaiss);

    int age = 1;
    int palace = 1;
    int yearCount = 1;
    QString dateLigne = dates::format(dates::addYears(*birth, 1));
    // Two-digit year of the first anniversary: a birth in 1999 gives (99 + 1) % 100 = 0.
    int inc_annee = (birth->year() % 100 + 1) % 100;

    int Num_divinite = first;
    int length = cycles::placeLength(Num_divinite);
    for (int block = 0; block < 9; ++block) {
        out.lines << upperRule
                  << cycles::placeHeader(Num_divinite) + QStringLiteral("    ") + dateLigne + QStringLiteral("   ")
                         + palaceText(palace)
                  << lowerRule;
        for (int y = 0; y < length; ++y) {
            const int lord = natal::lordOfYear(NombreDivinite, day, month, inc_annee);
            out.lines << threeDigits(age) + QStringLiteral("   ") + cycles::lordAbbrev(lord) + QStringLiteral("   ")
                             + dateLigne + QStringLiteral("   ") + palaceText(palace);
            inc_annee = (inc_annee + 1) % 100;
            ++yearCount;
            // Counted from the birth, not from the line before: a 29 February birth would
            // otherwise stay on 28 February after the first common year.
            dateLigne = dates::format(dates::addYears(*birth, yearCount));
            ++age;
            palace = palace % 12 + 1;
        }
        Num_divinite = Num_divinite % 9 + 1;
        length = cycles::placeLength(Num_divinite);
    }

    for (int i = 0; i < 36 && i < out.lines.size(); ++i)
        out.periodes[i] = out.lines[i];

    if (const std::optional<QDate> viewed = dates::parse(viewedYearStart)) {
        // Starts past the first block's heading. The year line of age n holds birth + n years, as
        // yearOfAge's start does; a year beyond the first round matches nothing and leaves -1.
        for (int i = 3; i < out.lines.size(); ++i) {
            const std::optional<QDate> d = dates::parse(periodLineDate(out.lines[i]));
            if (d && *d == *viewed) {
                out.selected = i;
                break;
            }
        }
    }
    return out;
}

// ---------------------------------------------------------------- year of age

YearOfAge yearOfAge(const QDate &birth, int age)
{
    YearOfAge y;
    y.start = dates::addYears(birth, age);
    // Taken from the next anniversary so that years of age meet without a gap: birth 29/02/2000,
    // age 3 runs from 28/02/2003 to 28/02/2004.
    y.end = dates::addYears(birth, age + 1).addDays(-1);
    return y;
}

QDate julianYearEnd(const QDate &birth, int age)
{
    const QDate next = yearOfAge(birth, age + 1).start;
    // The date is relabelled as Julian, not converted: 1 March 1900 becomes Julian 1 March, and
    // one day less is Julian 29 February. Callers must format the result with the Julian calendar.
    return QDate(next.year(), next.month(), next.day(), QCalendar(QCalendar::System::Julian)).addDays(-1);
}

int ageToday(const QDate &birth, const QDate &today)
{
    if (!birth.isValid() || !today.isValid())
        return 1;
    int a = today.year() - birth.year();
    // Birth 15/06/2000, today 14/06/2020: the 20th anniversary is still ahead, so the age is 19.
    if (dates::addYears(birth, a) > today)
        --a;
    return a < 1 ? 1 : a;
}

// ---------------------------------------------------------------- age chooser

ChooserCells chooserPage(int offset)
{
    ChooserCells cells;
    for (int k = 1; k <= 100; ++k)
        if (offset + k <= cycles::maxAge)
            cells[k] = dates::twoDigits(offset + k);
    return cells;
}

// Cell 100 of the page at offset 100 reads 200, the next page's offset; the last page leaves that
// cell empty, and 0 leads back to the first.
int chooserPageOffset(const ChooserCells &cells)
{
    const QString &c = cells[100];
    if (c == QLatin1String("100"))
        return 100;
    if (c == QLatin1String("200"))
        return 200;
    if (c == QLatin1String("300"))
        return 300;
    return 0;
}

ChooserCells nextChooserPage(const ChooserCells &cells)
{
    return chooserPage(chooserPageOffset(cells));
}

// Adding 200 modulo 400 steps back one page: 100 + 200 = 300 from the first page, 400 % 400 = 0
// from the second.
ChooserCells previousChooserPage(const ChooserCells &cells)
{
    // chooserPageOffset gives the offset of the page after the one shown.
    return chooserPage((chooserPageOffset(cells) + 200) % 400);
}

QString chooserHoverText(const QString &cellCaption)
{
    if (cellCaption.isEmpty())
        return QStringLiteral("Choisissez un âge max 350");
    if (cellCaption == QLatin1String("01"))
        return QStringLiteral("01 an");
    return dates::twoDigits(dates::val(cellCaption)) + QStringLiteral(" ans");
}

} // namespace ages
