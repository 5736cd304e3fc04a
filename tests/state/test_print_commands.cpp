// Printing from the window state: the preview and its scaling, the print and preview commands,
// the print options window, the printing steps into a PDF file, the closing of the preview and
// the lord-of-the-day window.
#include "support/chart_support.h"
#include "support/text_placement.h"
#include "support/mark_anchors.h"

#include "app/agesoflife.h"
#include "app/frmseigneurjourstate.h"
#include "app/grandcycle.h"
#include "app/optionimpressionstate.h"
#include "app/printcommands.h"
#include "app/themesettings.h"
#include "print/page.h"
#include "pictures/form2.h"
#include "print/sheet.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

namespace {

using Box = OptionImpressionState::Box;

// A consultant after a Generate: 15/03/1980 viewed at age 45, with notes, printed on 05/03/2025.
Form1State &consultant(Harness &h, const QString &birth = QStringLiteral("15/03/1980"), int age = 45)
{
    // The clock is fixed before start, so whatever start-up reads from it already sees 5 March
    // 2025. The printing tests below count on it when they look for "Mercredi" and that date on
    // the paper.
    h.clock.current = QDateTime(QDate(2025, 3, 5), QTime(10, 0));
    Form1State &s = h.start();
    s.Text_prenom.caption = QStringLiteral("Marie");
    s.Text_nom.caption = QStringLiteral("Dupont");
    s.Text_Note.caption = QStringLiteral("Première consultation.\r\nRevoir en juin.");
    // Names and note are in place before the chart is generated. A test that needs other texts
    // overwrites the captions after this helper returns, as documentName does, so the commands
    // have to read them when they run.
    chartcase::setBirth(s, birth, age);
    s.Command2_Click();
    // The reference comes from h.start(), so the harness must stay in scope for as long as it is
    // used.
    return s;
}

// Looks a program up on the PATH. A missing one gives an empty path and a warning, not a skip:
// run() then cannot start it, returns nothing, and the caller's checks fail with the warning as
// the explanation.
QString tool(const char *name)
{
    const QString path = QStandardPaths::findExecutable(QLatin1String(name));
    if (path.isEmpty())
        qWarning("%s (poppler-utils) is needed", name);
    return path;
}

// A program that is missing, too slow or ends with an error gives the same empty result as one
// that prints nothing, so callers check for the content they expect and never for an error.
QByteArray run(const char *program, const QStringList &args)
{
    QProcess p;
    p.start(tool(program), args);
    // The wait is at most 30 seconds. On a timeout the function returns and the destructor of p
    // kills the process, so a hung tool does not outlive the call.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// The text of a PDF file, or of one of its pages, blanks folded.
QString pdfText(const QString &pdf, int page = 0)
{
    // Page 0 stands for the whole file; real pages count from 1. Giving the same number to -f and
    // -l limits the output to that one page.
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The "-" sends the text to standard output, where run() collects it. simplified() also
    // removes the form feed that ends a page, so a page's text can be compared with endsWith() or
    // as a whole; expected strings must therefore hold single blanks only.
    args << pdf << QStringLiteral("-");
    return QString::fromUtf8(run("pdftotext", args)).simplified();
}

// Gives -1 when pdfinfo had no answer or no "Pages:" line, a value that no expected count can
// equal.
int pdfPages(const QString &pdf)
{
    const QString info = QString::fromUtf8(run("pdfinfo", {pdf}));
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Takes the rest of the "Page size:" line, which for a known format ends with its name, such as
// "(A4)". The result is empty if the line is not found.
QString pdfPageSize(const QString &pdf)
{
    const QString info = QString::fromUtf8(run("pdfinfo", {pdf}));
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+([^\\n]+)")).match(info);
    return m.captured(1).trimmed();
}

// The first page of a PDF file as an image at dpi.
QImage pdfImage(const QString &pdf, int dpi)
{
    // With -singlefile, pdftoppm adds no page number, only ".png": fiche.pdf becomes
    // fiche.pdf.render.png beside it, so the image goes away with the test's temporary folder.
    const QString base = pdf + QStringLiteral(".render");
    run("pdftoppm",
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base});
    // Both sides of a comparison are brought to the same pixel format. If pdftoppm wrote nothing,
    // the image is null and its size gives that away.
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The sheet drawn straight into a PDF file as the scripted printer sets it up.
void sheetPdf(const QString &path, const print::SheetInput &in, bool versImprimante)
{
    // The page size and resolution must be set before the painter begins on the writer. The
    // painter is declared after the writer and so destroyed first, which ends the drawing; the
    // file is complete when the function returns. The writer keeps its default margins, which
    // printIntoPdf has to add to sheet positions.
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter painter(&writer);
    print::PainterPage page(painter, 1.0);
    print::PrintRoutine(page, in, 1.0, versImprimante);
}

// The sheet as a miniature of the preview's size.
QImage previewOf(const Form1State &s, const print::SheetInput &in, bool versImprimante)
{
    // The page and pixel size come from the live preview, so the preview must have been set up
    // before this is called; the sheet itself is drawn afresh from in.
    const PrintCommands::PreviewPicture &box = s.printing->previewPicture();
    QImage img = print::miniature(box.page, box.image.size(),
                                  [&](print::Page &p) { print::PrintRoutine(p, in, 1.0, versImprimante); });
    // Pixel ratio and resolution are taken over from the live picture, so that a comparison of the
    // two turns on what was drawn and not on these settings.
    img.setDevicePixelRatio(box.image.devicePixelRatio());
    img.setDotsPerMeterX(box.image.dotsPerMeterX());
    img.setDotsPerMeterY(box.image.dotsPerMeterY());
    return img;
}

// The first age from 1 on whose chart carries tri-deva marks.
int ageWithMarks(Form1State &s, const QString &birth)
{
    // Each try runs a full Generate and changes s. On success s is left at the age returned, and
    // printIntoPdf goes on from there without setting it again.
    for (int age = 1; age <= 80; ++age) {
        chartcase::setBirth(s, birth, age);
        s.Command2_Click();
        // A positive count is not enough: the type must also be "T" or "C" for the age to be
        // taken.
        if (s.grandCycle->nbrTriDeva > 0
            && (s.grandCycle->typeTriDeva == QLatin1String("T") || s.grandCycle->typeTriDeva == QLatin1String("C")))
            return age;
    }
    // No age up to 80 fits. The caller checks for a positive result, since s now stands at 80
    // without such marks.
    return -1;
}

} // namespace

// Tests of the print side of the window state. Each slot builds its own Harness, so no state
// passes from one test or data row to the next and they can run in any order. A slot ending in
// _data supplies the rows for the slot of the same name. The scripted printer stands for the
// dialog: a path in pdfPath means accepted and printed there, an empty one means Cancel.
class TestPrintCommands : public QObject
{
    Q_OBJECT
private slots:
    // ------------------------------------------------------------ preview scaling
    void previewScaling_data()
    {
        // Page sizes are in inches, hence the division of millimetres by 25.4. The height column
        // is the ratio times the page height: for Letter 0.412 x 11 = 4.53, for A4 0.423 x 11.69 =
        // 4.95.
        QTest::addColumn<QSizeF>("page");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("height");
        QTest::newRow("A4") << QSizeF(210 / 25.4, 297 / 25.4) << 0.423 << 4.95;
        QTest::newRow("Letter") << QSizeF(8.5, 11) << 0.412 << 4.53;
        // A default QSizeF is invalid, and the scaling is expected to fall back to the A4 figures
        // for it.
        QTest::newRow("no printer: A4") << QSizeF() << 0.423 << 4.95;
    }
    void previewScaling()
    {
        QFETCH(QSizeF, page);
        QFETCH(double, ratio);
        QFETCH(double, height);
        Harness h;
        Form1State &s = consultant(h);
        // The page is changed after the window state has started, so the scaling has to ask the
        // printer for it at each call.
        h.printer.page = page;
        const double r = s.printing->ScalePicPreviewToPrinterInches();
        // The expected ratio has three decimals, so half a unit of the last one is allowed. The
        // value returned must also be the one kept with the picture, which the next check
        // compares.
        QVERIFY2(qAbs(r - ratio) < 0.0005, qPrintable(QString::number(r)));
        QCOMPARE(s.printing->previewPicture().ratio, r);
        QVERIFY(qAbs(s.printing->previewPicture().height / 1440.0 - height) < 0.005);
        // cleared, inside the border, with the page's proportions
        QCOMPARE(s.printing->previewPicture().image.width(), 336);
        // The stored height is in 1/1440 inch. For A4, 4.95 inches are about 7128; less 60 that
        // leaves 7068, and divided by 15 it rounds to 471 pixels.
        QCOMPARE(s.printing->previewPicture().image.height(),
                 int(std::lround((s.printing->previewPicture().height - 60) / 15.0)));
        QCOMPARE(s.printing->previewPicture().image.pixel(100, 100), qRgb(255, 255, 255));
    }

    void previewWithoutPrinterService()
    {
        Harness h;
        Form1State &s = consultant(h);
        // Without a printer service the scaling must still give a ratio, the A4 one, because a
        // preview can be shown with nothing to print on.
        s.sv.printer = nullptr;
        QVERIFY(qAbs(s.printing->ScalePicPreviewToPrinterInches() - 0.423) < 0.0005);
        s.printing->MnuImprime_Click(); // nothing to print on: nothing happens, nothing is said
        QVERIFY(h.dialogs.messages.empty());
    }

    // ------------------------------------------------------------ preview command
    void previewEntryTwice()
    {
        Harness h;
        Form1State &s = consultant(h);
        // The flag is cleared first, so finding it true afterwards shows that opening the preview
        // switched it on.
        s.imprimeNote = false;
        s.printing->MnuApercu_Impression_Click();
        QVERIFY(s.printing->Picture2);
        QVERIFY(s.MnuApercu_Impression.checked);
        QVERIFY(s.printing->Option_impression() && s.printing->Option_impression()->visible);
        QVERIFY(s.imprimeNote && s.imprimePeriode && s.imprimePalaisDestin);
        // A pixel value of 0 is fully transparent black, which would mean that nothing had been
        // painted there.
        QVERIFY(s.printing->previewPicture().image.pixel(100, 100) != 0u);
        // The preview is drawn with versImprimante false. previewOf draws the same sheet input
        // again, so any difference comes from the preview's own path.
        QCOMPARE(s.printing->previewPicture().image, previewOf(s, s.printing->sheetInput(), false));

        // The command is a toggle: called with the preview open, it removes the picture, the menu
        // tick and the options window together.
        s.printing->MnuApercu_Impression_Click();
        QVERIFY(!s.printing->Picture2);
        QVERIFY(!s.MnuApercu_Impression.checked);
        QVERIFY(!s.printing->Option_impression());
    }

    void previewDatesUnderTheAges()
    {
        Harness h;
        Form1State &s = consultant(h, QStringLiteral("05/04/1999"), 1);
        QCOMPARE(s.Label_anneedefile.caption, QStringLiteral("05/04/2000"));
        s.printing->MnuApercu_Impression_Click();
        const OptionImpressionState &o = *s.printing->Option_impression();
        QCOMPARE(o.Label_afficheAnnee[0].caption, QStringLiteral("05/04/2000"));
        QCOMPARE(o.Label_afficheAnnee[1].caption, QStringLiteral("05/04/2020"));
        // Ages are written with two digits, with "an" for 1 and "ans" above it. The third label
        // holds the viewed age as a bare number.
        QCOMPARE(o.Label_age[0].caption, QStringLiteral("01 an"));
        QCOMPARE(o.Label_age[1].caption, QStringLiteral("06 ans"));
        QCOMPARE(o.Label_age[2].caption, QStringLiteral("01"));
        QCOMPARE(o.Label_age[2].fore, QColor(Qt::black));
        // once the bar moves, the dates follow the birth date
        s.printing->Option_impression()->setHScrollValue(3);
        // With the bar at 3, the first date is 1999 + 3 = 2002 and the second lies five years
        // further, 2007.
        QCOMPARE(o.Label_afficheAnnee[0].caption, QStringLiteral("05/04/2002"));
        QCOMPARE(o.Label_afficheAnnee[1].caption, QStringLiteral("05/04/2007"));
    }

    // The range shown by the options window, and the viewed age red outside it.
    void rangeDisplay_data()
    {
        // viewed is the age of the chart, first the value given to the scroll bar. The range runs
        // from first to first + 5 with both ends inside; red is expected when viewed lies outside
        // it.
        QTest::addColumn<int>("viewed");
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("age");
        QTest::addColumn<bool>("red");
        QTest::newRow("30 viewed at 30") << 30 << 30 << "30 ans"
                                         << "35 ans"
                                         << "30" << false;
        QTest::newRow("40 beyond 30-35") << 40 << 30 << "30 ans"
                                         << "35 ans"
                                         << "40" << true;
        QTest::newRow("40 within 38-43") << 40 << 38 << "38 ans"
                                         << "43 ans"
                                         << "40" << false;
        QTest::newRow("40 before 41-46") << 40 << 41 << "41 ans"
                                         << "46 ans"
                                         << "40" << true;
        // The end of the range is not cut at the highest age used here: 120 gives "125 ans".
        QTest::newRow("120 at 120") << 120 << 120 << "120 ans"
                                    << "125 ans"
                                    << "120" << false;
        QTest::newRow("5 at 1") << 5 << 1 << "01 an"
                                << "06 ans"
                                << "05" << false;
    }
    void rangeDisplay()
    {
        QFETCH(int, viewed);
        QFETCH(int, first);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, age);
        QFETCH(bool, red);
        Harness h;
        Form1State &s = consultant(h, QStringLiteral("15/03/1980"), viewed);
        s.printing->MnuApercu_Impression_Click();
        OptionImpressionState &o = *s.printing->Option_impression();
        // When first equals viewed the bar may already stand there, so it goes to 7 and comes
        // back; no row views age 7, which makes the second call a real change. In the other rows
        // the first call does the work and the second repeats the value.
        o.setHScrollValue(first == viewed ? 7 : first); // a change of value runs the display
        o.setHScrollValue(first);
        QCOMPARE(o.Label_age[0].caption, from);
        QCOMPARE(o.Label_age[1].caption, to);
        QCOMPARE(o.Label_age[2].caption, age);
        QCOMPARE(o.Label_age[2].fore, red ? QColor(Qt::red) : QColor(Qt::black));
        // The dates are the birthdays at both ends of the range. With first at 38 they are
        // 15/03/2018 and 15/03/2023.
        QCOMPARE(o.Label_afficheAnnee[0].caption, QStringLiteral("15/03/%1").arg(1980 + first));
        QCOMPARE(o.Label_afficheAnnee[1].caption, QStringLiteral("15/03/%1").arg(1985 + first));
        // The reset button must move the bar to 1 and also run the display, hence the check of the
        // label after that of the value.
        o.Btn_remise1_Click();
        QCOMPARE(o.HScroll_annee.value, 1);
        QCOMPARE(o.Label_age[0].caption, QStringLiteral("01 an"));
    }

    void themeColours_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<QColor>("back");
        QTest::addColumn<QColor>("title");
        // The four themes share two pairs of colours: 0 and 1 have one, 2 and 3 the other.
        for (int t : {0, 1})
            QTest::addRow("theme %d", t) << t << QColor(0xB4, 0xCE, 0xFC) << QColor(0x2C, 0x8E, 0xDC);
        for (int t : {2, 3})
            QTest::addRow("theme %d", t) << t << QColor(0xCC, 0xB2, 0xFC) << QColor(0xC3, 0x4A, 0xED);
    }
    void themeColours()
    {
        QFETCH(int, theme);
        QFETCH(QColor, back);
        QFETCH(QColor, title);
        Harness h;
        Form1State &s = consultant(h);
        // The theme is chosen before the options window opens, so the test covers the colours the
        // window is given when it loads.
        s.themes->themeMenu(theme);
        s.printing->MnuApercu_Impression_Click();
        QCOMPARE(s.printing->Option_impression()->backColor, back);
        QCOMPARE(s.printing->Option_impression()->Label_option_impression.back, title);
        QCOMPARE(s.printing->Option_impression()->Label_option_impression.caption,
                 QStringLiteral("Option d'impression"));
    }

    // ------------------------------------------------------------ the six boxes
    // A cleared box takes its section off the preview at once, and sets only its own flag.
    void boxRedrawsThePreview_data()
    {
        // The box is passed as its enum value and the section as a position in the flags array of
        // the test. Pairing them row by row keeps the test independent of the order of the enum.
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("section"); // index into the six flags of the sheet, in its order
        QTest::newRow("G.Cycle") << int(Box::Check_Mahadasha) << 0;
        QTest::newRow("S.Mois") << int(Box::Check_SeigneurMois) << 1;
        QTest::newRow("Note") << int(Box::Check_noteImprime) << 2;
        QTest::newRow("Période") << int(Box::Check_periode) << 3;
        QTest::newRow("Photo") << int(Box::Check_PhotoImprime) << 4;
        QTest::newRow("P. du destin") << int(Box::Check_palaisDestin) << 5;
    }
    void boxRedrawsThePreview()
    {
        QFETCH(int, box);
        QFETCH(int, section);
        Harness h;
        Form1State &s = consultant(h);
        s.printing->MnuApercu_Impression_Click();
        // A copy of the picture with all sections on, used twice: it must differ once a box is
        // cleared and come back exactly when the box is ticked again.
        const QImage before = s.printing->previewPicture().image;
        s.printing->sectionBoxClick(box, false);
        // The sheet input is asked for after the click, so it shows what the next drawing would
        // use and not what the boxes display.
        const print::SheetSections sections = s.printing->sheetInput().sections;
        const bool flags[6] = {sections.imprimeGrandCycle, sections.imprimeSeigneurMois, sections.imprimeNote,
                               sections.imprimePeriode,    sections.imprimePhoto,        sections.imprimePalaisDestin};
        // Exactly one flag may be off. For the Note row, flags[2] is false and the other five stay
        // true.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(flags[i], i != section);
        QVERIFY(!s.printing->Option_impression()->checks[size_t(box)]);
        QVERIFY(s.printing->previewPicture().image != before);
        // The picture must be a full redraw with the new sections, equal to a fresh drawing and
        // not merely different from the old one.
        QCOMPARE(s.printing->previewPicture().image, previewOf(s, s.printing->sheetInput(), false));
        s.printing->sectionBoxClick(box, true);
        QCOMPARE(s.printing->previewPicture().image, before);
    }

    void periodeFocusAndCopy()
    {
        Harness h;
        Form1State &s = consultant(h);
        s.printing->MnuApercu_Impression_Click();
        // The focus alone clears Période, both the tick and the flag, as a click on the box would.
        s.printing->yearRangeFocus(); // the scroll bar or the reset button takes the focus
        QVERIFY(!s.printing->Option_impression()->checks[Box::Check_periode]);
        QVERIFY(!s.imprimePeriode);
        // The generation number tells whether the preview was drawn again; an equal picture could
        // not show that.
        const int generation = s.printing->previewPicture().generation;
        s.printing->yearRangeFocus(); // already cleared: nothing runs
        QCOMPARE(s.printing->previewPicture().generation, generation);
        // The lines are filled with a marker text, so that any line the tick does not refresh can
        // be recognised.
        s.periodesImprime.fill(QStringLiteral("ancien"));
        s.printing->sectionBoxClick(Box::Check_periode, true);
        QVERIFY(s.imprimePeriode);
        // The array has 36 places, but the period lines use 1 to 35. A loop from 0 would
        // contradict the last check of this test.
        const std::array<QString, 36> fresh = s.agesOfLife->periodLinesForPrint();
        for (int k = 1; k <= 35; ++k)
            QCOMPARE(s.periodesImprime[size_t(k)], fresh[size_t(k)]);
        QCOMPARE(s.periodesImprime[0], QStringLiteral("ancien")); // line 0 is not copied
    }

    void reloadTicksTheSixBoxes()
    {
        Harness h;
        Form1State &s = consultant(h);
        s.printing->MnuApercu_Impression_Click();
        // All six boxes go through the click handler, which clears the flag along with the tick.
        // Both start the reload from "off".
        for (int b = 0; b < OptionImpressionState::BoxCount; ++b)
            s.printing->sectionBoxClick(b, false);
        s.printing->MnuApercu_Impression_Click(); // closed
        QVERIFY(!s.imprimeNote);                  // the flags live on
        s.printing->MnuApercu_Impression_Click(); // open again
        // The reopened options window starts with all boxes ticked whatever was cleared before
        // closing.
        for (bool ticked : s.printing->Option_impression()->checks)
            QVERIFY(ticked);
    }

    // ------------------------------------------------------------ print command
    void printCommandPrintsFiveSections()
    {
        Harness h;
        Form1State &s = consultant(h);
        QTemporaryDir dir;
        s.printing->MnuApercu_Impression_Click();
        // With all sections off beforehand, whatever is on at the dialog was switched on by the
        // print command itself.
        for (int b = 0; b < OptionImpressionState::BoxCount; ++b)
            s.printing->sectionBoxClick(b, false);
        print::SheetSections printed;
        // The sections are read while the dialog is up, after the command has prepared them and
        // before the sheet is drawn.
        h.printer.onDialog = [&] { printed = s.printing->sheetInput().sections; };
        h.printer.pdfPath = dir.filePath(QStringLiteral("fiche.pdf"));
        s.printing->MnuImprime_Click();

        QVERIFY(printed.imprimeGrandCycle && printed.imprimeSeigneurMois && printed.imprimeNote
                && printed.imprimePeriode && printed.imprimePhoto);
        QVERIFY(!printed.imprimePalaisDestin); // its own flag only
        for (bool ticked : s.printing->Option_impression()->checks)
            QVERIFY(!ticked); // the boxes stay as they were
        // Printing from the menu takes away the preview picture but leaves the options window and
        // the menu tick, unlike the print picture in cancelPrintsNothing, which closes them all.
        QVERIFY(!s.printing->Picture2);
        QVERIFY(s.printing->Option_impression()->visible);
        QVERIFY(s.MnuApercu_Impression.checked);
        // The note is on paper although its box is still cleared: the print follows the flags and
        // not the ticks.
        QVERIFY(pdfText(h.printer.pdfPath).contains(QStringLiteral("Première consultation. Revoir en juin.")));

        // the next preview command opens the preview again
        s.printing->MnuApercu_Impression_Click();
        // The menu was still ticked from before the print, so the command must go by Picture2 to
        // decide whether to open or close.
        QVERIFY(s.printing->Picture2);
    }

    void printCommandLoadsTheOptionsHidden()
    {
        Harness h;
        Form1State &s = consultant(h);
        s.imprimePalaisDestin = true;
        s.periodesImprime.fill(QStringLiteral("ancien"));
        // No pdfPath is set, which the scripted printer treats as Cancel.
        s.printing->MnuImprime_Click(); // cancelled
        QCOMPARE(h.printer.shown, 1);
        // The print command needs the options window and loads it without showing it, so a
        // non-null window does not mean a visible one.
        QVERIFY(s.printing->Option_impression() && !s.printing->Option_impression()->visible);
        QCOMPARE(s.periodesImprime[35], s.agesOfLife->periodLinesForPrint()[35]);
        QVERIFY(h.dialogs.messages.empty());
        // The hidden options window is unloaded by the same closing step, even though no preview
        // was ever open.
        s.printing->apercu_impression_Invisible();
        QVERIFY(!s.printing->Option_impression());
    }

    // The sheet in a PDF file: one A4 page with the sheet's lines; the tri-deva marks on the
    // printed page only.
    void printIntoPdf()
    {
        Harness h;
        Form1State &s = consultant(h);
        // Not all ages carry marks, so one that does is searched for. The call also leaves the
        // chart at that age, and the print below uses it.
        const int age = ageWithMarks(s, QStringLiteral("15/03/1980"));
        QVERIFY(age > 0);
        QTemporaryDir dir;
        h.printer.pdfPath = dir.filePath(QStringLiteral("fiche.pdf"));
        s.printing->MnuImprime_Click();
        QCOMPARE(pdfPages(h.printer.pdfPath), 1);
        QVERIFY2(pdfPageSize(h.printer.pdfPath).contains(QStringLiteral("(A4)")),
                 qPrintable(pdfPageSize(h.printer.pdfPath)));
        const QString text = pdfText(h.printer.pdfPath);
        QVERIFY2(text.contains(QStringLiteral("La Ventoral")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Imprimé le: Mercredi 05/03/ 2025")));
        QVERIFY(text.contains(QStringLiteral("Marie Dupont")));
        QVERIFY(text.contains(QStringLiteral("Seigneur du G.cycle: ") + s.Label_Lal_Kitab.caption));
        QVERIFY(text.contains(s.Label_anneedefile.caption));
        // The period line goes through simplified() because pdfText folds blanks in the same way;
        // lines aligned with several blanks would never be found otherwise.
        QVERIFY(text.contains(s.agesOfLife->periodLinesForPrint()[1].simplified()));
        QVERIFY(h.dialogs.messages.empty());

        // the same sheet without marks differs only inside the marker squares
        const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
        // The same input is drawn with versImprimante false, then both files go through the same
        // renderer at the same resolution, so what differs between the images is due to the marks.
        sheetPdf(plain, s.printing->sheetInput(), false);
        constexpr int dpi = 40;
        const QImage marked = pdfImage(h.printer.pdfPath, dpi), bare = pdfImage(plain, dpi);
        QCOMPARE(marked.size(), bare.size());
        // the marker squares on the sheet, from the page's corner (the printable area is offset by
        // the writer's margins), one pixel of slack round them
        const QPointF margin = QPdfWriter(plain).pageLayout().paintRect(QPageLayout::Inch).topLeft();
        QList<QRectF> squares;
        for (int k = 0; k < s.grandCycle->nbrTriDeva; ++k) {
            // Each of the first nbrTriDeva entries of palaisTriDeva is an index into the anchor
            // table, whose points are inches from the corner of the printable area. Adding the
            // margin makes them inches from the paper's corner, as in the rendered image.
            const QPointF at = kMarkAnchors[size_t(s.grandCycle->palaisTriDeva[size_t(k)])] + margin;
            // At 40 dpi one pixel is 0.025 inch, so each 0.48 inch square grows to 0.53. This
            // keeps the blurred edge of a mark from counting as a difference outside it.
            squares << QRectF(at, QSizeF(0.48, 0.48)).adjusted(-1.0 / dpi, -1.0 / dpi, 1.0 / dpi, 1.0 / dpi);
        }
        int differing = 0;
        for (int y = 0; y < marked.height(); ++y)
            for (int x = 0; x < marked.width(); ++x)
                if (marked.pixel(x, y) != bare.pixel(x, y)) {
                    ++differing;
                    // Pixels are turned back into inches to compare them with the squares: x = 80
                    // at 40 dpi is 2 inches.
                    const QPointF inches(double(x) / dpi, double(y) / dpi);
                    bool inside = false;
                    for (const QRectF &sq : squares)
                        inside = inside || sq.contains(inches);
                    QVERIFY2(inside, qPrintable(QStringLiteral("%1,%2").arg(inches.x()).arg(inches.y())));
                }
        // Without this check, a print that left the marks out altogether would pass, since no
        // pixel would then lie outside the squares.
        QVERIFY(differing > 0);

        // the preview drawn after the printing has no marks
        s.printing->MnuApercu_Impression_Click();
        // Printing with marks must not carry over to the next preview, which is drawn without
        // them.
        QCOMPARE(s.printing->previewPicture().image, previewOf(s, s.printing->sheetInput(), false));
        // This gives the check above its meaning: at this age a preview with marks would look
        // different.
        QVERIFY(s.printing->previewPicture().image != previewOf(s, s.printing->sheetInput(), true));
    }

    // The preview is the printed page scaled down: the sheet printed into a PDF file (no
    // margins, so the page starts where the preview does) and rendered at the preview's size
    // puts its ink where the preview does, to within a pixel.
    void previewIsThePageScaled()
    {
        Harness h;
        Form1State &s = consultant(h, QStringLiteral("15/03/1980"), 45);
        s.printing->MnuApercu_Impression_Click();
        const QImage preview = s.printing->previewPicture().image.convertToFormat(QImage::Format_RGB32);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        {
            // The block ends the painter and then the writer, which completes the file before
            // pdftoppm opens it below.
            QPdfWriter writer(pdf);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            writer.setResolution(300);
            QPainter painter(&writer);
            print::PainterPage page(painter, 1.0);
            print::PrintRoutine(page, s.printing->sheetInput(), 1.0, false);
        }
        const QString base = dir.filePath(QStringLiteral("page"));
        // Both target sizes are given, so the page is rendered at exactly the preview's width and
        // height and pixels can be compared at equal coordinates.
        run("pdftoppm",
            {QStringLiteral("-scale-to-x"), QString::number(preview.width()), QStringLiteral("-scale-to-y"),
             QString::number(preview.height()), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base});
        const QImage paper = QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(paper.size(), preview.size());

        // the share of one image's dark pixels that have ink of the other within one pixel (the
        // two renderers shade the edges of thin strokes differently)
        const auto ink = [](const QImage &img, int x, int y, int below) { return qGray(img.pixel(x, y)) < below; };
        // Looks for ink in the 3 x 3 pixels around x, y and skips those outside the image. The
        // limit of 215 is far looser than the 110 that selects the pixels to look for, so a pale
        // edge on one side can answer a dark stroke on the other.
        const auto near = [&](const QImage &img, int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (img.rect().contains(x + dx, y + dy) && ink(img, x + dx, y + dy, 215))
                        return true;
            return false;
        };
        // The share goes one way only: dark pixels of a that find ink in b. Additional ink in b
        // does not lower it.
        const auto matched = [&](const QImage &a, const QImage &b) {
            int all = 0, found = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x)
                    if (ink(a, x, y, 110)) {
                        ++all;
                        found += near(b, x, y) ? 1 : 0;
                    }
            // An image with no dark pixel gives 0 and not a division by zero, so a blank page
            // fails the test.
            return all ? double(found) / all : 0.0;
        };
        // Both directions are needed. A line absent from the preview leaves the first share at 1,
        // since all the preview's ink is still on the paper, and lowers the second.
        const double onPaper = matched(preview, paper), onPreview = matched(paper, preview);
        QVERIFY2(
            onPaper > 0.97 && onPreview > 0.97,
            qPrintable(
                QStringLiteral("preview ink on paper %1, paper ink on the preview %2").arg(onPaper).arg(onPreview)));
    }

    // A click on a box draws the preview again without reading a picture file again: each picture
    // is kept as it was drawn on the preview.
    void previewKeepsItsPictures()
    {
        Harness h;
        Form1State &s = consultant(h);
        s.numTheme = 1; // with the AUM sign over the chart
        s.printing->MnuApercu_Impression_Click();
        // The count is taken after the first drawing, which may read the picture files. From there
        // on, two redraws for each box must leave it unchanged.
        const int parsed = Form2::parses();
        for (int box = 0; box < OptionImpressionState::BoxCount; ++box) {
            s.printing->sectionBoxClick(box, false);
            s.printing->sectionBoxClick(box, true);
        }
        QCOMPARE(Form2::parses(), parsed);
    }

    // Each text of the preview puts its ink where the printed page does: the centre of its ink
    // within 0.3 pixel of the same text's in the PDF file rendered at the preview's size.
    void previewPutsEachTextWhereThePageDoes_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<int>("age");
        QTest::newRow("15/03/1980 at 45") << "15/03/1980" << 45;
        QTest::newRow("28/03/1990 at 1") << "28/03/1990" << 1;
    }
    void previewPutsEachTextWhereThePageDoes()
    {
        QFETCH(QString, birth);
        QFETCH(int, age);
        Harness h;
        Form1State &s = consultant(h, birth, age);
        // The note is long so that it wraps; the words of its second line then have their places
        // checked as well.
        s.Text_Note.caption = QStringLiteral("Deux lignes de notes, la seconde plus longue que la première ligne, "
                                             "pour voir où tombent les mots de la seconde ligne sur la page.");
        s.printing->MnuApercu_Impression_Click();
        const PrintCommands::PreviewPicture &box = s.printing->previewPicture();
        const print::SheetInput in = s.printing->sheetInput();
        QTemporaryDir dir;
        // The same sheet is measured by two paths: as a PDF page, and through print::miniature as
        // the preview is made. The third argument draws the sheet, the fourth turns any drawing
        // into a miniature, and the folder is a temporary one.
        const textplacement::Result r = textplacement::measure(
            box.page, box.image.size(), [&](print::Page &p) { print::PrintRoutine(p, in, 1.0, false); },
            [&](const textplacement::Drawing &draw) { return print::miniature(box.page, box.image.size(), draw); },
            dir.path());
        QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
        // Guards against an empty success: with few or no texts measured, the worst offset would
        // prove little.
        QVERIFY(r.texts.size() > 100);
        // The worst text decides, not an average, so one misplaced label is enough to fail. The
        // median appears in the message to show whether that text is alone or the whole sheet has
        // shifted.
        const textplacement::Placement worst = r.worst();
        QVERIFY2(worst.offset <= 0.3, qPrintable(QStringLiteral("\"%1\" %2 px from the page's (median %3 px)")
                                                     .arg(worst.text)
                                                     .arg(worst.offset)
                                                     .arg(r.median())));
    }

    void cancelPrintsNothing()
    {
        Harness h;
        Form1State &s = consultant(h);
        QTemporaryDir dir;
        s.printing->MnuApercu_Impression_Click();
        bool closedAtDialog = false;
        // The state is noted from inside the dialog, because a check after the command could not
        // tell whether the windows closed before or after it.
        h.printer.onDialog = [&] { closedAtDialog = !s.printing->Picture2 && !s.printing->Option_impression(); };
        s.printing->Image_Impression_Click(); // the print picture: window and preview close first
        QCOMPARE(h.printer.shown, 1);
        QVERIFY(closedAtDialog);
        // After the Cancel nothing is opened again: the preview, the options window and the menu
        // tick all stay off.
        QVERIFY(!s.printing->Picture2 && !s.printing->Option_impression() && !s.MnuApercu_Impression.checked);
        QVERIFY(h.dialogs.messages.empty());
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // The printer is given a document name, which the dialog offers as the PDF file's name.
    void documentName_data()
    {
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QString>("nom");
        // The command column selects the way to print in the test: 0 the menu, 1 the print picture
        // on the preview, 2 the print button of the lords window.
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("expected");
        QTest::newRow("print command") << "Anne"
                                       << "Bernard" << 0 << "Anne Bernard";
        QTest::newRow("print picture") << "Anne"
                                       << "Bernard" << 1 << "Anne Bernard";
        QTest::newRow("lords of the day") << "Anne"
                                          << "Bernard" << 2 << "Seigneurs du jour Anne Bernard";
        // Blanks around a name are dropped, and an absent last name leaves no trailing blank.
        QTest::newRow("first name only") << "  Anne "
                                         << "" << 0 << "Anne";
        QTest::newRow("no names") << ""
                                  << "" << 0 << "Consultation";
        QTest::newRow("lords, no names") << ""
                                         << "" << 2 << "Seigneurs du jour";
        // The names join to ".. A/B". The leading dot and the slash each become "_", while the
        // second dot stays: "_. A_B".
        QTest::newRow("separator and dot") << ".."
                                           << "A/B" << 0 << "_. A_B";
    }
    void documentName()
    {
        QFETCH(QString, prenom);
        QFETCH(QString, nom);
        QFETCH(int, command);
        QFETCH(QString, expected);
        Harness h;
        Form1State &s = consultant(h);
        // The names change after the chart was generated, so the document name must be built from
        // the captions at the time of printing.
        s.Text_prenom.caption = prenom;
        s.Text_nom.caption = nom;
        if (command == 0) {
            s.printing->MnuImprime_Click();
        } else if (command == 1) {
            s.printing->MnuApercu_Impression_Click();
            s.printing->Image_Impression_Click();
        } else {
            s.printing->Bouton_seigneurjour_Click();
            s.printing->Btn_Imprime_Click();
        }
        QCOMPARE(h.printer.shown, 1);
        // No pdfPath is set, so the dialog ends in Cancel. The name must therefore reach the
        // printer before the user answers.
        QCOMPARE(h.printer.documentName, expected);
    }

    void printerThatCannotBegin()
    {
        Harness h;
        Form1State &s = consultant(h);
        h.printer.pdfPath = QStringLiteral("/nonexistent-folder/fiche.pdf");
        // Qt prints this warning when the painter cannot begin. It has to be announced before the
        // click, and the test also fails if the warning does not come.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        s.printing->MnuImprime_Click();
        // One message and no more: the failure is reported once, with the reason after the fixed
        // opening words.
        QCOMPARE(int(h.dialogs.messages.size()), 1);
        QVERIFY(h.dialogs.messages[0].text.startsWith(QStringLiteral("Impression impossible : ")));
        QVERIFY(h.dialogs.messages[0].text.contains(QStringLiteral("ne peut pas être écrit")));
    }

    // ------------------------------------------------------------ preview closing
    void closingThePreview_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("apercu_impression_Invisible") << 0;
        QTest::newRow("age scroll bar") << 1;
        QTest::newRow("today command") << 2;
        QTest::newRow("new consultant") << 3;
        QTest::newRow("close box of the options") << 4;
    }
    void closingThePreview()
    {
        QFETCH(int, command);
        Harness h;
        Form1State &s = consultant(h);
        // The position in this array is the command number of the data rows, so the two lists must
        // be kept in the same order.
        const std::function<void()> commands[] = {[&] { s.printing->apercu_impression_Invisible(); },
                                                  [&] { s.agesOfLife->setHScrollValue(12); },
                                                  [&] { s.agesOfLife->Command_DateNow_Click(); }, [&] { s.reset(); },
                                                  [&] { s.printing->Option_impression_Unload(); }};
        s.printing->MnuApercu_Impression_Click();
        // Makes sure the preview was open, as the checks after the command would otherwise hold
        // without it having done anything.
        QVERIFY(s.printing->Picture2);
        commands[command]();
        QVERIFY(!s.printing->Picture2);
        QVERIFY(!s.printing->Option_impression());
        QVERIFY(!s.MnuApercu_Impression.checked);

        // while closed, closing changes nothing
        const int generation = s.printing->previewPicture().generation;
        // An unchanged generation number shows that the second closing did not draw or clear the
        // picture again.
        s.printing->apercu_impression_Invisible();
        QVERIFY(!s.printing->Picture2 && !s.printing->Option_impression());
        QCOMPARE(s.printing->previewPicture().generation, generation);
    }

    // ------------------------------------------------------------ lords of the day
    void lordsOfTheDayList()
    {
        Harness h;
        // The year of age 1 runs from the first birthday to the day before the second: 15/03/1986
        // to 14/03/1987.
        Form1State &s = consultant(h, QStringLiteral("15/03/1985"), 1);
        s.printing->Bouton_seigneurjour_Click();
        QVERIFY(s.printing->FrmSeigneurJour() && s.printing->FrmSeigneurJour()->visible);
        QCOMPARE(s.printing->dateSeigneurJour(), QStringLiteral("15/03/1985"));
        // A reference to the list inside the window, read here before anything rebuilds it.
        const QStringList &l = s.printing->FrmSeigneurJour()->List_SeigneurJour;
        // Five lines come before the days, the last of them empty, so the first day is at index 5.
        // The first line keeps two blanks between the names.
        QCOMPARE(l.mid(0, 5), (QStringList{QStringLiteral("Marie  Dupont"), QStringLiteral("Seigneurs du jour"),
                                           QStringLiteral("Année d'âge 1"),
                                           QStringLiteral("du 15/03/1986 au 14/03/1987"), QString()}));
        QCOMPARE(l.value(5), QStringLiteral("15/03/1986  Samedi  Shani 8"));
        QCOMPARE(l.value(6), QStringLiteral("16/03/1986  Dimanche  Surya 1"));
        QCOMPARE(l.value(7), QStringLiteral("17/03/1986  Lundi  Chandra 2"));
        // One line for each day of the year of age. No 29 February falls between 15/03/1986 and
        // 14/03/1987, hence 365.
        QCOMPARE(l.size(), 5 + 365);
        QCOMPARE(l.last(), QStringLiteral("14/03/1987  Samedi  Shani 8"));

        // the viewed age changes while it is open: rebuilt; the names alone do not rebuild it
        s.Text_prenom.caption = QStringLiteral("Anne");
        // follow() must notice what the list depends on. A changed first name alone leaves the old
        // one in the heading.
        s.printing->FrmSeigneurJour()->follow();
        QCOMPARE(s.printing->FrmSeigneurJour()->List_SeigneurJour.value(0), QStringLiteral("Marie  Dupont"));
        s.agesOfLife->setHScrollValue(3);
        s.printing->FrmSeigneurJour()->follow();
        QCOMPARE(s.printing->FrmSeigneurJour()->List_SeigneurJour.value(2), QStringLiteral("Année d'âge 3"));
        QCOMPARE(s.printing->FrmSeigneurJour()->List_SeigneurJour.value(5).left(10), QStringLiteral("15/03/1988"));
        // Age 3 starts on 15/03/1988, after that year's 29 February, so this list also has 365
        // days.
        QCOMPARE(s.printing->FrmSeigneurJour()->List_SeigneurJour.size(), 5 + 365);

        // asked for again: rebuilt and brought forward
        const int raised = s.printing->FrmSeigneurJour()->raised;
        // The button does not make a second window: the counter of the existing one goes up by
        // one.
        s.printing->Bouton_seigneurjour_Click();
        QCOMPARE(s.printing->FrmSeigneurJour()->raised, raised + 1);
        QCOMPARE(s.printing->FrmSeigneurJour()->List_SeigneurJour.value(0), QStringLiteral("Anne  Dupont"));

        // Closing only hides the window and keeps the object; unloadSeigneurJour is what removes
        // it.
        s.printing->Btn_Fermez_Click();
        QVERIFY(s.printing->FrmSeigneurJour() && !s.printing->FrmSeigneurJour()->visible);
        s.printing->unloadSeigneurJour();
        QVERIFY(!s.printing->FrmSeigneurJour());
    }

    // Each day line names the weekday and lord of its own date, read in the calendar the date
    // is written in: the Julian one while the option is on.
    void lordsWeekdayOfTheCalendar_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<bool>("julian");
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("days");
        // The Julian and Gregorian rows share their dates and differ in the weekday. In 1712 the
        // calendars are 11 days apart, which moves Vendredi on to Mardi; in 1986 they are 13
        // apart, which moves Samedi to Vendredi. 1712 is a leap year in both, hence 366 days.
        QTest::newRow("Julian 1700") << "01/01/1700" << true << 12 << "01/01/1712  Mardi  Kuja 9"
                                     << "31/12/1712  Mercredi  Budha 5" << 366;
        QTest::newRow("Gregorian 1700") << "01/01/1700" << false << 12 << "01/01/1712  Vendredi  Shukra 6"
                                        << "31/12/1712  Samedi  Shani 8" << 366;
        QTest::newRow("Julian 1985") << "15/03/1985" << true << 1 << "15/03/1986  Vendredi  Shukra 6"
                                     << "14/03/1987  Vendredi  Shukra 6" << 365;
        QTest::newRow("Gregorian 1985") << "15/03/1985" << false << 1 << "15/03/1986  Samedi  Shani 8"
                                        << "14/03/1987  Samedi  Shani 8" << 365;
    }
    void lordsWeekdayOfTheCalendar()
    {
        QFETCH(QString, birth);
        QFETCH(bool, julian);
        QFETCH(int, age);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(int, days);
        Harness h;
        Form1State &s = consultant(h, birth, age);
        if (julian) {
            s.Mnu_Julien_Click(); // back to age 1
            // Since the switch goes back to age 1, the row's age has to be set again before the
            // window is opened.
            s.agesOfLife->setHScrollValue(age);
            s.agesOfLife->ageBarEnter();
        }
        s.printing->Bouton_seigneurjour_Click();
        const QStringList &l = s.printing->FrmSeigneurJour()->List_SeigneurJour;
        QCOMPARE(l.value(5), first);
        QCOMPARE(l.last(), last);
        QCOMPARE(l.size(), 5 + days);

        // the option switched while the window is open: the lines follow
        if (julian) {
            // The second click turns the option off and resets the age once more. With the age
            // restored, the dates are the same as before, so the first day line can differ only by
            // its weekday and lord.
            s.Mnu_Julien_Click();
            s.agesOfLife->setHScrollValue(age);
            s.printing->FrmSeigneurJour()->follow();
            QVERIFY(s.printing->FrmSeigneurJour()->List_SeigneurJour.value(5) != first);
        }
    }

    void lordsWithoutChart()
    {
        Harness h;
        Form1State &s = consultant(h);
        s.clearNatalChart(QStringLiteral("test"));
        s.printing->Bouton_seigneurjour_Click();
        // Without a natal chart the window still opens, with the five heading lines and no days.
        QCOMPARE(s.printing->FrmSeigneurJour()->List_SeigneurJour.size(), 5);
    }

    void lordsPrintedIntoPdf()
    {
        Harness h;
        Form1State &s = consultant(h, QStringLiteral("15/03/1985"), 1);
        s.printing->Bouton_seigneurjour_Click();
        QTemporaryDir dir;
        h.printer.pdfPath = dir.filePath(QStringLiteral("seigneurs.pdf"));
        s.printing->Btn_Imprime_Click();
        // The print button hides the window, so it has to be asked for again before the second
        // print further down.
        QVERIFY(!s.printing->FrmSeigneurJour()->visible);
        QCOMPARE(pdfPages(h.printer.pdfPath), 4);
        const QString first = pdfText(h.printer.pdfPath, 1);
        QVERIFY2(first.contains(QStringLiteral("Imprimé le: Mercredi 05/03/2025")), qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("Marie Dupont Seigneurs du jour (") + s.Label_jourdeSemaine.caption
                               + QStringLiteral(" 15/03/1985)")));
        QVERIFY(first.contains(QStringLiteral("Année d'âge 1 du 15/03/1986 au 14/03/1987")));
        QVERIFY(first.contains(QStringLiteral("15/03/1986 Samedi Shani 8")));
        // The page number is the last text on each page, so endsWith() finds it whatever the rows
        // above it hold.
        for (int page = 1; page <= 4; ++page)
            QVERIFY2(pdfText(h.printer.pdfPath, page).endsWith(QString::number(page)),
                     qPrintable(pdfText(h.printer.pdfPath, page).right(40)));
        // 365 days: lines 5..369; page 3 holds 249..376, so page 4 has no rows
        QVERIFY(pdfText(h.printer.pdfPath, 3).contains(QStringLiteral("14/03/1987 Samedi Shani 8")));
        // The whole text of the page is compared, which shows that nothing but the page number is
        // printed on it.
        QCOMPARE(pdfText(h.printer.pdfPath, 4), QStringLiteral("4"));

        h.printer.pdfPath.clear(); // Cancel: nothing printed, the window stays hidden
        s.printing->Bouton_seigneurjour_Click();
        s.printing->Btn_Imprime_Click();
        QVERIFY(!s.printing->FrmSeigneurJour()->visible);
        QVERIFY(h.dialogs.messages.empty());
    }
};

// QTEST_MAIN sets up a GUI application, which the drawing of text into images and PDF files needs;
// the guiless variant would not do here.
QTEST_MAIN(TestPrintCommands)
#include "test_print_commands.moc"
