/*
 * Drives the consultant's age through the scroll bar, its drag, the Enter key, the age chooser and
 * the today command, and checks what each leaves in Form1State. Moving the bar changes the year of
 * age and its captions and marks the cycles stale; Enter, the chooser or the today command then
 * redraws the chart and makes them valid again. Every test starts its own Harness and works on the
 * state that start() returns, so none depends on another. Where the result is a whole chart, a
 * second Harness goes through the expected steps by hand and the two chartView results are
 * compared.
 */
#include "support/chartview.h"
#include "support/scripted.h"

#include "app/agesoflife.h"
#include "app/grandcycle.h"
#include "app/windowcommands.h"
#include "ages/periods.h"
#include "app/affichecyclestate.h"
#include "app/choixagestate.h"
#include "app/printcommands.h"
#include "app/secondarystate.h"
#include "chart/dates.h"
#include "cycles/ring.h"

#include "chart/natal.h"

#include "chart/tables.h"

#include <QtTest>

namespace {

// Writes the four fields as if typed and runs no handler: DateNaiss and the year of age stay as
// they were until the age bar's change handling reads the fields.
void setBirthFields(Form1State &s, const QString &day, const QString &month, const QString &century,
                    const QString &year)
{
    s.jourNaiss = day;
    s.MoisNaiss = month;
    s.AnNaiss1 = century;
    s.AnNaiss2 = year;
}

// The boxes that show a lord of the year.
QList<int> yearLordBoxes(const Form1State &s)
{
    // Boxes are numbered from 1 and come out in rising order, so a result can be compared with a
    // literal list. A label counts only when it is both visible and filled.
    QList<int> boxes;
    for (int k = 1; k <= 12; ++k)
        if (s.Label_annee[k].visible && !s.Label_annee[k].caption.isEmpty())
            boxes << k;
    return boxes;
}

// Every sign of staleness has to agree: the bar's tag, the tool tip and the four menu entries.
// This is not the negation of cyclesValid: with one entry out of step both return false, so tests
// name the state they expect.
bool cyclesStale(const Form1State &s)
{
    return s.HScroll_age.tag == QLatin1String("ROUGE") && s.Command2.toolTip == QLatin1String("Cycle faux !")
           && !s.MnuImprime.enabled && !s.MnuApercu_Impression.enabled && !s.Mnuperiode.enabled
           && !s.Mnu_palaisdestin.enabled;
}

bool cyclesValid(const Form1State &s)
{
    return s.HScroll_age.tag == QLatin1String("VERT") && s.Command2.toolTip == QLatin1String("Cycle vrai !")
           && s.MnuImprime.enabled && s.MnuApercu_Impression.enabled && s.Mnuperiode.enabled
           && s.Mnu_palaisdestin.enabled;
}

} // namespace

// Qt Test runs the private slots in the order declared here and pairs a test with its rows by
// name: chainOrder runs once for each row of chainOrder_data.
class TestAges : public QObject
{
    Q_OBJECT

private slots:
    void stepRightThenEnter();
    void chainOrder_data();
    void chainOrder();
    void dragFollowsThumb();
    void yearOfAgeLabels_data();
    void yearOfAgeLabels();
    void incompleteDateKeepsLabels_data();
    void incompleteDateKeepsLabels();
    void periodsOfDefaultConsultant();
    void periodsMenu();
    void periodsForPrintFollowConsultant();
    void chooserPicksAnAge();
    void chooserPages();
    void chooserEmptyCellAndSameAge();
    void today_data();
    void today();
    void todayOlderThanTheRange_data();
    void todayOlderThanTheRange();
};

// The default consultant, one step right on the bar: the year of age and the caption move at once,
// the chart keeps age 1 and the cycles go stale; Enter redraws the chart for age 2.
void TestAges::stepRightThenEnter()
{
    Harness h;
    Form1State &s = h.start();
    QVERIFY(cyclesValid(s));
    // Box 9 is the year lord's place at age 1; keeping it lets the test show below that the step
    // alone does not move the lord.
    const QList<int> lordBefore = yearLordBoxes(s);
    QCOMPARE(lordBefore, QList<int>{9});
    s.Text_definition_palais.visible = true;

    // Age n starts on the nth anniversary: born 01/01/1900, age 2 runs from 01/01/1902 to
    // 31/12/1902. The palace text was made visible just before so that its hiding can be seen.
    s.agesOfLife->setHScrollValue(2);
    QCOMPARE(s.Label_anneedefile.caption, QStringLiteral("01/01/1902"));
    QCOMPARE(s.Label_anneedefile_Suite.caption, QStringLiteral("31/12/1902"));
    QCOMPARE(s.Label_age.caption, QStringLiteral("2"));
    QCOMPARE(s.Label_Lal_Kitab.caption, QStringLiteral("SHUKRA (2 / 3 ans)"));
    QCOMPARE(s.agesOfLife->augmenteLalKitab, 2);
    QCOMPARE(s.valeurAge, 2);
    QCOMPARE(s.ageConsultant, 2);
    QVERIFY(!s.Text_definition_palais.visible);
    QVERIFY(cyclesStale(s));
    QCOMPARE(yearLordBoxes(s), lordBefore); // the chart still shows age 1

    // Enter commits the viewed age to the chart: the lord moves from box 9 to box 10 and the
    // cycles become valid again, while the caption, already right since the step, keeps its text.
    s.agesOfLife->ageBarEnter();
    QCOMPARE(yearLordBoxes(s), QList<int>{10});
    QCOMPARE(s.Label_annee[10].caption, QStringLiteral("Shukra"));
    QCOMPARE(s.NumeroZodiac, 10);
    QVERIFY(cyclesValid(s));
    QCOMPARE(s.Label_Lal_Kitab.caption, QStringLiteral("SHUKRA (2 / 3 ans)"));
    // The green marker of the year lord stands in box 4.
    bool greenAt4 = false;
    // Either of the two images may be the one in the box, so one hit is enough. A hit has its top
    // left corner inside the box, from the anchor included to 1635 twips right and 1605 twips down
    // excluded.
    for (int i : {1, 2})
        greenAt4 |= s.ImageTriDeva[i].visible && s.ImageTriDeva[i].left >= cycles::palaceAnchorXTwips[4]
                    && s.ImageTriDeva[i].left < cycles::palaceAnchorXTwips[4] + 1635
                    && s.ImageTriDeva[i].top >= cycles::palaceAnchorYTwips[4]
                    && s.ImageTriDeva[i].top < cycles::palaceAnchorYTwips[4] + 1605;
    QVERIFY(greenAt4);
}

void TestAges::chainOrder_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Enter on the bar") << "enter";
    QTest::newRow("a cell of the chooser") << "chooser";
}

// Both leave the partial view first, place the lords after the ring and end with the tri-deva marks.
void TestAges::chainOrder()
{
    QFETCH(QString, how);
    // Brings a harness to the same starting point each time: age 7 on the bar, chart not yet
    // redrawn, partial view on. The state returned belongs to the harness passed in, which must
    // outlive it.
    const auto atSeven = [](Harness &h) -> Form1State & {
        Form1State &s = h.start();
        s.agesOfLife->setHScrollValue(7);
        s.grandCycle->modeCyclePartiel = -1;
        s.grandCycle->Cycle_partiel();
        return s;
    };
    // One harness takes the command under test; the other two take the steps by hand, one in the
    // age chain's order and one in Generate's.
    Harness h, inOrder, generateOrder;
    Form1State &s = atSeven(h);
    if (how == QLatin1String("enter")) {
        s.agesOfLife->ageBarEnter();
    } else {
        s.windows->Label_age_Click();
        s.windows->chooseAge(7); // the age already viewed: the change handler does not run
    }
    ageChainSteps(atSeven(inOrder));
    generateSteps(atSeven(generateOrder));
    QCOMPARE(chartView(s), chartView(*inOrder.state));
    // Guards the comparison above: if both orders gave the same view, equality with the first
    // would prove nothing about the order.
    QVERIFY(chartView(s) != chartView(*generateOrder.state)); // the order shows
    // The partial view was on at the start, so a mode of 0 with all twelve month and dasha labels
    // visible shows that the chain left it.
    QCOMPARE(s.grandCycle->modeCyclePartiel, 0);
    for (int k = 1; k <= 12; ++k)
        QVERIFY(s.Label_mois[k].visible && s.Label_Dasha[k].visible);
    QVERIFY(cyclesValid(s));
    QCOMPARE(s.HScroll_age.value, 7);
}

// While the thumb is dragged only the viewed age and the caption follow it; the release commits.
void TestAges::dragFollowsThumb()
{
    Harness h;
    Form1State &s = h.start();
    // Passes through every value as a real drag does. Only the scroll handler runs here, not the
    // change handler.
    for (int v = 2; v <= 40; ++v)
        s.agesOfLife->HScroll_age_Scroll(v);
    // ageConsultant is the age being viewed and follows the thumb; valeurAge and the year labels
    // wait for the release, so they still give age 1. The cycles stay valid during the drag.
    QCOMPARE(s.ageConsultant, 40);
    QCOMPARE(s.Label_Lal_Kitab.caption, QStringLiteral("KUJA (2 / 6 ans)"));
    QCOMPARE(s.valeurAge, 1);
    QCOMPARE(s.Label_age.caption, QStringLiteral("1"));
    QCOMPARE(s.Label_anneedefile.caption, QStringLiteral("01/01/1901"));
    QCOMPARE(s.Label_anneedefile_Suite.caption, QStringLiteral("31/12/1901"));
    QVERIFY(cyclesValid(s));

    // The release goes through the change handling: 1900 + 40 gives a year of age starting on
    // 01/01/1940, and the cycles go stale.
    s.agesOfLife->setHScrollValue(40); // release
    QCOMPARE(s.valeurAge, 40);
    QCOMPARE(s.Label_age.caption, QStringLiteral("40"));
    QCOMPARE(s.Label_anneedefile.caption, QStringLiteral("01/01/1940"));
    QCOMPARE(s.Label_anneedefile_Suite.caption, QStringLiteral("31/12/1940"));
    QVERIFY(cyclesStale(s));
}

void TestAges::yearOfAgeLabels_data()
{
    QTest::addColumn<QStringList>("fields"); // day, month, century, year
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("DateNaiss");
    QTest::newRow("default, age 2") << QStringList{"01", "01", "19", "00"} << 2 << "01/01/1902"
                                    << "31/12/1902"
                                    << "01/01/1900";
    // 1997 has no 29 February, so the anniversary falls back to the 28th. The next one is
    // 28/02/1998 and the year of age ends the day before, on the 27th.
    QTest::newRow("29/02, age 1") << QStringList{"29", "02", "19", "96"} << 1 << "28/02/1997"
                                  << "27/02/1998"
                                  << "29/02/1996";
    // The year of age ends the day before the next anniversary, 28/02/2001.
    QTest::newRow("29/02, age 4") << QStringList{"29", "02", "19", "96"} << 4 << "29/02/2000"
                                  << "27/02/2001"
                                  << "29/02/1996";
    // The highest age of the range: 2025 + 350 = 2375, and the day before 31/12/2376 closes the
    // year.
    QTest::newRow("31/12, age 350") << QStringList{"31", "12", "20", "25"} << 350 << "31/12/2375"
                                    << "30/12/2376"
                                    << "31/12/2025";
}

void TestAges::yearOfAgeLabels()
{
    QFETCH(QStringList, fields);
    QFETCH(int, age);
    Harness h;
    Form1State &s = h.start();
    setBirthFields(s, fields[0], fields[1], fields[2], fields[3]);
    // The birth fields are read by the change handling, which setting the bar to its present value
    // would not run. For age 1 the bar therefore goes to 2 and back to 1.
    s.agesOfLife->setHScrollValue(age == 1 ? 2 : 1); // start from another value so that the change runs
    s.agesOfLife->setHScrollValue(age);
    // QTEST compares with the named column of the current row, so these three need no QFETCH.
    QTEST(s.Label_anneedefile.caption, "start");
    QTEST(s.Label_anneedefile_Suite.caption, "end");
    QTEST(s.DateNaiss, "DateNaiss");
    QCOMPARE(s.jourMoisNaiss, fields[0] + u'/' + fields[1]);
    // veilleAnneeDefile is the eve of the year of age: for a start on 28/02/1997 it is 27/02/1997.
    QCOMPARE(s.agesOfLife->veilleAnneeDefile, dates::parse(s.Label_anneedefile.caption)->addDays(-1));
}

void TestAges::incompleteDateKeepsLabels_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("empty day") << QStringList{"", "01", "19", "00"};
    QTest::newRow("one digit of the day") << QStringList{"3", "01", "19", "00"};
    QTest::newRow("empty year") << QStringList{"01", "01", "19", ""};
    // All the digits are there but February has no 31st, so a check on the length of the fields
    // alone would let this row through.
    QTest::newRow("no such day") << QStringList{"31", "02", "19", "00"};
}

// A date being typed never reaches the date arithmetic: the year of age stays as it was.
void TestAges::incompleteDateKeepsLabels()
{
    QFETCH(QStringList, fields);
    Harness h;
    Form1State &s = h.start();
    setBirthFields(s, fields[0], fields[1], fields[2], fields[3]);
    s.agesOfLife->setHScrollValue(5);
    // These are still the labels of age 1 for 01/01/1900, the date held before typing. The age
    // itself does move to 5, since only the date part of the change is held back.
    QCOMPARE(s.Label_anneedefile.caption, QStringLiteral("01/01/1901"));
    QCOMPARE(s.Label_anneedefile_Suite.caption, QStringLiteral("31/12/1901"));
    QCOMPARE(s.DateNaiss, QStringLiteral("01/01/1900"));
    QCOMPARE(s.jourMoisNaiss, QStringLiteral("01/01"));
    QCOMPARE(s.Label_age.caption, QStringLiteral("5"));
    QCOMPARE(s.valeurAge, 5);
}

void TestAges::periodsOfDefaultConsultant()
{
    Harness h;
    Form1State &s = h.start();
    // The window is loaded at the start but not shown: the pointer tests whether it exists,
    // isShown whether it is on the screen.
    QVERIFY(bool(s.windows->Affiche_cycle));
    QVERIFY(!isShown(s.windows->Affiche_cycle));
    // Headings share the list with the year lines, so an index is not an age: index 1 is a
    // heading, index 3 is age 1 and index 61 is age 35.
    QCOMPARE(s.windows->Affiche_cycle->List_periode.size(), 62);
    QCOMPARE(s.windows->Affiche_cycle->List_periode[1], QStringLiteral("SHUKR    01/01/1901   (01)"));
    QCOMPARE(s.windows->Affiche_cycle->List_periode[3], QStringLiteral("001   Bu   01/01/1901   (01)"));
    QCOMPARE(s.windows->Affiche_cycle->List_periode[61], QStringLiteral("035   Gu   01/01/1935   (11)"));
    // The selection is the line of the viewed age, here age 1 at index 3.
    QCOMPARE(s.windows->Affiche_cycle->selectedPeriod, 3);
    // periodes holds the first 36 lines of the window's list, indices 0 to 35, and for this
    // consultant the printed lines are the same.
    for (int i = 0; i < 36; ++i)
        QCOMPARE(s.periodes[i], s.windows->Affiche_cycle->List_periode[i]);
    QCOMPARE(s.agesOfLife->periodLinesForPrint(), s.periodes);
}

void TestAges::periodsMenu()
{
    Harness h;
    Form1State &s = h.start();
    s.agesOfLife->setHScrollValue(10);
    s.agesOfLife->ageBarEnter();
    s.windows->Mnuperiode_Click();
    QVERIFY(s.Mnuperiode.checked);
    QVERIFY(isShown(s.windows->Affiche_cycle));
    // Has to come before the list is indexed: with nothing selected the value is -1, and a failed
    // QVERIFY leaves the test here.
    QVERIFY(s.windows->Affiche_cycle->selectedPeriod > 0);
    QVERIFY(s.windows->Affiche_cycle->List_periode[s.windows->Affiche_cycle->selectedPeriod].startsWith(
        QLatin1String("010   ")));
    QCOMPARE(ages::periodLineDate(s.windows->Affiche_cycle->List_periode[s.windows->Affiche_cycle->selectedPeriod]),
             QStringLiteral("01/01/1910"));
    QVERIFY(s.windows->Affiche_cycle->caption.endsWith(QLatin1String(" 10 ans")));

    // An open window keeps its list when the age moves on.
    s.agesOfLife->setHScrollValue(36);
    s.agesOfLife->ageBarEnter();
    QVERIFY(s.windows->Affiche_cycle->List_periode[s.windows->Affiche_cycle->selectedPeriod].startsWith(
        QLatin1String("010   ")));

    // A second click hides the window but keeps it loaded, unlike the close box further down,
    // which also clears the pointer.
    s.windows->Mnuperiode_Click();
    QVERIFY(!s.Mnuperiode.checked);
    QVERIFY(!isShown(s.windows->Affiche_cycle));
    QVERIFY(bool(s.windows->Affiche_cycle));

    // Shown again for age 36: refilled, nothing selected past the first round.
    s.windows->Mnuperiode_Click();
    // The list ends at age 35, so age 36 has no line to select and the index is -1.
    QCOMPARE(s.windows->Affiche_cycle->selectedPeriod, -1);
    QCOMPARE(s.windows->Affiche_cycle->List_periode.size(), 62);

    // The close box unloads it; the next click loads and fills it again.
    s.windows->unloadAfficheCycle();
    QVERIFY(!bool(s.windows->Affiche_cycle));
    QVERIFY(!s.Mnuperiode.checked);
    s.agesOfLife->setHScrollValue(1);
    s.agesOfLife->ageBarEnter();
    s.windows->Mnuperiode_Click();
    QVERIFY(bool(s.windows->Affiche_cycle) && isShown(s.windows->Affiche_cycle) && s.Mnuperiode.checked);
    QCOMPARE(s.windows->Affiche_cycle->selectedPeriod, 3);
    // The five characters include the space before the 1, so a caption ending in "11 an" would not
    // pass. Age 1 takes the singular.
    QCOMPARE(s.windows->Affiche_cycle->caption.right(5), QStringLiteral(" 1 an"));
}

// The printed periods come from the consultant the chart shows, not from the window's last fill.
void TestAges::periodsForPrintFollowConsultant()
{
    Harness h;
    Form1State &s = h.start();
    // A copy, so that a refill of s.periodes by the print path would show in the last comparison.
    const std::array<QString, 36> before = s.periodes;
    // The consultant is changed directly in the state, with no command run, so the window's list
    // still belongs to the former one.
    s.Label_Nak.caption = QStringLiteral("Ketu");
    s.DateNaiss = QStringLiteral("15/03/1980");
    setBirthFields(s, QStringLiteral("15"), QStringLiteral("03"), QStringLiteral("19"), QStringLiteral("80"));
    s.NombreDivinite = 8;
    const std::array<QString, 36> printed = s.agesOfLife->periodLinesForPrint();
    // Age 1 starts one year after the birth of 15/03/1980. The last printed line, index 35, is
    // only age 18 (1980 + 18 = 1998), because headings take up indices too.
    QCOMPARE(printed[1], QStringLiteral("KETU     15/03/1981   (01)"));
    QCOMPARE(printed[3], QStringLiteral("001   Sa   15/03/1981   (01)"));
    QCOMPARE(printed[35], QStringLiteral("018   Ke   15/03/1998   (06)"));
    QCOMPARE(s.periodes, before); // reading them leaves the window's list alone
}

void TestAges::chooserPicksAnAge()
{
    Harness h;
    Form1State &s = h.start();
    s.agesOfLife->setHScrollValue(4);
    s.agesOfLife->ageBarEnter();
    s.windows->Label_age_Click();
    QVERIFY(bool(s.windows->choix_age) && isShown(s.windows->choix_age));
    QCOMPARE(s.windows->choix_age->Label_choix_age, QStringLiteral("Choisissez un âge"));
    QCOMPARE(s.windows->choix_age->cells[35], QStringLiteral("35"));

    // The expected chart is made by hand from the same committed age 4: the bar goes to 35, then
    // the chain steps run.
    Harness inOrder;
    Form1State &r = inOrder.start();
    r.agesOfLife->setHScrollValue(4);
    r.agesOfLife->ageBarEnter();
    r.agesOfLife->setHScrollValue(35);
    ageChainSteps(r);
    s.windows->chooseAge(35);
    QCOMPARE(chartView(s), chartView(r));
    QCOMPARE(s.HScroll_age.value, 35);
    QCOMPARE(s.valeurAge, 35);
    QCOMPARE(s.Label_age.caption, QStringLiteral("35"));
    QCOMPARE(s.Label_anneedefile.caption, QStringLiteral("01/01/1935"));
    QCOMPARE(s.Label_Lal_Kitab.caption, QStringLiteral("CHANDRA (1 / 1 an)"));
    QCOMPARE(s.NumeroZodiac, natal::boxOfAge(s.num_Zodiac, 35));
    QVERIFY(cyclesValid(s));
    // Choosing a cell unloads the chooser rather than hiding it.
    QVERIFY(!bool(s.windows->choix_age) && !isShown(s.windows->choix_age));
}

void TestAges::chooserPages()
{
    Harness h;
    Form1State &s = h.start();
    s.windows->Label_age_Click();
    // The label spells out the cell under the pointer, with two digits at least and the singular
    // for age 1. Moving over the label itself brings the prompt back.
    s.windows->choix_age->Label2_MouseMove(1);
    QCOMPARE(s.windows->choix_age->Label_choix_age, QStringLiteral("01 an"));
    s.windows->choix_age->Label2_MouseMove(7);
    QCOMPARE(s.windows->choix_age->Label_choix_age, QStringLiteral("07 ans"));
    s.windows->choix_age->Label_choix_age_MouseMove();
    QCOMPARE(s.windows->choix_age->Label_choix_age, QStringLiteral("Choisissez un âge"));

    // Each page holds 100 ages: cell k of the page after p others stands for 100 * p + k, so cell
    // 1 of the second page is 101.
    s.windows->choix_age->PageAgeSuivante();
    s.windows->choix_age->Label2_MouseMove(1);
    QCOMPARE(s.windows->choix_age->Label_choix_age, QStringLiteral("101 ans"));
    s.windows->choix_age->PageAgeSuivante();
    s.windows->choix_age->PageAgeSuivante();
    QCOMPARE(s.windows->choix_age->cells[1], QStringLiteral("301"));
    QCOMPARE(s.windows->choix_age->cells[50], QStringLiteral("350"));
    // The fourth page stops at 350 in cell 50; cell 51 would be 351, so the cells from there on
    // are empty and pointing at one gives the limit instead of an age.
    for (int k = 51; k <= 100; ++k)
        QVERIFY(s.windows->choix_age->cells[k].isEmpty());
    s.windows->choix_age->Label2_MouseMove(51);
    QCOMPARE(s.windows->choix_age->Label_choix_age, QStringLiteral("Choisissez un âge max 350"));

    // The left arrow goes back a page, and from the first page round to the last.
    s.windows->choix_age->previousAgePage();
    QCOMPARE(s.windows->choix_age->cells[1], QStringLiteral("201"));
    QCOMPARE(s.windows->choix_age->cells[100], QStringLiteral("300"));
    // From the third page, one step reaches the last page and the next wraps round to the first.
    s.windows->choix_age->PageAgeSuivante();
    s.windows->choix_age->PageAgeSuivante();
    QCOMPARE(s.windows->choix_age->cells[1], QStringLiteral("01"));
    s.windows->choix_age->previousAgePage();
    QCOMPARE(s.windows->choix_age->cells[50], QStringLiteral("350"));

    // A click on the label while it is open keeps its page; a new opening starts on the first.
    s.windows->Label_age_Click();
    QCOMPARE(s.windows->choix_age->cells[50], QStringLiteral("350"));
    s.windows->unloadChoixAge();
    s.windows->Label_age_Click();
    QCOMPARE(s.windows->choix_age->cells[1], QStringLiteral("01"));
    QCOMPARE(s.windows->choix_age->Label_choix_age, QStringLiteral("Choisissez un âge"));
}

void TestAges::chooserEmptyCellAndSameAge()
{
    Harness h;
    Form1State &s = h.start();
    s.agesOfLife->setHScrollValue(12);
    s.windows->Label_age_Click();
    // Three steps lead to the page of 301 to 350. chooseAge takes a cell number, and cell 80 would
    // mean 380 there, so it is an empty cell.
    for (int i = 0; i < 3; ++i)
        s.windows->choix_age->PageAgeSuivante();
    Harness inOrder;
    Form1State &r = inOrder.start();
    r.agesOfLife->setHScrollValue(12);
    ageChainSteps(r);
    s.windows->chooseAge(80); // no change of age, but the chain runs
    QCOMPARE(chartView(s), chartView(r));
    QCOMPARE(s.HScroll_age.value, 12);
    QCOMPARE(s.Label_anneedefile.caption, QStringLiteral("01/01/1912"));
    // Setting the bar to 12 had made the cycles stale, so valid cycles show that the chain ran
    // although the age did not change.
    QVERIFY(cyclesValid(s));
    QVERIFY(!bool(s.windows->choix_age));

    // The Generate command closes it too.
    s.windows->Label_age_Click();
    s.Command2_Click();
    QVERIFY(!bool(s.windows->choix_age));
}

void TestAges::today_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("startAge");
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("changeRuns");
    // 2025 - 1900 = 125, and the birthday of 1 January has already passed on 15 June.
    QTest::newRow("default consultant") << QStringList{"01", "01", "19", "00"} << 1 << 125 << true;
    QTest::newRow("the age already viewed") << QStringList{"01", "01", "19", "00"} << 125 << 125 << false;
    // No full year has passed, but the bar's lowest age is 1. It is there already, so no change
    // runs.
    QTest::newRow("born today") << QStringList{"15", "06", "20", "25"} << 1 << 1 << false;
    QTest::newRow("born in the future") << QStringList{"01", "01", "20", "30"} << 9 << 1 << true;
    // Born 15/06/1675, the 350th anniversary is the very day of the clock: the last age still
    // accepted.
    QTest::newRow("exactly 350") << QStringList{"15", "06", "16", "75"} << 1 << 350 << true;
}

// The today command views the age whose year contains today, then runs the Generate command.
void TestAges::today()
{
    QFETCH(QStringList, fields);
    QFETCH(int, startAge);
    QFETCH(int, age);
    QFETCH(bool, changeRuns);
    Harness h;
    // The clock is fixed before the start so that the ages in the rows do not depend on the day
    // the test runs.
    h.clock.current = QDateTime(QDate(2025, 6, 15), QTime(9, 0));
    Form1State &s = h.start();
    setBirthFields(s, fields[0], fields[1], fields[2], fields[3]);
    // Called directly because some rows start at age 1, where setting the bar to the value it
    // already has would run nothing and leave the former birth date in use.
    s.agesOfLife->HScroll_age_Change(); // the year of age of the new birth date
    s.agesOfLife->setHScrollValue(startAge);
    s.windows->Label_age_Click();
    // This and the next lines set the opposite of what the command must leave. The "stale" caption
    // is a marker: only the change handling overwrites it, so it tells whether that ran.
    s.printing->Picture2 = true;
    s.Text_definition_palais.visible = true;
    s.Label_age.caption = QStringLiteral("stale");
    const int chartBefore = s.kundaliGeneration;
    s.agesOfLife->Command_DateNow_Click();
    QCOMPARE(s.HScroll_age.value, age);
    QCOMPARE(s.valeurAge, age);
    // the age bar's change handling writes the age's caption; Generate sets the chart picture again
    QCOMPARE(s.Label_age.caption == QString::number(age), changeRuns);
    QVERIFY(s.kundaliGeneration > chartBefore);
    QVERIFY(!s.printing->Picture2);
    QVERIFY(!s.Text_definition_palais.visible);
    QVERIFY(!bool(s.windows->choix_age));
    QVERIFY(cyclesValid(s));
    const QDate today(2025, 6, 15);
    const QDate start = *dates::parse(s.Label_anneedefile.caption);
    const QDate end = *dates::parse(s.Label_anneedefile_Suite.caption);
    // Age 1 starts a year after the birth. For someone born today that is 15/06/2026, after today,
    // so the year cannot contain today and the check is skipped.
    if (age > 1 || start <= today)
        QVERIFY(start <= today && today <= end);
    if (QTest::currentDataTag() == QLatin1String("default consultant"))
        QCOMPARE(s.Label_Lal_Kitab.caption, QStringLiteral("RAHU (3 / 6 ans)"));
}

void TestAges::todayOlderThanTheRange_data()
{
    // The message takes its names from the boxes as typed, whatever a loaded record left in the
    // variables. The space between the two names stays even when there are none.
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("loaded"); // names a record load left in the variables
    QTest::addColumn<QString>("message");
    QTest::newRow("names") << "Jean"
                           << "Dupont"
                           << ""
                           << "Jean Dupont\r\n à plus de 350 ans !";
    QTest::newRow("no names") << ""
                              << ""
                              << ""
                              << " \r\n à plus de 350 ans !";
    QTest::newRow("typed after a record") << "Anne"
                                          << "Bernard"
                                          << "Jean Dupont"
                                          << "Anne Bernard\r\n à plus de 350 ans !";
    QTest::newRow("boxes emptied after a record") << ""
                                                  << ""
                                                  << "Jean Dupont"
                                                  << " \r\n à plus de 350 ans !";
}

// Older than 350 years today: the message for 1.4 seconds, and nothing else changes.
void TestAges::todayOlderThanTheRange()
{
    QFETCH(QString, prenom);
    QFETCH(QString, nom);
    Harness h;
    Form1State &s = h.start();
    QFETCH(QString, loaded);
    // The first word goes to the first name and everything after the first space to the surname.
    s.prenomConsultant = loaded.section(u' ', 0, 0);
    s.nomConsultant = loaded.section(u' ', 1);
    s.Text_prenom.caption = prenom; // the name boxes, as typed
    s.Text_nom.caption = nom;
    // The year of age 350 for this birth runs from 14/06/2024 to 13/06/2025; any later day is past
    // the range.
    setBirthFields(s, QStringLiteral("14"), QStringLiteral("06"), QStringLiteral("16"), QStringLiteral("74"));
    s.agesOfLife->setHScrollValue(3);
    const QString caption = s.Label_Lal_Kitab.caption;
    const QStringList chart = chartView(s);
    s.agesOfLife->Command_DateNow_Click();
    QTEST(s.Label_message.caption, "message");
    QVERIFY(s.frame_messageSauve);
    QCOMPARE(chartView(s), chart);
    QCOMPARE(s.HScroll_age.value, 3);
    QCOMPARE(s.Label_Lal_Kitab.caption, caption);
    // The bar's move to 3 made the cycles stale. That they still are shows that the command
    // stopped before its Generate step.
    QVERIFY(cyclesStale(s));
    // The two advances, 1.3 and then 1.5 seconds in total, bracket the 1.4 seconds of the message.
    h.timers.advance(1.3);
    QVERIFY(s.frame_messageSauve);
    h.timers.advance(0.2);
    QVERIFY(!s.frame_messageSauve);
}

QTEST_MAIN(TestAges)
#include "test_ages.moc"
