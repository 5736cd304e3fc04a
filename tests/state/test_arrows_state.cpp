// Arrows on the chart, the arrow options, documents, external programs and keep-in-front, on the
// window state with scripted services.
#include "support/scripted.h"

#include "app/chartarrows.h"
#include "app/documentcommands.h"
#include "app/flechestate.h"
#include "app/secondarystate.h"
#include "app/themesettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Plays a whole left-button gesture: press, a move to the midpoint, a move to the end point,
// release. It draws an arrow only while the arrow options are visible, so callers that want one
// call MnuFleche_Click() first.
void drag(Form1State &s, QPointF from, QPointF to)
{
    s.arrows->Picture_KUNDALI_MouseDown(Qt::LeftButton, from.x(), from.y());
    s.arrows->Picture_KUNDALI_MouseMove(Qt::LeftButton, (from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
    s.arrows->Picture_KUNDALI_MouseMove(Qt::LeftButton, to.x(), to.y());
    s.arrows->Picture_KUNDALI_MouseUp(Qt::LeftButton, to.x(), to.y());
}

// Compared with the caption character for character, including the \r\n break and the accents, so
// a change of wording in the application has to be repeated here.
const QString kHelpMissing = QStringLiteral("Le fichier d'aide de M.I.R.V.A.N.E est inexistant !\r\n"
                                            "Fichier déplacé ou effacé !");
const QString kCelebritiesMissing = QStringLiteral("Le fichier est inexistant.\r\nFichier déplacé ou effacé !");
const QString kProgramMissing = QStringLiteral("Vous n'avez plus\r\nce fichier !");

} // namespace

// QtTest runs each private slot as a test of its own, and a slot ending in _data supplies the rows
// for the slot of the same name. Every test builds its own Harness, so no arrows, settings or
// timers pass from one to the next. Because Q_OBJECT stands in a .cpp file, the .moc include at
// the end is needed.
class TestArrowsState : public QObject
{
    Q_OBJECT
private slots:
    void dragDrawsAnArrowWithTheSettingsOfTheDrag()
    {
        Harness h;
        Form1State &s = h.start();
        // Must come before any use of Fleche(): the pointer is null until the options have been
        // opened.
        s.arrows->MnuFleche_Click();
        QVERIFY(s.arrows->arrowOptionsVisible());
        QVERIFY(s.MnuFleche.checked);
        s.arrows->Fleche()->Label_couleur_Click(9);
        // The rows of the width list are 215 high, so 900 falls in row 4 (860 to 1074), and row n
        // gives width 2n + 1.
        s.arrows->Fleche()->Picture1_MouseDown(Qt::LeftButton, 900); // width 9
        s.arrows->Fleche()->Option_Fleche_Click(1);

        // The gesture is spelled out here instead of calling drag(), so that the state between
        // press and release can be checked.
        s.arrows->Picture_KUNDALI_MouseDown(Qt::LeftButton, 1000, 1000);
        // flecheFixee() is false from the press on and becomes true at the release.
        QCOMPARE(s.arrows->flecheFixee(), false);
        s.arrows->Picture_KUNDALI_MouseMove(Qt::LeftButton, 2000, 1000.6);
        QVERIFY(s.arrows->rubberBand().shown);
        // The rubber band follows the pointer exactly and keeps the fraction 1000.6, while the
        // extent below is rounded.
        QCOMPARE(s.arrows->rubberBand().line, QLineF(1000, 1000, 2000, 1000.6));
        QCOMPARE(s.arrows->rubberBand().width, 9);
        QCOMPARE(s.arrows->rubberBand().colour, QColor(0, 0, 255));
        QCOMPARE(s.arrows->flecheDX(), 1000.0);
        // The raw difference is 0.6, which int() alone would cut to 0; getting 1 shows that the
        // extent was rounded before it was stored.
        QCOMPARE(int(s.arrows->flecheDY()), 1); // a whole number of twips
        // Moves feed the rubber band alone; the arrow joins the list at the release.
        QVERIFY(s.arrows->arrowsOnChart().empty());

        s.arrows->Picture_KUNDALI_MouseUp(Qt::LeftButton, 2000, 1000.6);
        QVERIFY(s.arrows->flecheFixee());
        QVERIFY(s.flecheDessinee);
        QVERIFY(!s.arrows->rubberBand().shown);
        QCOMPARE(int(s.arrows->arrowsOnChart().size()), 1);
        const arrows::Arrow a = s.arrows->arrowsOnChart().front();
        QCOMPARE(a.start, QPointF(1000, 1000));
        QCOMPARE(a.dx, 1000.0);
        // The finished arrow takes the rounded extent, so it ends at y 1001 and not at 1000.6.
        QCOMPARE(a.dy, 1.0);
        QCOMPARE(a.style, 1);
        QCOMPARE(a.width, 9);
        QCOMPARE(a.colour, QColor(0, 0, 255));

        // later settings leave the drawn arrow as it was
        s.arrows->Fleche()->Label_couleur_Click(12);
        // Position 0 is in row 0, which gives width 1.
        s.arrows->Fleche()->Picture1_MouseDown(Qt::LeftButton, 0);
        // An upward drag: the extent is end minus start, 2000 - 3000 = -1000, and keeps its sign.
        drag(s, QPointF(3000, 3000), QPointF(3000, 2000));
        QCOMPARE(int(s.arrows->arrowsOnChart().size()), 2);
        // Each arrow carries its own width and colour from the time it was drawn; reading the
        // current options when painting would change the first arrow too.
        QCOMPARE(s.arrows->arrowsOnChart()[0].width, 9);
        QCOMPARE(s.arrows->arrowsOnChart()[0].colour, QColor(0, 0, 255));
        QCOMPARE(s.arrows->arrowsOnChart()[1].width, 1);
        QCOMPARE(s.arrows->arrowsOnChart()[1].colour, QColor(255, 0, 0));
        QCOMPARE(s.arrows->arrowsOnChart()[1].dy, -1000.0);

        // moves after the release, without a new press, change nothing
        s.arrows->Picture_KUNDALI_MouseMove(Qt::NoButton, 100, 100);
        QVERIFY(!s.arrows->rubberBand().shown);
        QCOMPARE(int(s.arrows->arrowsOnChart().size()), 2);
    }

    void farDragKeepsTheVerticalExtentInRange()
    {
        Harness h;
        Form1State &s = h.start();
        s.arrows->MnuFleche_Click();
        s.arrows->Picture_KUNDALI_MouseDown(Qt::LeftButton, 1000, 1000);
        // The difference is 89000, beyond a signed 16-bit number, and is held at the upper limit
        // 32767 instead of wrapping round.
        s.arrows->Picture_KUNDALI_MouseMove(Qt::LeftButton, 1000, 90000);
        QCOMPARE(int(s.arrows->flecheDY()), 32767);
        // The other direction gives -91000, held at the lower limit -32768. The start is still the
        // press at 1000, as no release came between.
        s.arrows->Picture_KUNDALI_MouseMove(Qt::LeftButton, 1000, -90000);
        QCOMPARE(int(s.arrows->flecheDY()), -32768);
    }

    void nothingIsDrawnWhileTheOptionsAreHidden()
    {
        Harness h;
        Form1State &s = h.start();
        drag(s, QPointF(1000, 1000), QPointF(2000, 2000));
        QVERIFY(!s.arrows->rubberBand().shown);
        QVERIFY(s.arrows->arrowsOnChart().empty());
        // The flag therefore tells that a button was released, not that an arrow exists;
        // arrowsOnChart() is the place to look for arrows.
        QVERIFY(s.flecheDessinee); // set by every release
        // A drag does not create the options by itself.
        QVERIFY(!bool(s.arrows->Fleche()));
    }

    void settingTheChartPictureAgainErasesTheArrows()
    {
        Harness h;
        Form1State &s = h.start();
        s.arrows->MnuFleche_Click();
        drag(s, QPointF(1000, 1000), QPointF(2000, 1000));
        QCOMPARE(int(s.arrows->arrowsOnChart().size()), 1);
        // Sets the chart picture again, and the arrows drawn on the old picture go with it. The
        // options stay open, which is why the next drag can draw.
        s.Command2_Click();
        QVERIFY(s.arrows->arrowsOnChart().empty());
        drag(s, QPointF(500, 500), QPointF(600, 600));
        QCOMPARE(int(s.arrows->arrowsOnChart().size()), 1);
        // The start point proves that the one arrow is the new one and not a leftover of the first
        // drag.
        QCOMPARE(s.arrows->arrowsOnChart().front().start, QPointF(500, 500));
        // Picks a theme that differs from the current one, 3 when it is 2 and otherwise 2, so that
        // the call is a real change of theme.
        s.themes->themeMenu(s.numTheme == 2 ? 3 : 2);
        QVERIFY(s.arrows->arrowsOnChart().empty());
    }

    void effaceFleche()
    {
        Harness h;
        Form1State &s = h.start();
        s.arrows->MnuFleche_Click();
        // no arrow drawn: nothing at all happens
        const int generation = s.kundaliGeneration;
        s.arrows->efface_fleche();
        QCOMPARE(s.kundaliGeneration, generation);
        QVERIFY(s.arrows->arrowOptionsVisible());
        QVERIFY(s.MnuFleche.checked);

        s.arrows->Fleche()->Label_couleur_Click(2);
        // 700 lies in row 3 (645 to 859), which gives width 7.
        s.arrows->Fleche()->Picture1_MouseDown(Qt::LeftButton, 700);
        s.arrows->Fleche()->Option_Fleche_Click(3);
        drag(s, QPointF(1000, 1000), QPointF(2000, 1000));
        s.arrows->efface_fleche();
        QVERIFY(s.kundaliGeneration > generation);
        QVERIFY(s.arrows->arrowsOnChart().empty());
        // The options are hidden but not destroyed, and that is what keeps the settings. Closing
        // them through the menu deletes the object instead.
        QVERIFY(bool(s.arrows->Fleche()));
        QVERIFY(!isShown(s.arrows->Fleche()));
        QVERIFY(!s.MnuFleche.checked);
        QVERIFY(!s.flecheDessinee);

        // shown again through the menu: the settings chosen before are kept
        s.arrows->MnuFleche_Click();
        QVERIFY(s.arrows->arrowOptionsVisible());
        // The colour is kept as decimal text with red in the lowest byte and blue in the highest:
        // 32768 is 128 * 256, a half-strength green.
        QCOMPARE(s.arrows->Fleche()->couleurFleche, QStringLiteral("32768"));
        QCOMPARE(s.arrows->Fleche()->epaisseurFleche, 7);
        QCOMPARE(s.arrows->Fleche()->styleFleche, 3);
        // The band marks the chosen row: 3 * 215 = 645.
        QCOMPARE(s.arrows->Fleche()->widthBandTop, 645);
    }

    void widthRows_data()
    {
        // Each row is a click at height y in the width list. The position is rounded to a whole
        // number first, then divided by the row height 215; the five rows give widths 1, 3, 5, 7
        // and 9.
        QTest::addColumn<int>("button");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("width"); // 0: unchanged
        QTest::newRow("top of row 0") << int(Qt::LeftButton) << 0.0 << 1;
        QTest::newRow("bottom of row 0") << int(Qt::LeftButton) << 214.0 << 1;
        // 214.6 becomes 215, the first position of row 1; cutting off the fraction would leave it
        // in row 0.
        QTest::newRow("214.6 rounds into row 1") << int(Qt::LeftButton) << 214.6 << 3;
        QTest::newRow("row 1") << int(Qt::LeftButton) << 215.0 << 3;
        QTest::newRow("end of row 1") << int(Qt::LeftButton) << 429.0 << 3;
        QTest::newRow("row 2") << int(Qt::LeftButton) << 430.0 << 5;
        QTest::newRow("row 3") << int(Qt::LeftButton) << 859.0 << 7;
        QTest::newRow("row 4") << int(Qt::LeftButton) << 860.0 << 9;
        QTest::newRow("end of row 4") << int(Qt::LeftButton) << 1074.0 << 9;
        // The five rows end at 5 * 215 = 1075, so the first position past them is ignored.
        QTest::newRow("below the rows") << int(Qt::LeftButton) << 1075.0 << 0;
        QTest::newRow("right button") << int(Qt::RightButton) << 100.0 << 0;
    }
    void widthRows()
    {
        QFETCH(int, button);
        QFETCH(double, y);
        QFETCH(int, width);
        Harness h;
        Form1State &s = h.start();
        s.arrows->MnuFleche_Click();
        // Starts from a width other than the opening one, 3, so that an ignored click can be told
        // from a reset to the opening settings.
        s.arrows->Fleche()->Picture1_MouseDown(Qt::LeftButton, 900); // width 9 first, band on row 4
        s.arrows->Fleche()->Picture1_MouseDown(Qt::MouseButton(button), y);
        if (width == 0) {
            QCOMPARE(s.arrows->Fleche()->epaisseurFleche, 9);
            QCOMPARE(s.arrows->Fleche()->widthBandTop, 860);
        } else {
            QCOMPARE(s.arrows->Fleche()->epaisseurFleche, width);
            // Turns width = 2 * row + 1 round: width 7 gives row 3, with the band from 645 to 860.
            const int row = (width - 1) / 2;
            QCOMPARE(s.arrows->Fleche()->widthBandTop, 215 * row);
            QCOMPARE(s.arrows->Fleche()->widthBandBottom, 215 * row + 215);
        }
    }

    void paletteSquares()
    {
        Harness h;
        Form1State &s = h.start();
        s.arrows->MnuFleche_Click();
        s.arrows->Fleche()->Label_couleur_Click(9);
        // 16711680 is 255 * 65536, so the highest byte alone is set: full blue, the QColor(0, 0,
        // 255) that a drawn arrow gets.
        QCOMPARE(s.arrows->Fleche()->couleurFleche, QStringLiteral("16711680"));
        QCOMPARE(QPoint(s.arrows->Fleche()->Shape_selection.left, s.arrows->Fleche()->Shape_selection.top),
                 QPoint(360, 480));
        // every place of the grid is used once
        QSet<QPair<int, int>> places;
        for (int i = 0; i < 16; ++i) {
            const QPoint p = FlecheState::colourSquareAt(i);
            places.insert({p.x(), p.y()});
        }
        QCOMPARE(places.size(), 16);
        // The squares do not follow the colour numbers row by row: 12 and 15 both stand in the
        // left column, 14 at the right end of the row that 12 begins. The place has to come from
        // colourSquareAt(), not from arithmetic on the number.
        QCOMPARE(FlecheState::colourSquareAt(12), QPoint(0, 1200));
        QCOMPARE(FlecheState::colourSquareAt(14), QPoint(1080, 1200));
        QCOMPARE(FlecheState::colourSquareAt(15), QPoint(0, 480));
        QCOMPARE(FlecheState::colourSquareAt(8), QPoint(720, 840));
    }

    void closingLosesTheSettings()
    {
        Harness h;
        Form1State &s = h.start();
        s.arrows->MnuFleche_Click();
        s.arrows->Fleche()->Label_couleur_Click(9);
        s.arrows->Fleche()->Picture1_MouseDown(Qt::LeftButton, 900);
        s.arrows->Fleche()->Option_Fleche_Click(1);
        drag(s, QPointF(1000, 1000), QPointF(2000, 1000));
        const int generation = s.kundaliGeneration;
        // The menu entry has three effects: it creates the options when there are none, shows them
        // when hidden, and closes them when visible.
        s.arrows->MnuFleche_Click(); // visible: closes it, which erases the arrows
        QVERIFY(!bool(s.arrows->Fleche()));
        QVERIFY(!s.MnuFleche.checked);
        QVERIFY(s.kundaliGeneration > generation);
        QVERIFY(s.arrows->arrowsOnChart().empty());

        s.arrows->MnuFleche_Click();
        QVERIFY(s.arrows->arrowOptionsVisible());
        // A newly created object has the opening settings: 255 is full red, the colour of square
        // 12 at (0, 1200), with width 3 and style 2.
        QCOMPARE(s.arrows->Fleche()->couleurFleche, QStringLiteral("255"));
        QCOMPARE(s.arrows->Fleche()->epaisseurFleche, 3);
        QCOMPARE(s.arrows->Fleche()->styleFleche, 2);
        QCOMPARE(QPoint(s.arrows->Fleche()->Shape_selection.left, s.arrows->Fleche()->Shape_selection.top),
                 QPoint(0, 1200));
        QCOMPARE(s.arrows->Fleche()->widthBandTop, 215);
        // The opening band runs from 215 to 440, whereas a click on row 1 sets its lower edge to
        // 430.
        QCOMPARE(s.arrows->Fleche()->widthBandBottom, 440);
        // the close box does the same
        s.arrows->Fleche_Unload();
        QVERIFY(!bool(s.arrows->Fleche()));
        QVERIFY(!s.MnuFleche.checked);
    }

    void eraseButton()
    {
        Harness h;
        Form1State &s = h.start();
        s.arrows->MnuFleche_Click();
        const int generation = s.kundaliGeneration;
        s.arrows->Fleche_Command1_Click();
        QCOMPARE(s.kundaliGeneration, generation); // nothing drawn: the chart stays as it is
        drag(s, QPointF(1000, 1000), QPointF(2000, 1000));
        // Erases the arrows like efface_fleche(), but leaves the options open and the menu entry
        // checked.
        s.arrows->Fleche_Command1_Click();
        QVERIFY(s.kundaliGeneration > generation);
        QVERIFY(s.arrows->arrowsOnChart().empty());
        QVERIFY(!s.flecheDessinee);
        QVERIFY(s.arrows->arrowOptionsVisible());
        QVERIFY(s.MnuFleche.checked);
    }

    void missingDocuments()
    {
        Harness h;
        Form1State &s = h.start();
        s.documents->MnuAide_Click();
        QCOMPARE(s.Label_message.caption, kHelpMissing);
        QVERIFY(s.frame_messageSauve);
        // The scripted clock is moved to just before and just after the end of the message: still
        // there at 4.4, gone at 4.6. The celebrities' message below is shorter and ends between
        // 3.9 and 4.1.
        h.timers.advance(4.4);
        QVERIFY(s.frame_messageSauve);
        h.timers.advance(0.2);
        QVERIFY(!s.frame_messageSauve);

        s.documents->Mnucelebrites_Click();
        QCOMPARE(s.Label_message.caption, kCelebritiesMissing);
        h.timers.advance(3.9);
        QVERIFY(s.frame_messageSauve);
        h.timers.advance(0.2);
        QVERIFY(!s.frame_messageSauve);

        QVERIFY(h.launcher.openedFiles.isEmpty());
        // Looking for a document must not create the folder it is looked for in.
        QVERIFY(!QFileInfo::exists(h.res(QStringLiteral("DOCS"))));
    }

    void documentsPresent()
    {
        Harness h;
        Form1State &s = h.start();
        // mkpath makes folders here, although the names end in .pdf.
        QVERIFY(QDir().mkpath(h.res(QStringLiteral("DOCS/AIDE MIRVANE.pdf"))));
        QVERIFY(QDir().mkpath(h.res(QStringLiteral("DOCS/CELEBRITES.pdf"))));
        // a folder counts as the help document, not as the celebrities' document
        s.documents->MnuAide_Click();
        QCOMPARE(h.launcher.openedFiles, QStringList{h.res(QStringLiteral("DOCS/AIDE MIRVANE.pdf"))});
        QVERIFY(!s.frame_messageSauve);
        s.documents->Mnucelebrites_Click();
        // Still the one entry from the help document, so the second click started nothing.
        QCOMPARE(h.launcher.openedFiles.size(), 1);
        QCOMPARE(s.Label_message.caption, kCelebritiesMissing);
        QVERIFY(s.frame_messageSauve);
        // Runs the message out, so that the last check of this test can tell whether a new one
        // appeared.
        h.timers.advance(5);

        // The folder has to go first, since a file of the same name cannot be created beside it.
        QVERIFY(QDir(h.res(QStringLiteral("DOCS"))).rmdir(QStringLiteral("CELEBRITES.pdf")));
        QFile f(h.res(QStringLiteral("DOCS/CELEBRITES.pdf")));
        // An empty file is enough: it is the presence of a regular file that counts, not its
        // content.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        s.documents->Mnucelebrites_Click();
        QCOMPARE(h.launcher.openedFiles.last(), h.res(QStringLiteral("DOCS/CELEBRITES.pdf")));
        QVERIFY(!s.frame_messageSauve);
    }

    // With the per-user folder in use, the documents beside the program are found first; the
    // per-user ones when the program folder has none.
    void documentsBesideTheProgram_data()
    {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("perUser");
        QTest::newRow("beside the program") << true << false;
        QTest::newRow("per-user folder") << false << true;
        QTest::newRow("both") << true << true;
    }
    void documentsBesideTheProgram()
    {
        QFETCH(bool, beside);
        QFETCH(bool, perUser);
        Harness h;
        QTemporaryDir program;
        // Set through h.state before start(), so the window starts with the program folder already
        // known.
        h.state->installFolder = program.path();
        Form1State &s = h.start();
        const QString besideDocs = program.path() + QStringLiteral("/RESSOURCES/DOCS/");
        const QString userDocs = h.res(QStringLiteral("DOCS/"));
        for (const QString &docs : {besideDocs, userDocs}) {
            // Skips the folder whose flag is false: besideDocs depends on beside, userDocs on
            // perUser.
            if (docs == besideDocs ? !beside : !perUser)
                continue;
            QVERIFY(QDir().mkpath(docs));
            for (const char *name : {"AIDE MIRVANE.pdf", "CELEBRITES.pdf"})
                QVERIFY(writeBytes(docs + QLatin1String(name), "%PDF-1.4\n"));
        }
        // With both folders filled, the one beside the program is expected, which is what gives
        // the row "both" its purpose.
        const QString docs = beside ? besideDocs : userDocs;
        s.documents->MnuAide_Click();
        s.documents->Mnucelebrites_Click();
        QCOMPARE(h.launcher.openedFiles,
                 QStringList({docs + QStringLiteral("AIDE MIRVANE.pdf"), docs + QStringLiteral("CELEBRITES.pdf")}));
        QVERIFY(!s.frame_messageSauve);
    }

    void externalPrograms_data()
    {
        QTest::addColumn<bool>("calculator");
        QTest::addColumn<QString>("editorFound");
        QTest::addColumn<QString>("calculatorFound");
        QTest::addColumn<QString>("started"); // empty: the message
        const QString gedit = QStringLiteral("/usr/bin/gedit"), xcalc = QStringLiteral("/usr/bin/xcalc");
        QTest::newRow("editor, none") << false << QString() << QString() << QString();
        // A calculator that was found must not be started in place of the missing editor.
        QTest::newRow("editor, only a calculator") << false << QString() << xcalc << QString();
        QTest::newRow("editor") << false << gedit << xcalc << gedit;
        QTest::newRow("calculator, none") << true << gedit << QString() << QString();
        QTest::newRow("calculator") << true << gedit << xcalc << xcalc;
    }
    void externalPrograms()
    {
        QFETCH(bool, calculator);
        QFETCH(QString, editorFound);
        QFETCH(QString, calculatorFound);
        QFETCH(QString, started);
        Harness h;
        Form1State &s = h.start();
        // Set after start() and still effective, so the programs are looked up when the menu entry
        // is clicked.
        h.launcher.textEditor = editorFound;
        h.launcher.calculator = calculatorFound;
        if (calculator)
            s.documents->MnuCalculatrice_Click();
        else
            s.documents->MnuBlocNotes_Click();
        if (started.isEmpty()) {
            QVERIFY(h.launcher.started.isEmpty());
            QCOMPARE(s.Label_message.caption, kProgramMissing);
            // This message ends between 1.9 and 2.1, sooner than those for missing documents.
            h.timers.advance(1.9);
            QVERIFY(s.frame_messageSauve);
            h.timers.advance(0.2);
            QVERIFY(!s.frame_messageSauve);
        } else {
            // The launcher records the program, a space and the arguments, so a start without
            // arguments leaves a trailing space: "/usr/bin/xcalc ".
            QCOMPARE(h.launcher.started, QStringList{started + QLatin1Char(' ')}); // no arguments
            QVERIFY(!s.frame_messageSauve);
        }
    }

    void keepInFront()
    {
        Harness h;
        Form1State &s = h.start();
        QVERIFY(!s.MnuDevant.checked);
        // Each click turns the check mark over, starting from unchecked; two clicks bring back the
        // first state.
        s.MnuDevant_Click();
        QVERIFY(s.MnuDevant.checked);
        s.MnuDevant_Click();
        QVERIFY(!s.MnuDevant.checked);
    }
};

QTEST_MAIN(TestArrowsState) // the window state reads system colours
#include "test_arrows_state.moc"
