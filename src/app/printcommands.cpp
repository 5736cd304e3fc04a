/*
 * Runs the print preview, the printing of the consultation sheet and the window of the lords of
 * the day. The preview and the printer share one drawing routine, fed by sheetInput from the main
 * window's current state and print flags. The options window writes its boxes into those flags,
 * which outlive it, so a sheet can be printed after the window is unloaded. Each change of an
 * option redraws the preview image, and both kinds of document reach the printer through
 * printingSteps.
 */
#include "app/printcommands.h"

#include "app/agesoflife.h"
#include "app/appconfig.h"
#include "app/chartarrows.h"
#include "app/form1state.h"
#include "app/frmseigneurjourstate.h"
#include "app/optionimpressionstate.h"
#include "app/sheetinput.h"
#include "chart/dates.h"
#include "print/lordsofday.h"
#include "print/page.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

// The print flag each box of the options window sets, in the order of the boxes.
constexpr bool Form1State::*kFlags[OptionImpressionState::BoxCount] = {
    &Form1State::imprimeGrandCycle,   &Form1State::imprimePhoto, &Form1State::imprimePeriode,
    &Form1State::imprimeSeigneurMois, &Form1State::imprimeNote,  &Form1State::imprimePalaisDestin};

// The consultant's names as a document name, fit to name a file: no separator, no control
// character, no leading dot.
QString namesForDocument(const Form1State &s)
{
    // simplified() turns tabs and line breaks into single blanks and trims the ends, so the loop
    // replaces only what is left: "Jean/Marie" and "Petit" give "Jean_Marie Petit". Two empty
    // names give an empty string, which callers handle.
    QString names = (s.Text_prenom.caption + u' ' + s.Text_nom.caption).simplified();
    for (QChar &c : names)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    if (names.startsWith(u'.'))
        names[0] = u'_';
    return names;
}

QString sheetDocumentName(const Form1State &s)
{
    const QString names = namesForDocument(s);
    return names.isEmpty() ? QStringLiteral("Consultation") : names;
}

// Inches in whole twips, as the printer reports its page.
double wholeTwips(double inches)
{
    // 1440 twips make an inch: 8.27 inches are 11908.8 twips, returned as 11909 / 1440.
    return std::round(inches * 1440) / 1440;
}

} // namespace

PrintCommands::PrintCommands(Form1State &main)
    : m_main(main)
    , m_kept(std::make_unique<print::PreviewCache>())
{}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them.
PrintCommands::~PrintCommands() = default;

// ------------------------------------------------------------------------------ preview

double PrintCommands::ScalePicPreviewToPrinterInches()
{
    PreviewPicture &p = m_box;
    QSizeF page = m_main.sv.printer ? m_main.sv.printer->pageInches() : QSizeF();
    // No printer, or a page without a size, falls back to A4; this also keeps the division by the
    // page width below from meeting zero.
    if (page.isEmpty())
        page = QPageSize(QPageSize::A4).size(QPageSize::Inch);
    p.page = QSizeF(wholeTwips(page.width()), wholeTwips(page.height()));
    // The inner width is fixed at 5100 - 60 = 5040 twips, or 3.5 inches, and the page is scaled to
    // it. A page 8.27 inches wide gives a ratio of about 0.423.
    const double inner = (PreviewPicture::width - 2 * PreviewPicture::border) / 1440.0;
    p.ratio = inner / p.page.width();
    p.height = int(std::lround(p.page.height() * p.ratio * 1440));

    // Cleared: the image inside the border, at the screen's resolution, all white.
    const double ratio = std::max(1.0, m_screenPixelRatio);
    // 15 twips make one pixel at 96 dots per inch, so 5040 twips give 336 pixels, or 504 at a
    // ratio of 1.5. The minimum of 1 avoids an image without pixels.
    const auto pixels = [ratio](int twips) { return std::max(1, int(std::lround(twips / 15.0 * ratio))); };
    p.image = QImage(pixels(PreviewPicture::width - 2 * PreviewPicture::border),
                     pixels(p.height - 2 * PreviewPicture::border), QImage::Format_RGB32);
    p.image.setDevicePixelRatio(ratio);
    const int dotsPerMeter = int(std::lround(96 / 0.0254));
    p.image.setDotsPerMeterX(dotsPerMeter);
    p.image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage holds uninitialised pixels, so the fill is needed.
    p.image.fill(Qt::white);
    ++p.generation;
    return p.ratio;
}

print::SheetInput PrintCommands::sheetInput() const
{
    return sheetInputFrom(m_main, m_main.sv.today(), storePicture);
}

void PrintCommands::redrawPreview()
{
    // Must come first: it sets the page and the image size that the miniature is drawn to. It also
    // raises the generation for this drawing.
    ScalePicPreviewToPrinterInches();
    QImage &shown = m_box.image;
    QImage drawn = print::miniature(
        m_box.page, shown.size(), [this](print::Page &p) { print::PrintRoutine(p, sheetInput(), 1.0, false); },
        m_kept.get());
    // The resolution is copied from the prepared image before that image is replaced.
    drawn.setDevicePixelRatio(shown.devicePixelRatio());
    drawn.setDotsPerMeterX(shown.dotsPerMeterX());
    drawn.setDotsPerMeterY(shown.dotsPerMeterY());
    shown = std::move(drawn);
}

// ------------------------------------------------------------------------------ printing steps

void PrintCommands::printingSteps(const QString &documentName, const std::function<void(print::Page &)> &drawing)
{
    // The windows the command closed leave the screen before the dialog comes up over them.
    if (m_main.changed)
        m_main.changed();
    // The printer is not owned here and is not deleted. The drawing runs at most once, before this
    // method returns, which is why callers may capture this in it.
    QPagedPaintDevice *printer = m_main.sv.printer ? m_main.sv.printer->showPrinter(documentName) : nullptr;
    if (!printer)
        return; // Cancel, or the dialog failed: nothing printed, nothing said
    QPainter painter;
    if (!painter.begin(printer)) {
        if (m_main.sv.dialogs)
            m_main.sv.dialogs->message(appconfig::applicationTitle(), QStringLiteral("Impression impossible : ")
                                                                          + m_main.sv.printer->whyNotPrinting());
        return;
    }
    print::PainterPage page(painter, 1.0);
    drawing(page);
    painter.end(); // the end of the document sends what was drawn
}

// ------------------------------------------------------------------------------ commands

void PrintCommands::MnuApercu_Impression_Click()
{
    loadOptionImpression();
    OptionImpressionState &o = *m_options;
    // The two date labels are written after this call because a change of value runs rangeDisplay,
    // which fills the same labels. They show a span of 20 years until the scroll bar next moves.
    o.setHScrollValue(m_main.ageConsultant);
    o.Label_afficheAnnee[0].caption = m_main.Label_anneedefile.caption;
    const std::optional<QDate> start = dates::parse(m_main.Label_anneedefile.caption);
    o.Label_afficheAnnee[1].caption = start ? dates::format(dates::addYears(*start, 20)) : QString();

    if (Picture2) {
        m_main.MnuApercu_Impression.checked = false;
        // This unloads the options window, so o refers to a destroyed object from here on.
        apercu_impression_Invisible();
        return;
    }
    m_main.arrows->efface_fleche();
    m_main.MnuApercu_Impression.checked = true;
    for (bool Form1State::*flag : kFlags)
        m_main.*flag = true;
    Picture2 = true;
    redrawPreview();
    o.visible = true;
}

void PrintCommands::MnuImprime_Click()
{
    m_main.arrows->efface_fleche();
    loadOptionImpression();
    // loadOptionImpression does nothing when the window is already loaded, so the period lines are
    // copied again here. This must precede the flags below, since it sets imprimePeriode from its
    // box.
    choix_periode();
    // Five sections whatever the boxes show; the palace of destiny keeps its own flag.
    Form1State &s = m_main;
    s.imprimePeriode = s.imprimeGrandCycle = s.imprimeSeigneurMois = s.imprimeNote = s.imprimePhoto = true;
    Picture2 = false;
    printingSteps(sheetDocumentName(m_main),
                  [this](print::Page &p) { print::PrintRoutine(p, sheetInput(), 1.0, true); });
}

void PrintCommands::apercu_impression_Invisible()
{
    // Does nothing when no options window is loaded, hence the separate reset of Picture2.
    unloadOptionImpression();
    Picture2 = false;
}

// ------------------------------------------------------------------------------ print options

void PrintCommands::loadOptionImpression()
{
    if (m_options)
        return;
    m_options = std::make_unique<OptionImpressionState>(m_main);
    choix_periode();
}

void PrintCommands::choix_periode()
{
    const std::array<QString, 36> lines = m_main.agesOfLife->periodLinesForPrint();
    std::copy(lines.begin() + 1, lines.end(), m_main.periodesImprime.begin() + 1);
    // Without an options window the periods are not printed. The flag is set before the redraw,
    // which reads it.
    m_main.imprimePeriode = m_options && m_options->checks[OptionImpressionState::Check_periode];
    redrawPreview();
}

void PrintCommands::sectionBoxClick(int box, bool ticked)
{
    if (!m_options || box < 0 || box >= OptionImpressionState::BoxCount)
        return;
    // Stored before choix_periode runs, because that method takes the period flag from checks and
    // not from an argument.
    m_options->checks[size_t(box)] = ticked;
    if (box == OptionImpressionState::Check_periode) {
        choix_periode(); // the 35 lines are copied again each time the periods come back
        return;
    }
    m_main.*kFlags[box] = ticked;
    redrawPreview();
}

void PrintCommands::yearRangeFocus()
{
    // An already cleared box is skipped, which spares a redraw at each focus.
    if (m_options && m_options->checks[OptionImpressionState::Check_periode])
        sectionBoxClick(OptionImpressionState::Check_periode, false);
}

void PrintCommands::Image_Impression_Click()
{
    // Unloading first takes the options and the preview away before the printer dialog. The flags
    // stay in the main window, so the sheet still follows the boxes.
    Option_impression_Unload();
    printingSteps(sheetDocumentName(m_main),
                  [this](print::Page &p) { print::PrintRoutine(p, sheetInput(), 1.0, true); });
}

void PrintCommands::Option_impression_Unload()
{
    m_options.reset();
    Picture2 = false;
    m_main.MnuApercu_Impression.checked = false;
}

void PrintCommands::unloadOptionImpression()
{
    if (m_options)
        Option_impression_Unload();
}

// ------------------------------------------------------------------------------ lords of the day

void PrintCommands::Bouton_seigneurjour_Click()
{
    m_dateSeigneurJour = m_main.DateNaiss;
    if (!m_lords) {
        m_lords = std::make_unique<FrmSeigneurJourState>(m_main);
    } else {
        // A window kept from an earlier opening gets its list rebuilt. raised grows only if it was
        // already showing, as a hidden one simply becomes visible below.
        m_lords->rebuild();
        if (m_lords->visible)
            ++m_lords->raised;
    }
    m_lords->visible = true;
}

void PrintCommands::Btn_Imprime_Click()
{
    if (!m_lords)
        return;
    m_lords->visible = false;
    m_lords->follow();
    // The birth date is taken again, since it may have changed after the window was opened.
    m_dateSeigneurJour = m_main.DateNaiss;
    const QDate today = m_main.sv.today();
    const QString names = namesForDocument(m_main);
    // today is captured by value, so the document bears the date of the command even if midnight
    // passes while the dialog is open. The drawing reads m_lords, which must stay loaded until
    // printingSteps returns.
    printingSteps(QStringLiteral("Seigneurs du jour") + (names.isEmpty() ? QString() : u' ' + names),
                  [this, today](print::Page &p) {
                      print::Print_seigneurdujour(p, m_lords->List_SeigneurJour, m_main.Label_jourdeSemaine.caption,
                                                  m_dateSeigneurJour, today);
                  });
}

void PrintCommands::Btn_Fermez_Click()
{
    // Only hides the window; the list is kept until unloadSeigneurJour destroys it.
    if (m_lords)
        m_lords->visible = false;
}

void PrintCommands::unloadSeigneurJour()
{
    m_lords.reset();
}
