// The consultation sheet from the window state onto real devices: the input taken from the main
// window, a PDF through the printer (read back with pdftotext) and the preview image.
#include "support/lookat.h"
#include "support/chart_support.h"

#include "app/agesoflife.h"
#include "app/recordcommands.h"
#include "app/sheetinput.h"
#include "app/themesettings.h"
#include "app/windowcommands.h"
#include "cycles/ring.h"
#include "ages/periods.h"
#include "chart/tables.h"
#include "print/sheet.h"
#include "pictures/form2.h"
#include "pictures/geometry.h"

#include <QPageSize>
#include <QPainter>
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A consultant on the window state, as after a Generate: 15/03/1980, viewed at age 45.
void consultant(Harness &h)
{
    h.clock.current = QDateTime(QDate(2025, 3, 5), QTime(10, 0));
    Form1State &s = h.start();
    s.Text_prenom.caption = QStringLiteral("Marie");
    s.Text_nom.caption = QStringLiteral("Dupont");
    s.Text_Note.caption = QStringLiteral("Première consultation.\r\nRevoir en juin.");
    chartcase::setBirth(s, QStringLiteral("15/03/1980"), 45);
    s.Command2_Click();
    s.imprimePeriode = true;
}

// A4 sheet through the printer into a PDF file.
bool printPdf(const QString &path, const print::SheetInput &in)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    print::PainterPage page(painter, 1.0);
    print::PrintRoutine(page, in, 1.0, true);
    return painter.end();
}

// The preview: 3.5 inches wide at 96 dpi, with the page's proportions; Ratio = 3.5 / page width.
constexpr double kA4W = 210 / 25.4, kA4H = 297 / 25.4;
QImage preview(const print::SheetInput &in, int times = 1)
{
    const double ratio = 3.5 / kA4W;
    QImage img(int(3.5 * 96 + 0.5), int(kA4H * ratio * 96 + 0.5), QImage::Format_RGB32);
    img.setDotsPerMeterX(int(96 / 0.0254 + 0.5));
    img.setDotsPerMeterY(int(96 / 0.0254 + 0.5));
    for (int i = 0; i < times; ++i) {
        img.fill(Qt::white);
        QPainter painter(&img);
        print::PainterPage page(painter, ratio);
        print::PrintRoutine(page, in, ratio, false);
    }
    return img;
}

// Forwards everything to another page but the texts `leaveOut` picks: the sheet without them.
class PageWithout : public print::Page
{
public:
    PageWithout(print::Page &to, std::function<bool(const QString &)> leaveOut)
        : m_to(to)
        , m_leaveOut(std::move(leaveOut))
    {}
    void printText(const QString &s) override
    {
        if (m_leaveOut && m_leaveOut(s))
            return;
        m_to.text = text;
        m_to.printText(s);
    }
    void line(QPointF from, QPointF to, const QColor &colour) override { m_to.line(from, to, colour); }
    void box(QPointF a, QPointF b, const QColor &colour, bool filled) override { m_to.box(a, b, colour, filled); }
    void picture(const print::PagePicture &pic, QPointF at, std::optional<QSizeF> size) override
    {
        m_to.picture(pic, at, size);
    }
    void newSheet() override { m_to.newSheet(); }
    double inkWidth(const QString &s) const override
    {
        m_to.text = text;
        return m_to.inkWidth(s);
    }

private:
    print::Page &m_to;
    std::function<bool(const QString &)> m_leaveOut;
};

// A sheet to look at, and the texts to measure on it.
struct Drawn
{
    print::SheetInput in;
    std::function<bool(const QString &)> measured;
};

// Each sheet twice on an A4 PDF: whole, then without the texts measured, each on its own page;
// read back as grey pages by pdftoppm at `dpi`.
std::vector<QImage> printAndRender(const QString &folder, const std::vector<Drawn> &sheets, int dpi)
{
    const QString pdf = folder + QStringLiteral("/fiches.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&printer))
            return {};
        print::PainterPage page(painter, 1.0);
        for (size_t k = 0; k < sheets.size(); ++k) {
            if (k > 0)
                page.newSheet();
            print::PrintRoutine(page, sheets[k].in, 1.0, true);
            page.newSheet();
            PageWithout without(page, sheets[k].measured);
            without.text = page.text;
            print::PrintRoutine(without, sheets[k].in, 1.0, true);
        }
        painter.end();
    }
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), pdf,
                                         folder + QStringLiteral("/page")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    std::vector<QImage> pages;
    const QStringList files = QDir(folder).entryList({QStringLiteral("page-*.pgm")}, QDir::Files, QDir::Name);
    for (const QString &f : files)
        pages.push_back(QImage(folder + QLatin1Char('/') + f));
    return pages;
}

// In the rows y0 to y1 (inches) right of x0: where the ink of the measured texts ends (inked on the
// whole sheet, blank without them) and where the first line of the sheet without them begins on
// the middle row. -1 when there is none.
struct InkAndFrame
{
    int ink = -1, frame = -1;
};
InkAndFrame inkAndFrame(const QImage &whole, const QImage &without, double x0, double y0, double y1, int dpi)
{
    InkAndFrame out;
    const int left = int(x0 * dpi), top = int(y0 * dpi), bottom = std::min(int(y1 * dpi), whole.height() - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x < whole.width(); ++x)
            if (qGray(whole.pixel(x, y)) < 128 && qGray(without.pixel(x, y)) > 200)
                out.ink = std::max(out.ink, x);
    const int middle = (top + bottom) / 2;
    for (int x = left; x < without.width() && out.frame < 0; ++x)
        if (qGray(without.pixel(x, middle)) < 128)
            out.frame = x;
    return out;
}

// The text of a rectangle of one page of a PDF, in inches.
QString pdfText(const QString &pdf, int page, QRectF inches)
{
    QProcess p;
    const auto pt = [](double in) { return QString::number(int(in * 72)); };
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
             QStringLiteral("-x"), pt(inches.x()), QStringLiteral("-y"), pt(inches.y()), QStringLiteral("-W"),
             pt(inches.width()), QStringLiteral("-H"), pt(inches.height()), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestPrintDevice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { geometry::installFontSubstitutions(); }

    void inputFromTheWindowState()
    {
        Harness h;
        consultant(h);
        Form1State &s = *h.state;
        // a stale copy of the periods must not be printed
        s.periodesImprime.fill(QStringLiteral("ancien"));
        s.themes->Mnu_abrege_Click(); // abbreviations on the chart

        const print::SheetInput in = sheetInputFrom(s, QDate(2025, 3, 5), storePicture);
        QCOMPARE(in.datePrinted, QDate(2025, 3, 5));
        QCOMPARE(in.firstName, QStringLiteral("Marie"));
        QCOMPARE(in.ageConsultant, 45);
        QCOMPARE(in.DateNaiss, QStringLiteral("15/03/1980"));
        QCOMPARE(in.yearOfAgeStart, QStringLiteral("15/03/2025"));
        QCOMPARE(in.viewedYearLord, tables::NomDivinite(s.numSeigneurAn)); // full name
        QVERIFY(in.viewedYearLord.size() > 2);
        QCOMPARE(in.NumeroZodiac, s.NumeroZodiac);
        QCOMPARE(in.Label_annee[size_t(in.NumeroZodiac)].size(), 2); // the box holds the abbreviation
        QCOMPARE(in.Label_Dasha[3], s.Label_Dasha[3].caption);
        QCOMPARE(in.Label_MoisDate[7], s.Label_MoisDate[7].caption);

        const ages::PeriodsList list = ages::periodsList(s.Label_Nak.caption, s.DateNaiss, s.jourNaiss, s.MoisNaiss,
                                                         s.NombreDivinite, s.Label_anneedefile.caption);
        QCOMPARE(in.periodesImprime[0], QString());
        for (int k = 1; k <= 35; ++k)
            QCOMPARE(in.periodesImprime[size_t(k)], list.periodes[size_t(k)]);

        const int box = s.numPalais;
        QCOMPARE(in.destinyCaptions[0], s.Label_Solaire[box].caption);
        QCOMPARE(in.destinyCaptions[1], s.Label_Dasha[box].caption);
        QCOMPARE(in.destinyCaptions[3], s.Label_mois[box].caption);
        QCOMPARE(in.destinyCaptions[2].size(), 2); // the year lord, abbreviated as the window would show it
        QVERIFY(!s.windows->Palais_du_destin);     // reading the captions loads no window

        QVERIFY(in.sections.imprimePeriode && in.sections.imprimeNote && in.sections.imprimePhoto);
        QVERIFY(!in.chart.isNull() && !in.aum.isNull() && !in.triDeva[1].isNull() && !in.triDeva[2].isNull());
        QCOMPARE(in.photo.key, QStringLiteral("Image_Ganesha"));
    }

    void photographFromItsFile()
    {
        Harness h;
        consultant(h);
        QImage img(40, 60, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString path = h.dir.filePath(QStringLiteral("photo.png"));
        QVERIFY(img.save(path));
        h.state->records->Picture_PHOTO = path;
        const print::SheetInput in = sheetInputFrom(*h.state, QDate(2025, 3, 5), storePicture);
        QCOMPARE(in.photo.image.size(), QSize(40, 60));
        QCOMPARE(in.photo.key, QStringLiteral("photo.png"));
    }

    void pdfReadsBack()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is needed");
        Harness h;
        consultant(h);
        const Form1State &s = *h.state;
        const print::SheetInput in = sheetInputFrom(s, QDate(2025, 3, 5), storePicture);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("fiche.pdf"));
        QVERIFY(printPdf(pdf, in));
        QProcess p;
        p.start(pdftotext, {pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();

        QVERIFY2(text.contains(QStringLiteral("La Ventoral")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Imprimé le: Mercredi 05/03/ 2025")));
        QVERIFY(text.contains(QStringLiteral("Marie Dupont")));
        QVERIFY(text.contains((QStringLiteral("Naissance : ") + s.Label_jourdeSemaine.caption
                               + QStringLiteral(" 15/03/1980 - ") + s.Label_dinanka_Purnanka.caption + QLatin1Char('.'))
                                  .simplified()));
        QVERIFY(text.contains((QStringLiteral("Surya Natal : ") + s.Label_zodiac.caption
                               + QStringLiteral(" - Nakshatra : N°") + s.Label_nomNakshatra.caption
                               + QStringLiteral(" - ") + s.Label_Nak.caption + QLatin1Char('.'))
                                  .simplified()));
        QVERIFY(text.contains(QStringLiteral("Seigneur du G.cycle: ") + s.Label_Lal_Kitab.caption));
        QVERIFY(text.contains(QStringLiteral("15/03/2025 - 15/03/2026")));
        QVERIFY(text.contains(QStringLiteral("45 ans")));
        QVERIFY(text.contains(QStringLiteral("Première consultation. Revoir en juin.")));
        // every palace number and every lord on the chart
        for (int k = 1; k <= 12; ++k) {
            QVERIFY(QRegularExpression(QStringLiteral("(^| )%1( |$)").arg(k)).match(text).hasMatch());
            QVERIFY2(text.contains(s.Label_Dasha[k].caption), qPrintable(s.Label_Dasha[k].caption));
            QVERIFY2(text.contains(s.Label_mois[k].caption), qPrintable(s.Label_mois[k].caption));
        }
        QVERIFY(text.contains(s.Label_annee[s.NumeroZodiac].caption + QLatin1Char('*')));
        QVERIFY(text.contains(tables::NomDivinite(s.numSeigneurAn)));
        QVERIFY(text.contains(s.agesOfLife->periodLinesForPrint()[1].simplified()));
    }

    // On the printed sheet every word of the notes is there, and each text's ink ends inside its
    // frame: the notes in the bottom box, the names and the sun line left of the photograph, the
    // captions of the palace of destiny in their cells, the third before the palace number.
    void printedTextsInsideTheirFrames()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty(),
                 "pdftoppm (poppler-utils) is needed");
        Harness h;
        consultant(h);
        Form1State &s = *h.state;
        chartcase::setBirth(s, QStringLiteral("28/03/1990"), 35); // sun in Poissons, Uttara Bhadrapada
        s.Command2_Click();
        s.imprimePalaisDestin = true;
        const print::SheetInput base = sheetInputFrom(s, QDate(2025, 3, 5), storePicture);
        QVERIFY(base.nakshatraName.endsWith(QStringLiteral("Uttara Bhadrapada")));

        const QString capitals = QStringLiteral(
            "RAPPELER LA CONSULTANTE POUR FIXER UN NOUVEAU RENDEZ-VOUS ET REVOIR LES DATES DE SON GRAND CYCLE "
            "AVANT SON DEPART EN VOYAGE. PREVOIR AUSSI LES MOIS FAVORABLES DE L'ANNEE QUI VIENT.");
        const QString prose = QStringLiteral(
            "Madame Dumont souhaite savoir quand vendre sa maison de Bordeaux;\r\nnous avons regardé ensemble les mois "
            "de novembre et de décembre, puis le grand cycle de Shukra qui commence au printemps prochain.");
        const auto startsWith = [](const QString &start) {
            return [start](const QString &t) { return t.startsWith(start); };
        };
        const auto equals = [](const QString &text) { return [text](const QString &t) { return t == text; }; };
        const auto noteLine = [](const QString &note) {
            return [note](const QString &t) { return t.size() > 3 && note.contains(t.trimmed().left(20)); };
        };
        std::vector<Drawn> sheets;
        print::SheetInput in = base;
        in.note = capitals;
        sheets.push_back({in, noteLine(capitals)});
        in.note = prose;
        sheets.push_back({in, noteLine(QString(prose).replace(QStringLiteral("\r\n"), QStringLiteral(" ")))});
        in = base;
        sheets.push_back({in, startsWith(QStringLiteral("Surya Natal"))});
        in.firstName = QStringLiteral("MARIE-WILHELMINE-AMANDINE");
        in.lastName = QStringLiteral("DUMONT-WAGNER-MONTMORENCY");
        sheets.push_back({in, startsWith(in.firstName)});
        in = base;
        in.sections.imprimePeriode = false;
        in.destinyCaptions = {QStringLiteral("6"), QStringLiteral("Chandra"), QStringLiteral("Shukra"),
                              QStringLiteral("Rahu")};
        sheets.push_back({in, equals(QStringLiteral("Rahu"))});
        in.sections.imprimePeriode = true;
        in.destinyCaptions = {QStringLiteral("7"), QStringLiteral("Chandra"), QStringLiteral("Shukra"),
                              QStringLiteral("Chandra")};
        sheets.push_back({in, equals(QStringLiteral("Chandra"))});

        QTemporaryDir dir;
        constexpr int dpi = 150;
        const std::vector<QImage> pages = printAndRender(dir.path(), sheets, dpi);
        QCOMPARE(pages.size(), 2 * sheets.size());
        keepToLookAt(dir.filePath(QStringLiteral("fiches.pdf")), QStringLiteral("fitted_sheets.pdf"));
        QStringList faults;
        const auto check = [&](size_t sheet, const QString &what, double x0, double y0, double y1) {
            const InkAndFrame at = inkAndFrame(pages[2 * sheet], pages[2 * sheet + 1], x0, y0, y1, dpi);
            if (at.ink < 0 || at.frame < 0 || at.ink >= at.frame)
                faults << QStringLiteral("%1: ink ends at %2 in, its frame at %3 in")
                              .arg(what)
                              .arg(at.ink / double(dpi))
                              .arg(at.frame / double(dpi));
        };
        // the notes: every word on paper, each line inside the bottom box
        const QString pdf = dir.filePath(QStringLiteral("fiches.pdf"));
        for (const size_t sheet : {0, 1}) {
            const QString note = QString(sheets[sheet].in.note).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            const QString onPaper = pdfText(pdf, int(2 * sheet + 1), QRectF(0.4, 9.0, 7.4, 2.2)).simplified();
            if (onPaper != note.simplified())
                faults << QStringLiteral("on paper: ") + onPaper;
            for (int k = 0; k < 10; ++k) {
                const double y = 8.99 + 0.22 * k;
                if (inkAndFrame(pages[2 * sheet], pages[2 * sheet + 1], 0.5, y, y + 0.22, dpi).ink >= 0)
                    check(sheet, QStringLiteral("note line %1").arg(k + 1), 0.5, y, y + 0.22);
            }
        }
        check(2, QStringLiteral("sun line"), 0.5, 1.55, 1.76);
        check(3, QStringLiteral("names"), 0.5, 0.96, 1.22);
        check(4, QStringLiteral("Rahu beside the palace number"), 6.84, 8.66, 8.88);
        check(5, QStringLiteral("Chandra beside the palace number"), 6.84, 8.66, 8.84);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Page inches land on the same place of the sheet whatever the device's resolution: texts,
    // lines, boxes and pictures, raster and vector.
    void painterPageAtAnyResolution_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<double>("ratio");
        QTest::newRow("screen") << 96 << 1.0;
        QTest::newRow("printer") << 600 << 1.0;
        QTest::newRow("preview") << 96 << 0.5;
    }
    void painterPageAtAnyResolution()
    {
        QFETCH(int, dpi);
        QFETCH(double, ratio);
        QImage img(int(4 * dpi * ratio), int(4 * dpi * ratio), QImage::Format_RGB32);
        img.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
        img.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
        img.fill(Qt::white);
        print::PagePicture raster;
        raster.image = QImage(2, 2, QImage::Format_RGB32);
        raster.image.fill(Qt::red);
        print::PagePicture vector;
        vector.ownSize = QSizeF(0.5, 0.5);
        vector.vector = [](QPainter &p, const QRectF &r) { p.fillRect(r, Qt::blue); };
        {
            QPainter painter(&img);
            print::PainterPage page(painter, ratio);
            page.line({0.5, 0.25}, {3.5, 0.25}, Qt::black);
            page.box({0.5, 0.5}, {1.5, 1.5}, Qt::black);
            page.picture(raster, {2, 0.5}, QSizeF(1, 1));
            page.picture(vector, {2, 2});
            page.setFont(QStringLiteral("Arial"), 40 * ratio);
            page.moveTo(0.5, 2);
            page.printText(QStringLiteral("H"));
        }
        const double px = dpi * ratio;
        const auto at = [&](double x, double y) { return img.pixel(int(x * px), int(y * px)); };
        QVERIFY(qGray(at(2.0, 0.25)) < 160); // lines are antialiased: half a pixel either side
        QVERIFY(qGray(at(1.0, 0.5)) < 160);
        QCOMPARE(at(1.0, 1.0), qRgb(255, 255, 255));
        QCOMPARE(at(2.5, 1.0), qRgb(255, 0, 0));
        QCOMPARE(at(3.1, 1.0), qRgb(255, 255, 255));
        QCOMPARE(at(2.25, 2.25), qRgb(0, 0, 255));
        QCOMPARE(at(2.6, 2.25), qRgb(255, 255, 255));
        // the capital H of 40 points starts below y 2 and ends above y 2 + 40/72 inch
        int top = -1, bottom = -1;
        for (int y = int(1.8 * px); y < int(2.8 * px); ++y)
            for (int x = int(0.5 * px); x < int(1.2 * px); ++x)
                if (qGray(img.pixel(x, y)) < 128) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                }
        QVERIFY(top >= int(2.0 * px));
        QVERIFY(bottom <= int((2.0 + 40 / 72.0) * px));
        QVERIFY(bottom - top > int(0.3 * px)); // a capital is about 0.7 of the size
    }

    // The preview image: the frame of the page where the page puts it, and the same picture twice.
    void previewImage()
    {
        Harness h;
        consultant(h);
        const print::SheetInput in = sheetInputFrom(*h.state, QDate(2025, 3, 5), storePicture);
        const QImage once = preview(in);
        QCOMPARE(once.width(), 336);
        QVERIFY(qAbs(once.height() - 475) <= 1); // 4.95 inches
        const double px = 96 * 3.5 / kA4W;       // pixels per page inch
        const auto dark = [&](double x, double y) { return qGray(once.pixel(int(x * px), int(y * px))) < 160; };
        QVERIFY(dark(3.0, 0.9));  // top edge of the identity box
        QVERIFY(dark(6.3, 5.0));  // the line left of the periods column
        QVERIFY(!dark(3.0, 0.6)); // above it, nothing
        QCOMPARE(preview(in, 2), once);
    }
};

QTEST_MAIN(TestPrintDevice)
#include "test_print_device.moc"
