// The consultation sheet from the window state onto real devices: the input taken from the main
// window, a PDF through the printer (read back with pdftotext) and the preview image.
#include "test_chart_support.h"

#include "app/sheetinput.h"
#include "cycles/ring.h"
#include "ages/periods.h"
#include "chart/tables.h"
#include "print/sheet.h"
#include "ui/form2.h"
#include "ui/geometry.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A picture of the store as a vector drawing over its design size (96 dpi pixels).
print::PagePicture storePicture(const QString &key)
{
    print::PagePicture p;
    if (!Form2::has(key))
        return p;
    p.key = key;
    p.frame = QRectF(QPointF(), QSizeF(Form2::designSize(key)));
    p.ownSize = p.frame.size() / 96.0;
    QPainter painter(&p.vector);
    Form2::paint(painter, key, p.frame);
    return p;
}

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
        // a stale copy of the periods and a hidden window's old captions must not be printed
        s.periodesImprime.fill(QStringLiteral("ancien"));
        s.Label_Palais_du_destin.fill(QStringLiteral("ancien"));
        s.Mnu_abrege_Click(); // abbreviations on the chart

        const print::SheetInput in = sheetInputFrom(s, QDate(2025, 3, 5), storePicture);
        QCOMPARE(in.datePrinted, QDate(2025, 3, 5));
        QCOMPARE(in.prenom, QStringLiteral("Marie"));
        QCOMPARE(in.ageConsultant, 45);
        QCOMPARE(in.DateNaiss, QStringLiteral("15/03/1980"));
        QCOMPARE(in.anneedefile, QStringLiteral("15/03/2025"));
        QCOMPARE(in.seigneurAn, tables::NomDivinite(s.numSeigneurAn)); // full name
        QVERIFY(in.seigneurAn.size() > 2);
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
        QCOMPARE(in.palaisDestin[0], s.Label_Solaire[box].caption);
        QCOMPARE(in.palaisDestin[1], s.Label_Dasha[box].caption);
        QCOMPARE(in.palaisDestin[3], s.Label_mois[box].caption);
        QCOMPARE(in.palaisDestin[2].size(), 2); // the year lord, abbreviated as the window would show it
        QVERIFY(!s.Palais_du_destin.loaded);     // reading the captions loads no window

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
        h.state->Picture_PHOTO = path;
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
        QVERIFY(text.contains((QStringLiteral("Naissance : ") + s.Label_jourdeSemaine.caption + QStringLiteral(" 15/03/1980 - ")
                               + s.Label_dinanka_Purnanka.caption + QLatin1Char('.')).simplified()));
        QVERIFY(text.contains((QStringLiteral("Surya Natal : ") + s.Label_zodiac.caption + QStringLiteral(" - Nakshatra : N°")
                               + s.Label_nomNakshatra.caption + QStringLiteral(" - ") + s.Label_Nak.caption + QLatin1Char('.'))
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
        QVERIFY(text.contains(s.periodesForPrint()[1].simplified()));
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
        QVERIFY(dark(3.0, 0.9));   // top edge of the identity box
        QVERIFY(dark(6.3, 5.0));   // the line left of the periods column
        QVERIFY(!dark(3.0, 0.6));  // above it, nothing
        QCOMPARE(preview(in, 2), once);
    }
};

QTEST_MAIN(TestPrintDevice)
#include "test_print_device.moc"
