/*
 * Computes what the print options window shows: its colours, the range of ages and the matching
 * dates. The constructor fills the viewed age, then rangeDisplay derives the other labels; later
 * moves of the scroll bar pass through setHScrollValue. The main window is only read here.
 */
#include "app/optionimpressionstate.h"

#include "app/form1state.h"
#include "chart/dates.h"
#include "chart/palette.h"

namespace {

// The number the first three characters of a caption read as.
int leadingNumber(const QString &caption)
{
    // Three characters are enough for an age over 99: "105 ans" gives "105", and "35 ans" gives
    // "35 ".
    return dates::val(caption.left(3));
}

} // namespace

const char *OptionImpressionState::boxName(int box)
{
    static const char *const names[BoxCount] = {"Check_Mahadasha",    "Check_PhotoImprime", "Check_periode",
                                                "Check_SeigneurMois", "Check_noteImprime",  "Check_palaisDestin"};
    return box >= 0 && box < BoxCount ? names[box] : "";
}

OptionImpressionState::OptionImpressionState(const Form1State &main)
    : m_main(main)
{
    const bool azureTheme = main.numTheme == 0 || main.numTheme == 1;
    backColor = palette::fromBgr(azureTheme ? 0x00FCCEB4 : 0x00FCB2CC);
    Label_option_impression.caption = QStringLiteral("Option d'impression");
    Label_option_impression.back = palette::fromBgr(azureTheme ? 0x00DC8E2C : 0x00ED4AC3);
    Label_option_impression.fore = Qt::white;
    Label_option_impression.opaque = true;
    Label_option_impression.framed = true;
    for (int i : {0, 1})
        Label_age[size_t(i)].fore = palette::fromBgr(0x00C00000);
    Label_age[2].toolTip = QStringLiteral("Rouge indique en dehors de l'âge.");
    Label_age[2].bold = true;

    Label_age[2].caption = dates::twoDigits(main.ageConsultant);
    HScroll_annee.value = main.ageConsultant;
    // Called directly, because setHScrollValue returns early when the value is unchanged.
    // Label_age[2] must already be filled, as rangeDisplay reads it.
    rangeDisplay(HScroll_annee.value); // whatever the value was before
}

void OptionImpressionState::setHScrollValue(int value)
{
    value = std::clamp(value, HScroll_annee.minimum, HScroll_annee.maximum);
    if (value == HScroll_annee.value)
        return;
    HScroll_annee.value = value;
    rangeDisplay(value);
}

void OptionImpressionState::rangeDisplay(int v)
{
    const QString unit = v == 1 ? QStringLiteral("an") : QStringLiteral("ans");
    Label_age[0].caption = dates::twoDigits(v) + QLatin1Char(' ') + unit;
    Label_age[1].caption = dates::twoDigits(v + 5) + QStringLiteral(" ans");
    // A birth date that does not parse leaves the two date labels untouched. For a birth in 1980
    // and v = 30, they show dates in 2010 and 2015.
    if (const std::optional<QDate> birth = dates::parse(m_main.DateNaiss)) {
        const QDate first = dates::addYears(*birth, v);
        Label_afficheAnnee[0].caption = dates::format(first);
        Label_afficheAnnee[1].caption = dates::format(dates::addYears(first, 5));
    }
    const int viewed = leadingNumber(Label_age[2].caption);
    // Both ends belong to the range: with 30 to 35 shown, a viewed age of 35 stays black and 36
    // turns red.
    const bool outside = viewed < leadingNumber(Label_age[0].caption) || viewed > leadingNumber(Label_age[1].caption);
    Label_age[2].fore = outside ? palette::fromBgr(0x000000FF) : Qt::black;
}
