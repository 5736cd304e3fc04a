// The consultation sheet on the recording page: the whole list of operations against a golden list,
// and the rows and cells whose texts or positions depend on the input.
#include "support/mark_anchors.h"

#include "chart/natal.h"
#include "chart/tables.h"
#include "pictures/geometry.h"
#include "print/page.h"
#include "print/sheet.h"

#include <QFile>
#include <QtTest>

using print::RecordingPage;
using print::SheetInput;
using Kind = RecordingPage::Kind;

namespace {

// Builds a picture from its key and, where given, its own size. Without one, a default QSizeF is
// passed on, which Qt treats as an invalid size.
print::PagePicture pic(const char *key, QSizeF own = {})
{
    print::PagePicture p;
    p.key = QString::fromLatin1(key);
    p.ownSize = own;
    return p;
}

// One consultant with every section on.
SheetInput fixture()
{
    // Tests take a fresh copy and change only the fields they are about. The golden list depends
    // on these values, so a change here also changes the whole-sheet comparison.
    SheetInput in;
    in.datePrinted = QDate(2025, 3, 5);
    in.firstName = QStringLiteral("Marie");
    in.lastName = QStringLiteral("Dupont");
    in.ageConsultant = 45;
    in.julianEntry = true;
    in.weekdayOfBirth = QStringLiteral("Samedi");
    in.DateNaiss = QStringLiteral("15/03/1980");
    in.dinankaPurnanka = QStringLiteral("Dinânka: 6  Purnânka: 9");
    in.zodiac = QStringLiteral("2 °  Poissons");
    in.nakshatraName = QStringLiteral("25 Purva Bhadrapada");
    in.nak = QStringLiteral("Guru");
    in.lalKitab = QStringLiteral("SHUKRA (1 / 3 ans)");
    in.yearOfAgeStart = QStringLiteral("15/03/2025");
    in.viewedYearLord = QStringLiteral("Shukra");
    in.note = QStringLiteral("Première consultation.\r\nRevoir en juin, avec les dates des trois prochaines années "
                             "et le palais du destin expliqué en détail pour la consultante.");
    // The grand cycle row takes its lord and start date from entry 8 of the box tables. Boxes 3
    // and 12 are the ones starred for the sub-period and the month.
    in.numPalais = 8;
    in.palaisDasha = 3;
    in.palaisMois = 12;
    in.NumeroZodiac = 5;
    // Boxes are numbered from 1 to 12. Entry 0 is left empty, and the tests with box 0 rely on
    // that.
    for (int k = 1; k <= 12; ++k) {
        // Shifts the numbers round the ring so that no box holds its own number: box 1 gets 5, box
        // 8 gets 12, box 9 gets 1 and box 12 gets 4. A mix-up of box and content then shows.
        in.Label_Solaire[size_t(k)] = QString::number((k + 3) % 12 + 1);
        in.Label_Dasha[size_t(k)] = QStringLiteral("Shukra");
        in.Label_DashaDate[size_t(k)] = QStringLiteral("15/%1/2025").arg(k, 2, 10, QLatin1Char('0'));
        // Numbered captions make each month text unique, so a test can look up a single box, as is
        // done with "Lord11".
        in.Label_mois[size_t(k)] = QStringLiteral("Lord%1").arg(k);
        in.Label_MoisDate[size_t(k)] = QStringLiteral("15/%1/2026").arg(k, 2, 10, QLatin1Char('0'));
    }
    // Only the box named by NumeroZodiac has a year lord, so its starred caption appears once.
    in.Label_annee[5] = QStringLiteral("Shukra");
    in.typeTriDeva = QStringLiteral("T");
    in.nbrTriDeva = 2;
    in.palaisTriDeva = {3, 7};
    in.numTheme = 1;
    // Also counted from 1. "ligne 35" is the last period line, and tests search for it to see
    // whether the column was drawn.
    for (int k = 1; k <= 35; ++k)
        in.periodesImprime[size_t(k)] = QStringLiteral("ligne %1").arg(k);
    // Entry 0 is the number beside the third caption. Entries 1 to 3 are the captions from top to
    // bottom.
    in.destinyCaptions = {QStringLiteral("9"), QStringLiteral("Shukra"), QStringLiteral("Kuja"),
                          QStringLiteral("Budha")};
    in.sections = {true, true, true, true, true, true};
    in.photo = pic("photo");
    in.julianPicture = pic("Image_cal_Julien", QSizeF(17 / 96.0, 17 / 96.0));
    in.chart = pic("Picture_NoirBlanc");
    in.aum = pic("Image_AUM");
    in.destinyPicture = pic("Image_PalaisDestin_NB");
    in.triDeva[1] = pic("ImageTriDeva_NB_1", QSizeF(0.48, 0.48));
    in.triDeva[2] = pic("ImageTriDeva_NB_2", QSizeF(0.48, 0.48));
    return in;
}

RecordingPage draw(const SheetInput &in, bool versImprimante = false, double ratio = 1.0)
{
    // By default this draws the preview at full size. With versImprimante set, the tri-deva marks
    // are drawn as well.
    RecordingPage page;
    print::PrintRoutine(page, in, ratio, versImprimante);
    return page;
}

// The one text drawn at (x, y).
const RecordingPage::Op *textAt(const RecordingPage &page, double x, double y)
{
    // The pointer leads into page.ops, so the page has to be kept in a variable for as long as the
    // result is used.
    const RecordingPage::Op *found = nullptr;
    for (const auto &op : page.ops)
        if (op.kind == Kind::Text && qAbs(op.state.x - x) < 1e-6 && qAbs(op.state.y - y) < 1e-6) {
            // Two texts at the same place count as a failure, as none does: the caller gets null
            // instead of whichever came first.
            if (found)
                return nullptr;
            found = &op;
        }
    return found;
}

std::vector<RecordingPage::Op> ofKind(const RecordingPage &page, Kind kind)
{
    // Returns copies, not pointers, so callers can pass the temporary page that draw() returns and
    // loop over the result.
    std::vector<RecordingPage::Op> out;
    for (const auto &op : page.ops)
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

// The colour of the dates in the boxes, and the one a finished drawing leaves set on the page.
const QColor kGrey = QColor(0x60, 0x60, 0x60);

QStringList tenLines(QStringList lines)
{
    // Fills an expected result up to ten entries with empty strings, for the wraps that return ten
    // entries even when they stop early.
    while (lines.size() < 10)
        lines << QString();
    return lines;
}

// Where the ink of a text drawn in `state` ends: page inches, as on the printer.
double rightEnd(const print::TextState &state, const QString &s)
{
    // Measures on a scratch page given the same text state, so font, size and weight are those of
    // the drawn text and the page under test is not touched.
    RecordingPage measure;
    measure.text = state;
    return state.x + measure.inkWidth(s);
}
double rightEnd(const RecordingPage::Op &op)
{
    // Measures a recorded text with the state stored at the moment it was drawn. The page's
    // current state may have changed since.
    return rightEnd(op.state, op.text);
}

// The inside of a frame's line, 1/96 inch wide, at x.
double inside(double x)
{
    // The line is centred on x, so half of its width, 1/192 inch, lies on the inner side. For x =
    // 7.8 the text has to end by about 7.795.
    return x - 1 / 192.0;
}
const double kIdentityRight = inside(6.89); // the identity boxes, left of the photograph
const double kNoteRight = inside(7.8);      // the bottom box

// A text drawn in the largest size that ends inside `right`: its designed size when that fits,
// otherwise the largest in quarter points below it.
void checkFitted(const RecordingPage::Op &op, double designed, double right)
{
    // A failing check in this helper returns from the helper only. The calling test runs on and is
    // still reported as failed.
    QVERIFY2(
        rightEnd(op) <= right,
        qPrintable(QStringLiteral("\"%1\" ends at %2, its frame at %3").arg(op.text).arg(rightEnd(op)).arg(right)));
    // Measures the same text again at the designed size, to know whether any shrinking was needed
    // at all.
    print::TextState at = op.state;
    at.fontSize = designed;
    if (rightEnd(at, op.text) <= right) {
        QCOMPARE(op.state.fontSize, designed);
        return;
    }
    QVERIFY(op.state.fontSize < designed);
    // Proves that the size is not smaller than necessary. With 14 designed and 12.5 drawn, the
    // text at 12.75 must already cross the limit.
    at.fontSize = op.state.fontSize + 0.25;
    QVERIFY2(rightEnd(at, op.text) > right, qPrintable(op.text)); // a quarter point more would not fit
}

// The words of a text, line breaks being blanks.
QStringList wordsOf(const QString &s)
{
    // Carriage returns and line feeds match \s too, so a typed note and its drawn lines can be
    // compared word by word. Trailing blanks give no empty word.
    return s.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The note lines drawn: texts at x 0.5 in the bottom box.
std::vector<RecordingPage::Op> noteLines(const RecordingPage &page)
{
    // Other rows also start at x 0.5, but higher up the page. The limit of 8.9 keeps those out, as
    // the first note line stands at 8.99.
    std::vector<RecordingPage::Op> out;
    for (const auto &op : page.ops)
        if (op.kind == Kind::Text && op.state.x == 0.5 && op.state.y > 8.9)
            out.push_back(op);
    return out;
}

} // namespace

// Each test draws the fixture, usually with one field changed, on a page that records its
// operations, and then looks up texts by position or pictures by name. A lookup by position checks
// the place and the presence of a text together. One test compares the complete list of operations
// with a stored file, and the others cover the rows, boxes and fits that depend on the input.
// Nothing is shared between tests but the font substitutions installed at the start.
class TestPrintSheet : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test. The substitutions have to be in place before
    // any text is measured, because the fitted sizes and the golden list depend on the font
    // widths.
    void initTestCase() { geometry::installFontSubstitutions(); }

    void wholeSheetEqualsGoldenList()
    {
        // Drawn as for the printer, so the tri-deva marks are part of the list.
        const QStringList actual = draw(fixture(), true).lines();
        QFile f(QStringLiteral(TEST_DATA_DIR "/sheet_golden.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList golden = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Compares line by line before comparing the lengths, so a failure shows the first line
        // that differs and not only a different count.
        for (qsizetype i = 0; i < std::min(actual.size(), golden.size()); ++i)
            QCOMPARE(actual[i], golden[i]);
        // Catches operations missing or added at the end, which the loop over the shorter list
        // cannot see.
        QCOMPARE(actual.size(), golden.size());
    }

    void twoDrawingsInARowAreEqual()
    {
        // The same page object is drawn on twice, so the second drawing starts from the text state
        // the first one left behind.
        RecordingPage page;
        print::PrintRoutine(page, fixture(), 0.42, false);
        const QStringList first = page.lines();
        // what a drawing leaves on the page
        QCOMPARE(page.text.bold, false);
        QCOMPARE(page.text.colour, kGrey);
        QCOMPARE(page.text.fontName, QStringLiteral("Arial"));
        // The ratio scales the font sizes: 9 points become 3.78. The positions stay in page
        // inches, as the lookup of the title at its usual place below shows.
        QCOMPARE(page.text.fontSize, 9 * 0.42);
        // Clears the operations only. page.text stays grey and small, so a drawing that forgot to
        // set its own colour, weight or size would differ in the next comparison.
        page.ops.clear();
        print::PrintRoutine(page, fixture(), 0.42, false);
        QCOMPARE(page.lines(), first);
        // the first texts are black, not bold, whatever the page held before
        const auto *title = textAt(page, 2.3, 0.4);
        QVERIFY(title);
        QCOMPARE(title->state.colour, QColor(Qt::black));
        QCOMPARE(title->state.bold, false);
        QCOMPARE(title->state.fontSize, 17 * 0.42);
    }

    void ageRow_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("expected");
        // Age 1 takes the singular. The blanks around the number are part of the text and are
        // compared exactly.
        QTest::newRow("1") << 1 << QStringLiteral(" 1  an");
        QTest::newRow("35") << 35 << QStringLiteral(" 35  ans");
        QTest::newRow("350") << 350 << QStringLiteral(" 350  ans");
    }
    void ageRow()
    {
        QFETCH(int, age);
        QFETCH(QString, expected);
        SheetInput in = fixture();
        in.ageConsultant = age;
        const RecordingPage page = draw(in);
        // The age has its own text on the row at y 2.32, separate from the label and the dates on
        // the same row.
        const auto *op = textAt(page, 5.2, 2.32);
        QVERIFY(op);
        QCOMPARE(op->text, expected);
        QCOMPARE(op->state.fontSize, 14.0);
    }

    void datePrintedRow_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("expected");
        // The row starts further left or right depending on the weekday's name: 5.97 for lundi,
        // mardi and jeudi, 5.85 for samedi, 5.77 for mercredi and vendredi, 5.7 for dimanche.
        QTest::newRow("mercredi") << QDate(2025, 3, 5) << 5.77 << QStringLiteral("Imprimé le: Mercredi 05/03/ 2025 ");
        QTest::newRow("jeudi") << QDate(2025, 3, 6) << 5.97 << QStringLiteral("Imprimé le: Jeudi 06/03/ 2025 ");
        QTest::newRow("vendredi") << QDate(2025, 3, 7) << 5.77 << QStringLiteral("Imprimé le: Vendredi 07/03/ 2025 ");
        QTest::newRow("samedi") << QDate(2025, 3, 8) << 5.85 << QStringLiteral("Imprimé le: Samedi 08/03/ 2025 ");
        QTest::newRow("dimanche") << QDate(2025, 3, 9) << 5.7 << QStringLiteral("Imprimé le: Dimanche 09/03/ 2025 ");
        QTest::newRow("lundi") << QDate(2025, 12, 29) << 5.97 << QStringLiteral("Imprimé le: Lundi 29/12/ 2025 ");
        QTest::newRow("mardi") << QDate(2026, 1, 6) << 5.97 << QStringLiteral("Imprimé le: Mardi 06/01/ 2026 ");
    }
    void datePrintedRow()
    {
        QFETCH(QDate, date);
        QFETCH(double, x);
        QFETCH(QString, expected);
        SheetInput in = fixture();
        in.datePrinted = date;
        const RecordingPage page = draw(in);
        // Looking the text up at the expected x checks the shift for the weekday. A row drawn
        // elsewhere gives null here.
        const auto *op = textAt(page, x, 0.7);
        QVERIFY(op);
        QCOMPARE(op->text, expected);
        QCOMPARE(op->state.fontName, QStringLiteral("Arial"));
        QCOMPARE(op->state.fontSize, 10.0);
    }

    void birthRowAndJulianPicture_data()
    {
        QTest::addColumn<bool>("julien");
        QTest::addColumn<QString>("expected");
        // The Julian row has four more blanks after the colon, which leave room for the small
        // calendar picture drawn over the line.
        QTest::newRow("julian") << true
                                << QStringLiteral("Naissance :     Samedi  15/03/1980 - Dinânka: 6  Purnânka: 9.");
        QTest::newRow("gregorian") << false
                                   << QStringLiteral("Naissance : Samedi  15/03/1980 - Dinânka: 6  Purnânka: 9.");
    }
    void birthRowAndJulianPicture()
    {
        QFETCH(bool, julien);
        QFETCH(QString, expected);
        SheetInput in = fixture();
        in.julianEntry = julien;
        const RecordingPage page = draw(in);
        QCOMPARE(textAt(page, 0.5, 1.32)->text, expected);
        int julian = 0;
        for (const auto &op : ofKind(page, Kind::Picture))
            if (op.text == QLatin1String("Image_cal_Julien")) {
                // Counts the pictures as well as checking them. Without the count, a picture that
                // was not drawn would pass, because the checks in the loop would never run.
                ++julian;
                QCOMPARE(op.a, QPointF(1.55, 1.33));
                QVERIFY(op.ownSize);
            }
        QCOMPARE(julian, julien ? 1 : 0);
    }

    void grandCycleRow_data()
    {
        QTest::addColumn<int>("numPalais");
        QTest::addColumn<QString>("lord");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("tail");
        // The end date is the start plus the lord's years: 1 for Chandra, 6 for Rahu and Shani, 3
        // for Shukra, 2 for Budha. Full names and two-letter forms give the same length.
        QTest::newRow("Chandra") << 8 << "Chandra"
                                 << "05/04/2011"
                                 << "05/04/2011- 05/04/2012.";
        QTest::newRow("Ca") << 8 << "Ca"
                            << "05/04/2011"
                            << "05/04/2011- 05/04/2012.";
        QTest::newRow("Rahu") << 8 << "Rahu"
                              << "05/04/2011"
                              << "05/04/2011- 05/04/2017.";
        QTest::newRow("Sk") << 8 << "Sk"
                            << "05/04/2011"
                            << "05/04/2011- 05/04/2014.";
        QTest::newRow("Bu") << 8 << "Bu"
                            << "05/04/2011"
                            << "05/04/2011- 05/04/2013.";
        // A name in the wrong case matches no lord and adds no years, so the end equals the start.
        QTest::newRow("case counts") << 8 << "rahu"
                                     << "05/04/2011"
                                     << "05/04/2011- 05/04/2011.";
        // 2026 has no 29 February, so the end falls on the 28th.
        QTest::newRow("29 February") << 8 << "Shani"
                                     << "29/02/2020"
                                     << "29/02/2020- 28/02/2026.";
        // A start that is no date leaves both dates blank. Only the dash and the full stop remain.
        QTest::newRow("not a date") << 8 << "Rahu"
                                    << ""
                                    << "- .";
        // Box 0 reads the empty entry 0 and not the lord and date set for box 8, so the row ends
        // as it does without a date.
        QTest::newRow("box 0") << 0 << "Rahu"
                               << "05/04/2011"
                               << "- .";
    }
    void grandCycleRow()
    {
        QFETCH(int, numPalais);
        QFETCH(QString, lord);
        QFETCH(QString, start);
        QFETCH(QString, tail);
        SheetInput in = fixture();
        in.numPalais = numPalais;
        // Entry 8 is filled in every row. In the box 0 row this shows that the drawing follows
        // numPalais.
        in.Label_Dasha[8] = lord;
        in.Label_DashaDate[8] = start;
        const RecordingPage page = draw(in);
        const auto *op = textAt(page, 0.5, 1.79);
        QVERIFY(op);
        // The text before the dates comes from lalKitab and stays the same whichever lord the row
        // sets.
        QCOMPARE(op->text, QStringLiteral("Seigneur du G.cycle: SHUKRA (1 / 3 ans) ") + tail);
        QVERIFY(!page.textsEqual(QStringLiteral("Lord11")).empty()); // the drawing went on to the end
    }

    void yearSpanRow_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "15/03/2025"
                               << "15/03/2025 - 15/03/2026";
        // One year after 29/02/2024 is 28/02/2025, by Qt's rule for years without a 29 February.
        QTest::newRow("29 February") << "29/02/2024"
                                     << "29/02/2024 - 28/02/2025";
        // The start is printed as it was given even when it is no date. Only the end, which has to
        // be calculated, stays blank.
        QTest::newRow("not a date") << "31/02/2024"
                                    << "31/02/2024 - ";
    }
    void yearSpanRow()
    {
        QFETCH(QString, start);
        QFETCH(QString, expected);
        SheetInput in = fixture();
        in.yearOfAgeStart = start;
        const RecordingPage page = draw(in);
        QCOMPARE(textAt(page, 2.29, 2.32)->text, expected);
        // Shows that an invalid start date does not stop the drawing at this row.
        QVERIFY(textAt(page, 0.8, 2.32)); // the rows after it are drawn
    }

    void aumOnlyForThemes1And3()
    {
        for (int theme = 0; theme <= 3; ++theme) {
            SheetInput in = fixture();
            in.numTheme = theme;
            int aum = 0;
            for (const auto &op : ofKind(draw(in), Kind::Picture))
                if (op.text == QLatin1String("Image_AUM")) {
                    ++aum;
                    QCOMPARE(op.a, QPointF(2.25, 4.64));
                    QCOMPARE(op.b, QPointF(2.27, 2.27));
                }
            // theme % 2 is 1 for themes 1 and 3 and 0 for 0 and 2, which is the number of pictures
            // expected.
            QCOMPARE(aum, theme % 2);
        }
    }

    void triDevaMarks_data()
    {
        QTest::addColumn<bool>("printer");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("expected");
        // The marks need the printer, the kind "T" or "C" in capitals, and a count above 0. Each
        // of the rows that expect none lacks one of these.
        QTest::newRow("preview") << false << "T" << 2 << "" << 0;
        // The count selects the picture: with two marks both boxes get the _2 picture, with one
        // mark the single box gets the _1 picture.
        QTest::newRow("printer T two") << true << "T" << 2 << "ImageTriDeva_NB_2" << 2;
        QTest::newRow("printer C one") << true << "C" << 1 << "ImageTriDeva_NB_1" << 1;
        QTest::newRow("printer empty kind") << true << "" << 2 << "" << 0;
        QTest::newRow("printer other kind") << true << "c" << 1 << "" << 0;
        QTest::newRow("printer none") << true << "C" << 0 << "" << 0;
    }
    void triDevaMarks()
    {
        QFETCH(bool, printer);
        QFETCH(QString, type);
        QFETCH(int, count);
        QFETCH(QString, key);
        QFETCH(int, expected);
        SheetInput in = fixture();
        in.typeTriDeva = type;
        in.nbrTriDeva = count;
        // Box 10 is used only when the count is 2. With a count of 1 the second entry must be
        // ignored.
        in.palaisTriDeva = {3, 10};
        std::vector<RecordingPage::Op> marks;
        for (const auto &op : ofKind(draw(in, printer), Kind::Picture))
            if (op.text.startsWith(QLatin1String("ImageTriDeva_NB")))
                marks.push_back(op);
        QCOMPARE(int(marks.size()), expected);
        // The places for boxes 3 and 10, in the order in which palaisTriDeva names them.
        const QPointF anchors[] = {{4.486, 3.178}, {0.71146, 5.63}};
        for (size_t k = 0; k < marks.size(); ++k) {
            QCOMPARE(marks[k].text, key);
            QCOMPARE(marks[k].a, anchors[k]);
            QVERIFY(marks[k].ownSize);
        }
    }

    // Each box's marker at the box's anchor.
    void markAnchorOfEachBox_data()
    {
        QTest::addColumn<int>("box");
        for (int box = 1; box <= 12; ++box)
            QTest::addRow("box %d", box) << box;
    }
    void markAnchorOfEachBox()
    {
        QFETCH(int, box);
        SheetInput in = fixture();
        in.typeTriDeva = QStringLiteral("C");
        in.nbrTriDeva = 1;
        // The second entry is 0, which is no box. With nbrTriDeva at 1 it must not be read as one.
        in.palaisTriDeva = {box, 0};
        std::vector<RecordingPage::Op> marks;
        for (const auto &op : ofKind(draw(in, true), Kind::Picture))
            if (op.text.startsWith(QLatin1String("ImageTriDeva_NB")))
                marks.push_back(op);
        QCOMPARE(int(marks.size()), 1);
        // kMarkAnchors is indexed by the box number itself, so box 1 is at index 1.
        QCOMPARE(marks[0].a, kMarkAnchors[size_t(box)]);
    }

    void wordWrap_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("nombre");
        QTest::addColumn<QStringList>("lines");
        // 79 letters and a full stop: 80 characters without a blank, which is shorter than the
        // limit of 101.
        const QString eighty = QString(79, QLatin1Char('a')) + QLatin1Char('.');
        // Exactly as long as the limit, so the word fills a line with no room left for a blank.
        const QString word = QString(101, QLatin1Char('m'));
        QTest::newRow("empty") << QString() << 101 << QStringList();
        // a wrap that ends early keeps ten entries, the others empty
        QTest::newRow("80 characters") << eighty << 101 << tenLines({eighty + QLatin1Char(' ')});
        // With no blank to break at, the line is cut at the limit and the wrap stops there. The
        // word "suite" is not carried to a second line.
        QTest::newRow("word of 101") << word + QStringLiteral(" suite") << 101 << tenLines({word});
        QTest::newRow("word of 120") << QString(120, QLatin1Char('m')) << 101 << tenLines({word});
        // The first window breaks after "ab". The second has no blank, so ten characters are taken
        // and the final "m" is dropped.
        QTest::newRow("no blank in a later window")
            << QStringLiteral("ab cdefghijklm") << 10 << tenLines({"ab ", "cdefghijkl"});
        // A blank is added after the last word. The nine characters become ten and just fit, so
        // the text stays on one line.
        QTest::newRow("exact fit") << QStringLiteral("abcd efgh") << 10 << QStringList{"abcd efgh "};
        // The rest "klmnopq rs" is ten characters long, but the added blank makes it eleven, so
        // "rs" moves to a line of its own.
        QTest::newRow("breaks at blanks")
            << QStringLiteral("abc defg hij klmnopq rs") << 10 << QStringList{"abc defg ", "hij ", "klmnopq ", "rs "};
        // The blank after "efgh" is the tenth character. It still belongs to the window, so the
        // break comes after it.
        QTest::newRow("window ends on a blank")
            << QStringLiteral("abcd efgh ijk") << 10 << QStringList{"abcd efgh ", "ijk "};
        // The line break stays in the text and takes up two characters: "ab\r\ncd " counts as
        // seven, and "efgh" no longer fits behind it.
        QTest::newRow("line break is no break point")
            << QStringLiteral("ab\r\ncd efgh ij") << 10 << QStringList{"ab\r\ncd ", "efgh ij "};
    }
    void wordWrap()
    {
        QFETCH(QString, texte);
        QFETCH(int, nombre);
        QFETCH(QStringList, lines);
        // The 10 is the greatest number of lines and nombre the greatest number of characters in
        // each.
        const std::vector<QString> got = print::ligne_charactere(texte, 10, nombre);
        QCOMPARE(QStringList(got.begin(), got.end()), lines);
    }

    void wordWrapCutsAfterTenLines()
    {
        QString texte;
        // Each word with its blank has six characters, so two fill a line of 12 and the 30 words
        // would need 15 lines. Only ten are returned, which ends the text at mot19.
        for (int k = 0; k < 30; ++k)
            texte += QStringLiteral("mot%1 ").arg(k, 2, 10, QLatin1Char('0'));
        const std::vector<QString> got = print::ligne_charactere(texte, 10, 12);
        QCOMPARE(int(got.size()), 10);
        QCOMPARE(got[0], QStringLiteral("mot00 mot01 "));
        QCOMPARE(got[9], QStringLiteral("mot18 mot19 "));
    }

    void noteLinesOnThePage_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QStringList>("drawn");
        // narrow words, so that 101 characters hold a line: 14 words of 7 characters
        QString many;
        // With the blank a word has seven characters, so 14 words take 98 and a fifteenth would
        // pass 101. The 160 words need twelve lines, and the ten drawn end with fil139.
        for (int k = 0; k < 160; ++k)
            many += QStringLiteral("fil%1 ").arg(k, 3, 10, QLatin1Char('0'));
        QStringList ten;
        for (int line = 0; line < 10; ++line) {
            QString s;
            for (int k = 0; k < 14; ++k)
                s += QStringLiteral("fil%1 ").arg(line * 14 + k, 3, 10, QLatin1Char('0'));
            ten << s;
        }
        QTest::newRow("empty") << QString() << QStringList();
        // On the page a typed line break becomes a single blank, unlike in the bare wrap, which
        // keeps it.
        QTest::newRow("typed line break") << QStringLiteral("Un.\r\nDeux.") << QStringList{"Un. Deux. "};
        QTest::newRow("more than ten lines") << many << ten;
    }
    void noteLinesOnThePage()
    {
        QFETCH(QString, note);
        QFETCH(QStringList, drawn);
        SheetInput in = fixture();
        in.note = note;
        const RecordingPage page = draw(in);
        QStringList got;
        // The expected position is added up in float on purpose. QCOMPARE on doubles allows a far
        // smaller difference than float rounding makes, so the same sum in double would not match.
        float y = 8.99f;
        for (const auto &op : page.ops)
            if (op.kind == Kind::Text && op.state.x == 0.5 && op.state.y > 8.9) {
                QCOMPARE(op.state.y, double(y));
                QCOMPARE(op.state.fontName, QStringLiteral("Arial Narrow"));
                QCOMPARE(op.state.fontSize, 14.0);
                got << op.text;
                y += 0.22f;
            }
        QCOMPARE(got, drawn);
        // With the section switched off the area below 8.9 must hold no text at all, at any x and
        // not only at the note's margin.
        in.sections.imprimeNote = false;
        const RecordingPage without = draw(in);
        for (const auto &op : without.ops)
            QVERIFY(!(op.kind == Kind::Text && op.state.y > 8.9));
    }

    // No word of the notes is lost: each line ends inside the bottom box, in the font it is drawn
    // in, and holds as many whole words as fit there and in 101 characters.
    void notesInsideTheFrame_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("whole"); // every word is drawn
        QString many;
        // A word with its blank has nine characters, so 101 characters hold at most 11 words and
        // ten lines at most 110. The 120 words cannot all be drawn, whatever the font.
        for (int k = 0; k < 120; ++k)
            many += QStringLiteral("notes%1 ").arg(k, 3, 10, QLatin1Char('0'));
        QTest::newRow("capitals") << QStringLiteral(
            "RAPPELER LA CONSULTANTE POUR FIXER UN NOUVEAU RENDEZ-VOUS ET REVOIR LES DATES DE SON GRAND CYCLE "
            "AVANT SON DEPART EN VOYAGE. PREVOIR AUSSI LES MOIS FAVORABLES DE L'ANNEE QUI VIENT.")
                                  << true;
        QTest::newRow("long words") << QStringLiteral(
            "Consultation extraordinairement approfondie: anticonstitutionnellement, intergouvernementalisation, "
            "oto-rhino-laryngologiste, hippopotomonstrosesquippedaliophobie, electroencephalographiquement, "
            "psychophysiologiquement et interdisciplinairement.")
                                    << true;
        QTest::newRow("prose") << QStringLiteral(
            "Madame Dumont souhaite savoir quand vendre sa maison de Bordeaux;\r\nnous avons regardé ensemble les mois "
            "de novembre et de décembre, puis le grand cycle de Shukra qui commence au printemps prochain.")
                               << true;
        QTest::newRow("80 characters") << QString(79, QLatin1Char('a')) + QLatin1Char('.') << true;
        QTest::newRow("typed line break") << QStringLiteral("Un.\r\nDeux.") << true;
        QTest::newRow("more than ten lines") << many << false;
    }
    void notesInsideTheFrame()
    {
        QFETCH(QString, note);
        QFETCH(bool, whole);
        SheetInput in = fixture();
        in.note = note;
        const std::vector<RecordingPage::Op> lines = noteLines(draw(in));
        // Keeps the loop below from passing without having checked anything.
        QVERIFY(!lines.empty());
        QVERIFY(lines.size() <= 10);
        QStringList drawn;
        for (size_t k = 0; k < lines.size(); ++k) {
            const RecordingPage::Op &line = lines[k];
            QVERIFY2(
                rightEnd(line) <= kNoteRight,
                qPrintable(QStringLiteral("line %1 ends at %2: %3").arg(k + 1).arg(rightEnd(line)).arg(line.text)));
            QVERIFY(line.text.size() <= 101);
            if (k + 1 < lines.size()) { // the next line's first word would not have fitted
                // Drawn lines end with a blank, so the next word can be appended directly. The
                // longer line must break one of the two limits, characters or width; otherwise the
                // line was broken too early.
                const QString longer = line.text + wordsOf(lines[k + 1].text).value(0);
                QVERIFY2(longer.size() > 101 || rightEnd(line.state, longer) > kNoteRight, qPrintable(longer));
            }
            drawn << wordsOf(line.text);
        }
        const QStringList words = wordsOf(note);
        // The words drawn must be the first words of the note, in the same order. A word skipped,
        // split or drawn twice changes this list.
        QCOMPARE(drawn, words.mid(0, drawn.size())); // whole words, in order, none left out
        if (whole)
            QCOMPARE(drawn.size(), words.size());
        else
            QCOMPARE(int(lines.size()), 10);
    }

    // A word wider than the line fills it up to the bottom box, and nothing after it is drawn.
    void noteWordWiderThanTheLine()
    {
        SheetInput in = fixture();
        // 101 capital M respect the character limit but are far wider than the box, so only the
        // width can end this line.
        const QString word = QString(101, QLatin1Char('M'));
        in.note = word + QStringLiteral(" suite");
        const std::vector<RecordingPage::Op> lines = noteLines(draw(in));
        QCOMPARE(int(lines.size()), 1);
        const RecordingPage::Op &line = lines[0];
        // The line holds the beginning of the word, cut without a hyphen or any other added sign.
        QVERIFY(word.startsWith(line.text));
        QVERIFY2(rightEnd(line) <= kNoteRight, qPrintable(QString::number(rightEnd(line))));
        // One more letter would cross the frame, so the cut comes as late as possible.
        QVERIFY(rightEnd(line.state, line.text + QLatin1Char('M')) > kNoteRight);
    }

    // The sun and nakshatra line ends inside its box, for every sign and degree; a line that fits
    // keeps its 14 points.
    void sunLineInsideItsBox_data()
    {
        QTest::addColumn<int>("sign");
        QTest::addColumn<int>("degree");
        // 12 signs with 30 degrees each make 360 rows, which covers every caption this line can be
        // given from a whole degree.
        for (int sign = 1; sign <= 12; ++sign)
            for (int degree = 0; degree <= 29; ++degree)
                QTest::addRow("%s %d", qPrintable(tables::NomSigne(sign)), degree) << sign << degree;
    }
    void sunLineInsideItsBox()
    {
        QFETCH(int, sign);
        QFETCH(int, degree);
        SheetInput in = fixture();
        // A missing nakshatra becomes 0 here and is passed on to the caption functions.
        const int n = natal::nakshatraOf(sign, degree).value_or(0);
        // The arguments are in the opposite order to nakshatraOf: the degree first, then the sign.
        // Both are int, so the compiler would not notice a swap.
        in.zodiac = natal::zodiacCaption(degree, sign);
        in.nakshatraName = natal::nakshatraCaption(n);
        in.nak = tables::SeigneurNakshatra(n);
        const RecordingPage page = draw(in);
        const auto *line = textAt(page, 0.5, 1.55);
        QVERIFY(line);
        QVERIFY(line->text.contains(in.nakshatraName));
        checkFitted(*line, 14, kIdentityRight);
        // A reduced size must apply to this line only. The page ends at 9 points, as it does when
        // nothing was reduced.
        QCOMPARE(page.text.fontSize, 9.0); // the rows after it are drawn as before
        QCOMPARE(textAt(page, 0.5, 1.79)->state.fontSize, 14.0);
    }

    // The names, and the other lines of the identity block, end inside their boxes.
    void namesInsideTheirBox_data()
    {
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QString>("nom");
        QTest::newRow("usual") << QStringLiteral("Marie") << QStringLiteral("Dupont");
        QTest::newRow("25 capitals each")
            << QStringLiteral("MARIE-WILHELMINE-AMANDINE") << QStringLiteral("DUMONT-WAGNER-MONTMORENCY");
        QTest::newRow("25 letters each") << QStringLiteral("Marie-Wilhelmine-Amandine")
                                         << QStringLiteral("Dumont-Wagner-Montmorency");
        // Long enough to need a much smaller size. The row shows that the text is shrunk and not
        // cut, since the full names are compared below.
        QTest::newRow("loaded, 80 each") << QString(80, QLatin1Char('W')) << QString(80, QLatin1Char('M'));
    }
    void namesInsideTheirBox()
    {
        QFETCH(QString, prenom);
        QFETCH(QString, nom);
        SheetInput in = fixture();
        in.firstName = prenom;
        in.lastName = nom;
        const RecordingPage page = draw(in);
        const auto *names = textAt(page, 0.5, 0.96);
        QVERIFY(names);
        QCOMPARE(names->text, prenom + QStringLiteral("  ") + nom);
        // The names are designed for 16 points, the three rows under them for 14.
        checkFitted(*names, 16, kIdentityRight);
        for (const double y : {1.32, 1.55, 1.79})
            checkFitted(*textAt(page, 0.5, y), 14, kIdentityRight);
    }

    // Each caption of the palace of destiny ends inside its cell of the picture; the third one also
    // before the palace number's circle beside it.
    void palaceCaptionsInsideTheirCells_data()
    {
        QTest::addColumn<bool>("periods");
        QTest::addColumn<QString>("lord");
        // Both settings are needed because they change the captions' font and designed size: 10
        // points with the periods column and 14 without it.
        for (const bool periods : {false, true})
            for (int n = 1; n <= 18; ++n)
                QTest::addRow("%s %s", periods ? "periods" : "no periods", qPrintable(tables::NomDivinite(n)))
                    << periods << tables::NomDivinite(n);
    }
    void palaceCaptionsInsideTheirCells()
    {
        QFETCH(bool, periods);
        QFETCH(QString, lord);
        SheetInput in = fixture();
        in.sections.imprimePeriode = periods;
        // A number of two digits is used so that the check against the circle is made with a wide
        // one.
        in.destinyCaptions = {QStringLiteral("12"), lord, lord, lord};
        const RecordingPage page = draw(in);
        // cells of the picture drawn at (6.285, 7.713), 1.535 inch wide for its 309 units; their
        // lines are 1.2 units wide
        const auto cellRight = [](double units) { return 6.285 + (units - 0.6) * 1.535 / 309; };
        // Cell edges in the picture's units, turned into page inches. 299.8 becomes 6.285 + 299.2
        // * 1.535 / 309, about 7.771, and 193.2 becomes about 7.242. The 0.6 taken off is half the
        // width of a cell's line.
        const double right[] = {cellRight(299.8), cellRight(299.8), cellRight(193.2)};
        const double ys[] = {8.09, 8.37, 8.66};
        const double size = periods ? 10 : 14;
        for (int i = 0; i < 3; ++i) {
            const auto *caption = textAt(page, 6.84, ys[i]);
            QVERIFY(caption);
            QCOMPARE(caption->text, lord);
            checkFitted(*caption, size, right[i]);
        }
        const auto *number = textAt(page, 7.3, 8.66);
        // The number keeps 14 points in both settings, so it is compared with a fixed size and not
        // fitted like the captions.
        QCOMPARE(number->state.fontSize, 14.0);
        QVERIFY(rightEnd(*number) <= cellRight(250.3)); // inside its circle
    }

    void periodsAndPalaceOfDestiny_data()
    {
        QTest::addColumn<bool>("periods");
        QTest::addColumn<QString>("font");
        QTest::addColumn<double>("size");
        QTest::newRow("with periods") << true << "Arial Narrow" << 10.0;
        QTest::newRow("without periods") << false << "Arial" << 14.0;
    }
    void periodsAndPalaceOfDestiny()
    {
        QFETCH(bool, periods);
        QFETCH(QString, font);
        QFETCH(double, size);
        SheetInput in = fixture();
        in.sections.imprimePeriode = periods;
        in.destinyCaptions[3] = QStringLiteral("Ketu"); // fits its cell beside the number in either font
        const RecordingPage page = draw(in);
        const QStringList lines = page.lines();

        const auto lastLines = page.textsEqual(QStringLiteral("ligne 35"));
        // The last period line appears once when the section is on and not at all when it is off.
        QCOMPARE(lastLines.size(), size_t(periods ? 1 : 0));
        if (periods) {
            const auto *last = &lastLines[0];
            QCOMPARE(last->state.x, 6.35);
            QCOMPARE(last->text, QStringLiteral("ligne 35"));
            QVERIFY(qAbs(last->state.y - 8.42) < 1e-4);
            QCOMPARE(last->state.colour, QColor(Qt::black));
        }
        // the picture, its box and the captions come after the period lines, over them
        const qsizetype picture =
            lines.indexOf(QRegularExpression(QStringLiteral("^picture Image_PalaisDestin_NB .*")));
        // indexOf gives -1 when the picture is missing, so this check also protects the indexing
        // of page.ops below.
        QVERIFY(picture > 0);
        // Without the periods column the search gives -1, which is below the picture's index too,
        // so the check holds in both rows.
        QVERIFY(lines.indexOf(QRegularExpression(QStringLiteral(".*\"ligne 35\"$"))) < picture);
        // The index found in lines() is used for page.ops, which works as long as each operation
        // gives exactly one line.
        QCOMPARE(page.ops[size_t(picture)].a, QPointF(6.285, 7.713));
        // The frame must follow its picture directly. Anything drawn between the two would fail
        // here.
        QCOMPARE(page.ops[size_t(picture) + 1].kind, Kind::Box);
        const double ys[] = {8.09, 8.37, 8.66};
        const QString captions[] = {"Shukra", "Kuja", "Ketu"};
        for (int i = 0; i < 3; ++i) {
            const auto *op = textAt(page, 6.84, ys[i]);
            QCOMPARE(op->text, captions[i]);
            QCOMPARE(op->state.fontName, font);
            QCOMPARE(op->state.fontSize, size);
            QCOMPARE(op->state.colour, QColor(Qt::black));
        }
        const auto *number = textAt(page, 7.3, 8.66);
        QCOMPARE(number->text, QStringLiteral("9"));
        QCOMPARE(number->state.fontName, font);
        // The number follows the captions' font but not their size.
        QCOMPARE(number->state.fontSize, 14.0);
    }

    void boxTablesBothOff()
    {
        SheetInput in = fixture();
        in.sections.imprimeGrandCycle = in.sections.imprimeSeigneurMois = false;
        RecordingPage page = draw(in);
        QVERIFY(page.textsEqual(QStringLiteral("Lord11")).empty());
        // textsEqual compares whole texts. The year row also begins with 15/03/2025 but goes on
        // with the end date, so only a box date could match.
        QVERIFY(page.textsEqual(QStringLiteral("15/03/2025")).empty());
        // box 12 first at its place, then 1 .. 11
        const auto *box12 = textAt(page, 1.9, 4.34);
        QCOMPARE(box12->text, in.Label_Solaire[12]);
        QCOMPARE(box12->state.fontSize, 11.0);
        // With the grand cycle off, the starred sub-period "Shukra*" is not drawn, so this text
        // can only be the lord of the year.
        const auto year = page.textsEqual(QStringLiteral("Shukra*"));
        QCOMPARE(int(year.size()), 1);
        QCOMPARE(QPointF(year[0].state.x, year[0].state.y), QPointF(4.92, 6.28)); // box 5
        QVERIFY(year[0].state.bold);
        QCOMPARE(year[0].state.fontName, QStringLiteral("Arial Narrow")); // the periods column's font
        QCOMPARE(year[0].state.fontSize, 13.0);
        // The year lord's 13 points remain set on the page, where a drawing with all sections ends
        // at 9.
        QCOMPARE(page.text.fontSize, 13.0);
        QCOMPARE(page.text.colour, kGrey);
        QVERIFY(!page.text.bold);
    }

    // The lord of the viewed year in its box, at that box's cell.
    void yearLordOfEachBox_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QPointF>("at");
        // the year lord's cell, by box
        const QPointF cells[13] = {{},           {2.4, 3.83},  {3.65, 3.83}, {4.92, 3.83}, {4.92, 5.06},
                                   {4.92, 6.28}, {4.92, 7.51}, {3.65, 7.51}, {2.4, 7.51},  {1.15, 7.51},
                                   {1.15, 6.28}, {1.15, 5.06}, {1.15, 3.83}};
        // The boxes run clockwise round the edge of a four by four grid: 1 to 3 along the top, 6
        // at the bottom right, 9 at the bottom left and 12 at the top left.
        for (int box = 1; box <= 12; ++box)
            QTest::addRow("box %d", box) << box << cells[box];
    }
    void yearLordOfEachBox()
    {
        QFETCH(int, box);
        QFETCH(QPointF, at);
        SheetInput in = fixture();
        // The fixture's own year lord is removed first, so that "Guru" stands alone. When box 5 is
        // tested, the next line fills it again.
        in.Label_annee[5].clear();
        in.Label_annee[size_t(box)] = QStringLiteral("Guru");
        // The star goes to the box named here, so it has to be the box just filled, or "Guru*"
        // would not be found.
        in.NumeroZodiac = box;
        const auto year = draw(in).textsEqual(QStringLiteral("Guru*"));
        QCOMPARE(int(year.size()), 1);
        QCOMPARE(QPointF(year[0].state.x, year[0].state.y), at);
    }

    void boxTablesBothOnWithStars()
    {
        const SheetInput in = fixture(); // starred sub-period in box 3, month in box 12
        const RecordingPage page = draw(in);
        const auto *dasha3 = textAt(page, 4.92, 3.37);
        // Every box holds the same lord in the fixture, so only the star and the bold type mark
        // box 3 as the current one.
        QCOMPARE(dasha3->text, QStringLiteral("Shukra*"));
        QVERIFY(dasha3->state.bold);
        QCOMPARE(dasha3->state.colour, QColor(Qt::black));
        QCOMPARE(dasha3->state.fontSize, 13.0);
        const auto *month12 = textAt(page, 1.15, 4.14);
        QCOMPARE(month12->text, QStringLiteral("Lord12*"));
        QVERIFY(month12->state.bold);
        QCOMPARE(month12->state.fontSize, 12.0);
        const auto *dasha5 = textAt(page, 4.92, 5.81); // box 5 stands higher than box 10
        QCOMPARE(dasha5->text, QStringLiteral("Shukra"));
        // The bold type of a starred box must not carry over to the boxes drawn without a star.
        QVERIFY(!dasha5->state.bold);
        QCOMPARE(textAt(page, 1.15, 5.84)->text, QStringLiteral("Shukra"));
        const auto *date = textAt(page, 4.92, 6.01);
        QCOMPARE(date->text, QStringLiteral("15/05/2025"));
        // Dates return to grey, 9 points and normal weight after the black captions.
        QCOMPARE(date->state.colour, kGrey);
        QCOMPARE(date->state.fontSize, 9.0);
        QVERIFY(!date->state.bold);
        int starred = 0;
        for (const QString &t : page.texts())
            starred += t.endsWith(QLatin1Char('*'));
        // Counted over the whole page, so a star on a second box or in another row is caught too.
        QCOMPARE(starred, 3); // sub-period, year lord, month
    }

    void emptyCaptionsInTheBoxes()
    {
        SheetInput in = fixture();
        in.Label_annee[5].clear();
        in.Label_mois[4].clear();
        in.NumeroZodiac = 5;
        const RecordingPage page = draw(in);
        // The star depends on the box and not on its caption: with no year lord the star is drawn
        // alone.
        QCOMPARE(textAt(page, 4.92, 6.28)->text, QStringLiteral("*"));
        // An empty month caption is still recorded as an empty text at its place. It is not
        // skipped.
        QCOMPARE(textAt(page, 4.92, 5.37)->text, QString());
        // 0 matches none of the boxes 1 to 12, so even the lone star disappears.
        in.NumeroZodiac = 0; // no box: no year lord
        const RecordingPage none = draw(in);
        QVERIFY(none.textsEqual(QStringLiteral("*")).empty());
    }
};

QTEST_MAIN(TestPrintSheet)
#include "test_print_sheet.moc"
