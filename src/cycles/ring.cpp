#include "cycles/ring.h"

#include "chart/dates.h"
#include "chart/natal.h"

namespace cycles {

namespace {

int boxBefore(int box)
{
    return box == 1 ? 12 : box - 1;
}

} // namespace

RingResult ringRule(int age, int num_Zodiac, int column, const StartDateTable &DateDebut_MahaDasha,
                    const QString &dateAnneeDefile, const QString &DateNaiss, const LordCaption &lordCaption)
{
    RingResult r;
    const std::optional<Period> period = periodOf(column, age);
    if (!period)
        return r;
    r.ran = true;
    r.period = *period;
    const int N = period->length;

    // The base: the viewed year's own start when it begins the period, else the period's date.
    QString base = (age == period->startAge) ? dateAnneeDefile : DateDebut_MahaDasha[period->row];
    // "29/02" of a table entry names no day in a common year: count from the 28th.
    if (base.startsWith(QLatin1String("29/02")))
        base = QStringLiteral("28/02") + base.right(5);
    r.dateAnneeDefile = base;

    const int P = natal::boxOfAge(num_Zodiac, period->startAge);
    r.numPalais = P;
    r.numPlaneteDasha = placeLord(period->place);
    const QString planet = lordCaption ? lordCaption(r.numPlaneteDasha) : lordName(r.numPlaneteDasha);

    const std::optional<QDate> baseDate = dates::parse(base);
    r.decalageMois = 0;
    for (int i = 0; i < 12; ++i) {
        const int box = (P - 1 + i) % 12 + 1;
        r.Label_Dasha[box] = planet;
        // Every date is counted from the base, never from the previous box.
        r.Label_DashaDate[box] = baseDate ? dates::format(dates::addMonths(*baseDate, r.decalageMois)) : QString();
        r.decalageMois += N;
    }

    if (DateNaiss.startsWith(QLatin1String("29/02")))
        for (int box = 1; box <= 12; ++box)
            r.Label_DashaDate[box] = natal::fevrier29(r.Label_DashaDate[box]);
    return r;
}

std::optional<int> currentSubPeriodBox(int numPalais, const BoxTexts &Label_DashaDate, const QString &viewedYearStart,
                                       const QDate &today, const std::array<bool, 13> &inStartColour)
{
    const std::optional<QDate> start = dates::parse(viewedYearStart);
    if (!start || !today.isValid())
        return std::nullopt;
    int startBox = ((numPalais % 12) + 12) % 12;
    if (startBox == 0)
        startBox = 12;

    auto laterThanToday = [&](int box) {
        const std::optional<QDate> d = dates::parse(Label_DashaDate[box]);
        return d && *d > today;
    };

    const qint64 n = start->daysTo(today);
    if (n >= 1 && n <= 366) {
        // The box before the first one, in ring order from the start box, that begins after today.
        for (int i = startBox; i <= 12; ++i)
            if (laterThanToday(i))
                return boxBefore(i);
        for (int i = 1; i <= startBox; ++i)
            if (laterThanToday(i) || i == startBox)
                return boxBefore(i);
        return std::nullopt; // not reached
    }

    for (int i = 1; i <= 12; ++i) {
        const std::optional<QDate> d = dates::parse(Label_DashaDate[i]);
        if (d && *d == *start) {
            if (inStartColour[i])
                return std::nullopt; // the viewed year begins the period
            return i;
        }
    }
    return std::nullopt;
}

TriDevaResult triDevaRule(const QString &yearLord, const QString &grandCycleLord, const BoxTexts &monthLords,
                          const std::array<int, 2> &previousBoxes)
{
    TriDevaResult r;
    r.palaisTriDeva = previousBoxes;
    if (grandCycleLord.isEmpty())
        return r; // no ring on the chart: empty captions name no lord

    if (yearLord.compare(grandCycleLord, Qt::CaseInsensitive) == 0) {
        const bool benefic = grandCycleLord.compare(QLatin1String("Guru"), Qt::CaseInsensitive) == 0
                             || grandCycleLord.compare(QLatin1String("Shukra"), Qt::CaseInsensitive) == 0
                             || grandCycleLord.compare(QLatin1String("Gu"), Qt::CaseInsensitive) == 0
                             || grandCycleLord.compare(QLatin1String("Sk"), Qt::CaseInsensitive) == 0;
        r.typeTriDeva = benefic ? QStringLiteral("C") : QStringLiteral("T");
    }

    // Every lord occurs once or twice among the month lords; never more than two are kept.
    for (int box = 1; box <= 12 && r.nbrTriDeva < 2; ++box) {
        if (monthLords[box].compare(grandCycleLord, Qt::CaseInsensitive) == 0) {
            r.palaisTriDeva[r.nbrTriDeva] = box;
            ++r.nbrTriDeva;
        }
    }

    if (!r.typeTriDeva.isEmpty()) {
        const int first = r.typeTriDeva == QLatin1String("C") ? 1 : 4;
        for (int k = 0; k < r.nbrTriDeva; ++k) {
            const int box = r.palaisTriDeva[k];
            r.markers.push_back({first + k, box, palaceAnchorXTwips[box], palaceAnchorYTwips[box]});
        }
    }
    return r;
}

std::array<QString, 5> palaisDuDestinCaptions(const QString &dashaDate, const QString &dashaCaption,
                                              const QString &monthCaption, const QString &palaceCaption,
                                              int NombreDivinite, const QString &jourNaiss, const QString &MoisNaiss,
                                              int AnNaiss, const LordCaption &lordCaption)
{
    std::array<QString, 5> label;
    label[0] = palaceCaption;
    label[1] = dashaCaption;
    label[3] = monthCaption;

    const std::optional<QDate> d = dates::parse(dashaDate);
    if (!d)
        return label; // no start date on the chart: no year lord and no age

    const int lord = natal::lordOfYear(NombreDivinite, dates::val(jourNaiss), dates::val(MoisNaiss), d->year() % 100);
    label[2] = lordCaption ? lordCaption(lord) : lordName(lord);

    const int n = d->year() - AnNaiss;
    label[4] = dashaDate + QStringLiteral("\r\n") + QString::number(n)
               + (n == 1 ? QStringLiteral(" an") : QStringLiteral(" ans."));
    return label;
}

} // namespace cycles
