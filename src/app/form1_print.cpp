/*
 * Draws the consultation sheet either as a small image for the preview or on the printer, with
 * both going through print::PrintRoutine and a sheetInput() made afresh for each drawing. The
 * options window changes the print flags held in Form1State, and each change redraws the preview.
 * Print commands first hide or close their windows, then pass a drawing function to printingSteps,
 * which shows the dialog and runs the function only if a printer comes back. The lord-of-the-day
 * window has its own state and its own drawing but uses the same printing steps.
 */
#include "app/form1state.h"

#include "app/appconfig.h"
#include "app/chartarrows.h"
#include "app/sheetinput.h"
#include "chart/dates.h"
#include "print/lordsofday.h"
#include "print/page.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

// The print preview on Picture2, the print and preview commands, the print options window, the
// printing steps and the lord-of-the-day window.

namespace {

// The clock of the services comes first, so the date can be supplied from outside; the system date
// serves when there is none.
QDate todayOf(const Form1State &s) { return s.sv.clock ? s.sv.clock->today() : QDate::currentDate(); }

// The print flag each box of the options window sets, in the order of the boxes.
constexpr bool Form1State::*kFlags[OptionImpressionState::BoxCount] = {
    &Form1State::imprimeGrandCycle,   &Form1State::imprimePhoto, &Form1State::imprimePeriode,
    &Form1State::imprimeSeigneurMois, &Form1State::imprimeNote,  &Form1State::imprimePalaisDestin};

// The consultant's names as a document name, fit to name a file: no separator, no control
// character, no leading dot.
QString namesForDocument(const Form1State &s)
{
    // simplified() trims the ends and turns runs of white space, tabs and line breaks included,
    // into one space. Two empty boxes therefore give an empty text, which the callers test for,
    // and "A/B" becomes "A_B" in the loop.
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
double wholeTwips(double inches) { return std::round(inches * 1440) / 1440; }

} // namespace

// ------------------------------------------------------------------------------ preview

double Form1State::ScalePicPreviewToPrinterInches()
{
    PreviewPicture &p = Picture2_box;
    // Without a printer the size is the default QSizeF, which counts as empty, so the preview
    // falls back to A4.
    QSizeF page = sv.printer ? sv.printer->pageInches() : QSizeF();
    if (page.isEmpty())
        page = QPageSize(QPageSize::A4).size(QPageSize::Inch);
    // An A4 width of 8.27 inches is 11908.8 twips and becomes 11909 / 1440.
    p.page = QSizeF(wholeTwips(page.width()), wholeTwips(page.height()));
    // Sizes of the box are in twips, 1440 to the inch. The ratio shrinks the page width to the
    // space between the borders, and the height follows from the same ratio.
    const double inner = (PreviewPicture::width - 2 * PreviewPicture::border) / 1440.0;
    p.ratio = inner / p.page.width();
    p.height = int(std::lround(p.page.height() * p.ratio * 1440));

    // Cleared: the image inside the border, at the screen's resolution, all white.
    const double ratio = std::max(1.0, screenPixelRatio);
    // 15 twips make one pixel at 96 dots per inch: 1500 twips give 100 pixels, or 200 on a screen
    // of ratio 2. The minimum of 1 keeps the image from having an empty size.
    const auto pixels = [ratio](int twips) { return std::max(1, int(std::lround(twips / 15.0 * ratio))); };
    p.image = QImage(pixels(PreviewPicture::width - 2 * PreviewPicture::border),
                     pixels(p.height - 2 * PreviewPicture::border), QImage::Format_RGB32);
    p.image.setDevicePixelRatio(ratio);
    // QImage wants dots per metre: 96 / 0.0254 rounds to 3780.
    const int dotsPerMeter = int(std::lround(96 / 0.0254));
    p.image.setDotsPerMeterX(dotsPerMeter);
    p.image.setDotsPerMeterY(dotsPerMeter);
    p.image.fill(Qt::white);
    ++p.generation;
    return p.ratio;
}

print::SheetInput Form1State::sheetInput() const { return sheetInputFrom(*this, todayOf(*this), storePicture); }

void Form1State::redrawPreview()
{
    // Must come first: it sets the page size and the pixel size that the miniature is drawn with.
    ScalePicPreviewToPrinterInches();
    QImage &shown = Picture2_box.image;
    QImage drawn = print::miniature(Picture2_box.page, shown.size(),
                                    [this](print::Page &p) { print::PrintRoutine(p, sheetInput(), 1.0, false); });
    // The miniature replaces the cleared image, so the pixel ratio and resolution are carried
    // over; without them the picture would be shown at another size on a high-density screen.
    drawn.setDevicePixelRatio(shown.devicePixelRatio());
    drawn.setDotsPerMeterX(shown.dotsPerMeterX());
    drawn.setDotsPerMeterY(shown.dotsPerMeterY());
    shown = std::move(drawn);
}

// ------------------------------------------------------------------------------ printing steps

void Form1State::printingSteps(const QString &documentName, const std::function<void(print::Page &)> &drawing)
{
    // The windows the command closed leave the screen before the dialog comes up over them.
    if (changed)
        changed();
    // The dialog belongs to the printer service; without that service the command ends here as if
    // cancelled.
    QPagedPaintDevice *printer = sv.printer ? sv.printer->showPrinter(documentName) : nullptr;
    if (!printer)
        return; // Cancel, or the dialog failed: nothing printed, nothing said
    QPainter painter;
    // A printer was returned, so sv.printer is not null and can be asked for the reason.
    if (!painter.begin(printer)) {
        if (sv.dialogs)
            sv.dialogs->message(appconfig::applicationTitle(),
                                QStringLiteral("Impression impossible : ") + sv.printer->whyNotPrinting());
        return;
    }
    print::PainterPage page(painter, 1.0);
    drawing(page);
    painter.end(); // the end of the document sends what was drawn
}

// ------------------------------------------------------------------------------ commands

void Form1State::MnuApercu_Impression_Click()
{
    loadOptionImpression();
    OptionImpressionState &o = *Option_impression;
    o.setHScrollValue(ageConsultant);
    o.Label_afficheAnnee[0].caption = Label_anneedefile.caption;
    // The second caption is 20 years after the first, or empty when the first is not a date.
    const std::optional<QDate> start = dates::parse(Label_anneedefile.caption);
    o.Label_afficheAnnee[1].caption = start ? dates::format(dates::addYears(*start, 20)) : QString();

    // A second click closes the preview, and the options window state goes with it.
    if (Picture2) {
        MnuApercu_Impression.checked = false;
        apercu_impression_Invisible();
        return;
    }
    arrows->efface_fleche();
    MnuApercu_Impression.checked = true;
    // Has to follow loadOptionImpression, whose choix_periode sets imprimePeriode from its box.
    // The six sections are then on for the first drawing.
    for (bool Form1State::*flag : kFlags)
        this->*flag = true;
    Picture2 = true;
    redrawPreview();
    o.visible = true;
}

void Form1State::MnuImprime_Click()
{
    arrows->efface_fleche();
    loadOptionImpression();
    // Called here as well because loadOptionImpression returns early when the options already
    // exist, and the period lines would then stay as last copied. It also sets imprimePeriode from
    // the box, so the flags are forced on after it.
    choix_periode();
    // Five sections whatever the boxes show; the palace of destiny keeps its own flag.
    imprimePeriode = imprimeGrandCycle = imprimeSeigneurMois = imprimeNote = imprimePhoto = true;
    Picture2 = false;
    printingSteps(sheetDocumentName(*this),
                  [this](print::Page &p) { print::PrintRoutine(p, sheetInput(), 1.0, true); });
}

void Form1State::apercu_impression_Invisible()
{
    unloadOptionImpression();
    // Needed on its own: unloadOptionImpression does nothing when no options are loaded, and the
    // preview must close in that case too.
    Picture2 = false;
}

// ------------------------------------------------------------------------------ print options

void Form1State::loadOptionImpression()
{
    if (Option_impression)
        return;
    // The state is stored before choix_periode runs, since that reads the period box through
    // Option_impression.
    Option_impression = std::make_unique<OptionImpressionState>(*this);
    choix_periode();
}

void Form1State::choix_periode()
{
    const std::array<QString, 36> lines = periodesForPrint();
    // Index 0 is skipped on both sides; the lines run from 1 to 35.
    std::copy(lines.begin() + 1, lines.end(), periodesImprime.begin() + 1);
    // With no options loaded the flag becomes false.
    imprimePeriode = Option_impression && Option_impression->checks[OptionImpressionState::Check_periode];
    redrawPreview();
}

void Form1State::Option_Check_Click(int box, bool ticked)
{
    if (!Option_impression || box < 0 || box >= OptionImpressionState::BoxCount)
        return;
    // Stored before the branch below, because choix_periode takes the period flag from this array
    // and not from the argument.
    Option_impression->checks[size_t(box)] = ticked;
    if (box == OptionImpressionState::Check_periode) {
        choix_periode(); // the 35 lines are copied again each time the periods come back
        return;
    }
    // The box number indexes both checks and kFlags, so the two orders must stay the same.
    this->*kFlags[box] = ticked;
    redrawPreview();
}

void Form1State::Option_periodeFocus()
{
    // Unticks through the ordinary click path, so the flag and the preview follow the box.
    if (Option_impression && Option_impression->checks[OptionImpressionState::Check_periode])
        Option_Check_Click(OptionImpressionState::Check_periode, false);
}

void Form1State::Image_Impression_Click()
{
    // The options close before the dialog, but the choices survive: the flags belong to
    // Form1State, and sheetInput() reads them when the page is drawn.
    Option_impression_Unload();
    printingSteps(sheetDocumentName(*this),
                  [this](print::Page &p) { print::PrintRoutine(p, sheetInput(), 1.0, true); });
}

void Form1State::Option_impression_Unload()
{
    Option_impression.reset();
    Picture2 = false;
    MnuApercu_Impression.checked = false;
}

void Form1State::unloadOptionImpression()
{
    // The guard leaves the menu tick and Picture2 alone when there are no options to close.
    if (Option_impression)
        Option_impression_Unload();
}

// ------------------------------------------------------------------------------ lords of the day

void Form1State::Bouton_seigneurjour_Click()
{
    dateSeigneurJour = DateNaiss;
    if (!FrmSeigneurJour) {
        FrmSeigneurJour = std::make_unique<FrmSeigneurJourState>(*this);
    } else {
        // The window state is made once and reused. A later click rebuilds its contents for the
        // current birth date, and raised grows only if the window was already on screen.
        FrmSeigneurJour->rebuild();
        if (FrmSeigneurJour->visible)
            ++FrmSeigneurJour->raised;
    }
    FrmSeigneurJour->visible = true;
}

void Form1State::Btn_Imprime_Click()
{
    if (!FrmSeigneurJour)
        return;
    // Hidden, not destroyed: the drawing function below still reads the window's list.
    FrmSeigneurJour->visible = false;
    FrmSeigneurJour->follow();
    dateSeigneurJour = DateNaiss;
    // Taken before the dialog and captured by value, so a dialog left open past midnight does not
    // change the date on the sheet.
    const QDate today = todayOf(*this);
    const QString names = namesForDocument(*this);
    printingSteps(QStringLiteral("Seigneurs du jour") + (names.isEmpty() ? QString() : u' ' + names),
                  [this, today](print::Page &p) {
                      print::Print_seigneurdujour(p, FrmSeigneurJour->List_SeigneurJour, Label_jourdeSemaine.caption,
                                                  dateSeigneurJour, today);
                  });
}

void Form1State::Btn_Fermez_Click()
{
    // Keeps the state for the next opening, whereas unloadSeigneurJour discards it and the next
    // click builds a new one.
    if (FrmSeigneurJour)
        FrmSeigneurJour->visible = false;
}

void Form1State::unloadSeigneurJour() { FrmSeigneurJour.reset(); }
