// Printing through the real widgets, offscreen: the preview beside the chart with the options
// window, a box click redrawing the preview, the lord-of-the-day window, and the printer dialog.
#include "support/lookat.h"
#include "support/chart_support.h"
#include "support/widgets.h"

#include "app/agesoflife.h"
#include "app/printcommands.h"
#include "platform/qtprinter.h"
#include "pictures/geometry.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// Sets the clock before start(), so that whatever start() reads from it is already 5 March 2025 at
// 10:00, then fills in the names, the note and the birth date and generates the chart. The birth
// is 15/03/1985 and the viewed age 1, which the dates expected below rest on: 1985 + 1 gives the
// birthday 15/03/1986. The reference returned is to state reached through h, so h must be declared
// before any MainWindow built on it and is then destroyed after it.
Form1State &consultant(Harness &h)
{
    h.clock.current = QDateTime(QDate(2025, 3, 5), QTime(10, 0));
    Form1State &s = h.start();
    s.Text_prenom.caption = QStringLiteral("Marie");
    s.Text_nom.caption = QStringLiteral("Dupont");
    s.Text_Note.caption = QStringLiteral("Première consultation.\r\nRevoir en juin.");
    chartcase::setBirth(s, QStringLiteral("15/03/1985"), 1);
    s.Command2_Click();
    return s;
}

// Takes the first top-level widget with this object name, hidden ones included, and nullptr when
// there is none. A non-null result therefore does not mean that the window is on screen; callers
// test isVisible() as well.
QWidget *topLevel(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

// Gives a copy of the picture the label holds at this moment, so an image kept from before a click
// can be compared with one taken after it. A label without a picture gives a null image.
QImage shownImage(const QLabel *preview)
{
    return preview->pixmap().toImage();
}

// The whole screen as the practitioner sees it: the main window with its tool windows over it.
QImage screen(MainWindow &w, std::initializer_list<QWidget *> tools)
{
    // Grabbing the main window renders that widget and its children but not the separate windows
    // above it, so the tool windows are painted on afterwards, shifted by the distance between the
    // two frames. A null or hidden tool is left out.
    QImage img = w.grab().toImage();
    QPainter p(&img);
    for (QWidget *t : tools)
        if (t && t->isVisible())
            p.drawPixmap(t->frameGeometry().topLeft() - w.frameGeometry().topLeft(), t->grab());
    return img;
}

// The file the printer dialog offers for the document; confirmed, the dialog prints into it, or
// into typed when given, the file name typed over it.
enum class Confirm { No, Yes };
// Answers the modal dialog from inside its own event loop and returns the file name it offered
// before anything was typed. The result is empty when the dialog has no such field, and in that
// case the dialog is cancelled even with Confirm::Yes.
QString offeredFile(PrintDialogPrinter &printer, const QString &name, Confirm confirm = Confirm::No,
                    const QString &typed = {})
{
    QString text;
    // The timer has to be set before showPrinter(), which does not return until the dialog is
    // closed. At 0 ms it fires once the dialog's event loop runs, and by then the dialog is the
    // active modal widget. Capturing text by reference is sound because this function is still
    // waiting in showPrinter() at that time.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The field belongs to Qt's own print dialog and is reached by its object name, so the
        // helper depends on a dialog made of Qt widgets.
        auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        if (file)
            text = file->text();
        if (file && confirm == Confirm::Yes) {
            if (!typed.isEmpty())
                file->setText(typed);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    printer.showPrinter(name);
    return text;
}

} // namespace

// Tests that need the window build their own Harness and MainWindow, in that order, so settings
// changed in one test do not reach the next. Those about the printer dialog work on a
// PrintDialogPrinter alone, with its output format set to PDF.
class TestPrintWindows : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before the first test, so the substitutions are in place before any window
    // is built or any text drawn.
    void initTestCase() { geometry::installFontSubstitutions(); }

    // Follows one session from opening to closing: the menu action shows the preview and the
    // options window, a box and then the scroll bar change what is printed, and closing the
    // options window takes the preview away and unchecks the action.
    void previewAndOptions()
    {
        Harness h;
        MainWindow w(consultant(h));
        QVERIFY(shown(w));
        auto *preview = w.findChild<QLabel *>(QStringLiteral("Picture2"));
        QVERIFY(preview && !preview->isVisible());

        w.action(QStringLiteral("MnuApercu_Impression"))->trigger();
        QVERIFY(preview->isVisible());
        // Just the corner is taken from this rectangle. The height follows from the paper instead:
        // 3.5 inches wide in A4 proportions is 3.5 × 297 / 210 = 4.95 inches high, and at 1440
        // units to the inch that makes 7128 rather than 7180.
        QCOMPARE(preview->geometry().topLeft(), geometry::rect(6960, 0, 5100, 7180).topLeft());
        QCOMPARE(preview->width(), geometry::px(5100));
        QCOMPARE(preview->height(), geometry::px(7128)); // 4.95 inches, A4
        QVERIFY(w.action(QStringLiteral("MnuApercu_Impression"))->isChecked());
        QWidget *options = topLevel("Option_impression");
        QVERIFY(options && options->isVisible());
        QVERIFY(options->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(options->windowFlags() & Qt::Tool);
        QCOMPARE(options->windowTitle(), QStringLiteral("Option Impression"));
        QCOMPARE(options->size(), QSize(geometry::px(3300), geometry::px(2895)));

        // Pairs an object name with the geometry expected for it. The rectangles are relative to
        // the control's parent, as QWidget::geometry() is.
        struct Place
        {
            const char *name;
            QRect r;
        };
        const Place places[] = {
            {"Label_option_impression", geometry::rect(0, 0, 3375, 495)},
            {"Label_age_0", geometry::rect(240, 540, 855, 255)},
            {"Label_age_2", geometry::rect(1540, 540, 380, 255)},
            {"Label_age_1", geometry::rect(2280, 540, 975, 255)},
            {"Label_afficheAnnee_0", geometry::rect(120, 840, 975, 255)},
            {"Btn_remise1", geometry::rect(240, 1200, 200, 280)},
            {"HScroll_annee", geometry::rect(480, 1200, 2520, 280)},
            {"Check_Mahadasha", geometry::rect(0, 1680, 960, 300)},
            {"Check_noteImprime", geometry::rect(1080, 2040, 735, 300)},
            {"Check_palaisDestin", geometry::rect(2040, 2040, 1260, 300)},
            {"Image_Impression", geometry::rect(1320, 2400, 480, 480)},
        };
        // The search is for plain QWidget because the table mixes labels, buttons, a scroll bar
        // and check boxes. The name serves as the failure message when a control is not found.
        for (const Place &p : places) {
            auto *c = options->findChild<QWidget *>(QLatin1String(p.name));
            QVERIFY2(c, p.name);
            QCOMPARE(c->geometry(), p.r);
        }
        for (const char *name : {"Check_Mahadasha", "Check_PhotoImprime", "Check_periode", "Check_SeigneurMois",
                                 "Check_noteImprime", "Check_palaisDestin"})
            QVERIFY(options->findChild<QCheckBox *>(QLatin1String(name))->isChecked());
        QCOMPARE(options->findChild<QLabel *>(QStringLiteral("Label_age_0"))->text(), QStringLiteral("01 an"));
        QCOMPARE(options->findChild<QLabel *>(QStringLiteral("Label_afficheAnnee_1"))->text(),
                 QStringLiteral("15/03/2006"));
        QCOMPARE(options->palette().color(QPalette::Window), QColor(0xB4, 0xCE, 0xFC));

        // The reference for the click below. It must not be null, otherwise the later "differs
        // from before" would pass without the preview ever having been drawn.
        const QImage before = shownImage(preview);
        QVERIFY(!before.isNull());
        keepToLookAt(screen(w, {options}), QStringLiteral("print_preview_options.png"));
        keepToLookAt(options->grab(), QStringLiteral("print_options_window.png"));
        auto *note = options->findChild<QCheckBox *>(QStringLiteral("Check_noteImprime"));
        // The click lands 8 pixels from the left edge, on the indicator. A check box reacts to its
        // indicator and caption and not to the whole of its rectangle, so a click in the middle of
        // a wide box could miss. The box, the flag in the state and the picture are then checked
        // in turn, since a click has to reach all three.
        QTest::mouseClick(note, Qt::LeftButton, {}, QPoint(8, note->height() / 2));
        QVERIFY(!note->isChecked());
        QVERIFY(!h.state->imprimeNote);
        QVERIFY(shownImage(preview) != before);

        // the scroll bar takes the focus: "Période" is cleared and the periods leave the preview
        auto *periode = options->findChild<QCheckBox *>(QStringLiteral("Check_periode"));
        // Taken anew after the note was switched off, so the next difference can come from the
        // periods alone and not from the earlier click.
        const QImage withPeriods = shownImage(preview);
        // The event is handed straight to the scroll bar, which makes the reaction immediate and
        // independent of which window is active. Focus through real activation is the subject of
        // optionsFocusOnOpening.
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(options->findChild<QScrollBar *>(QStringLiteral("HScroll_annee")), &focus);
        QVERIFY(!periode->isChecked());
        QVERIFY(shownImage(preview) != withPeriods);
        options->findChild<QScrollBar *>(QStringLiteral("HScroll_annee"))->setValue(30);
        QCOMPARE(options->findChild<QLabel *>(QStringLiteral("Label_age_1"))->text(), QStringLiteral("35 ans"));
        auto *viewed = options->findChild<QLabel *>(QStringLiteral("Label_age_2"));
        QCOMPARE(viewed->palette().color(QPalette::WindowText), QColor(Qt::red));

        // the close box closes the preview
        options->close();
        QVERIFY(!preview->isVisible());
        QVERIFY(!w.action(QStringLiteral("MnuApercu_Impression"))->isChecked());
        // Closing may either destroy the window or hide it, and both are accepted here.
        QVERIFY(!topLevel("Option_impression") || !topLevel("Option_impression")->isVisible());
    }

    // The window's opening and its activation give the focus to its first control without
    // clearing "Période"; a click on the scroll bar or a Tab onto the reset button does.
    void optionsFocusOnOpening()
    {
        // The first half shows that activation by itself changes nothing, and the second that a
        // mouse click and a Tab do. The state, the six boxes and the preview image are all
        // compared, so a box cleared and a preview redrawn would both be noticed.
        Harness h;
        MainWindow w(consultant(h));
        QVERIFY(shown(w));
        auto *preview = w.findChild<QLabel *>(QStringLiteral("Picture2"));
        w.action(QStringLiteral("MnuApercu_Impression"))->trigger();
        QWidget *options = topLevel("Option_impression");
        QVERIFY(options && options->isVisible());
        const QImage withPeriods = shownImage(preview);
        // activated as the window manager does it on showing and on a click of the title bar
        // (activateWindow leaves a tool window alone while its owner is active)
        for (int round = 0; round < 2; ++round) {
            options->activateWindow();
            options->windowHandle()->requestActivate();
            // Activation arrives asynchronously, hence the retrying comparison. The focus widget
            // is checked next, because if no control had received the focus, the boxes staying
            // checked would prove nothing.
            QTRY_COMPARE(QGuiApplication::focusWindow(), options->windowHandle());
            QVERIFY(options->focusWidget());
            // Activating the main window again takes the focus off the options window, so that the
            // second round is a real activation and not a request to a window already active.
            w.windowHandle()->requestActivate();
            QTRY_COMPARE(QGuiApplication::focusWindow(), w.windowHandle());
        }
        for (const char *name : {"Check_Mahadasha", "Check_PhotoImprime", "Check_periode", "Check_SeigneurMois",
                                 "Check_noteImprime", "Check_palaisDestin"})
            QVERIFY2(options->findChild<QCheckBox *>(QLatin1String(name))->isChecked(), name);
        QVERIFY(h.state->imprimePeriode);
        QCOMPARE(shownImage(preview), withPeriods);

        auto *periode = options->findChild<QCheckBox *>(QStringLiteral("Check_periode"));
        auto *scroll = options->findChild<QScrollBar *>(QStringLiteral("HScroll_annee"));
        auto *remise = options->findChild<QToolButton *>(QStringLiteral("Btn_remise1"));
        options->windowHandle()->requestActivate();
        QTRY_COMPARE(QGuiApplication::focusWindow(), options->windowHandle());
        QVERIFY(periode->isChecked());
        // Puts the focus elsewhere first. If the scroll bar already had it, clicking there would
        // cause no focus-in, and "Période" would stay checked.
        periode->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(scroll, Qt::LeftButton, {}, QPoint(scroll->width() / 2, scroll->height() / 2));
        QVERIFY(scroll->hasFocus());
        QVERIFY(!periode->isChecked());
        QVERIFY(shownImage(preview) != withPeriods);

        // Ticks the box again, so that the Tab below has something to clear.
        QTest::mouseClick(periode, Qt::LeftButton, {}, QPoint(8, periode->height() / 2));
        QVERIFY(periode->isChecked());
        remise->clearFocus();
        // The focus goes to the control just before the reset button in the chain, so a single Tab
        // lands on the button. hasFocus() confirms that before the box is looked at.
        QWidget *before = remise->previousInFocusChain();
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(remise->hasFocus());
        QVERIFY(!periode->isChecked());
    }

    // The six boxes are painted in the window's theme colour, as the window is.
    void optionBoxesInTheThemeColour_data()
    {
        // Themes 0 and 1 share one background colour, and 2 and 3 another.
        QTest::addColumn<int>("theme");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("theme 0") << 0 << QColor(0xB4, 0xCE, 0xFC);
        QTest::newRow("theme 1") << 1 << QColor(0xB4, 0xCE, 0xFC);
        QTest::newRow("theme 2") << 2 << QColor(0xCC, 0xB2, 0xFC);
        QTest::newRow("theme 3") << 3 << QColor(0xCC, 0xB2, 0xFC);
    }
    void optionBoxesInTheThemeColour()
    {
        QFETCH(int, theme);
        QFETCH(QColor, colour);
        Harness h;
        // The theme is set on the state before the window is built on that same state, so the
        // window and the options window opened from it start out in the theme under test.
        consultant(h).numTheme = theme;
        MainWindow w(*h.state);
        QVERIFY(shown(w));
        w.action(QStringLiteral("MnuApercu_Impression"))->trigger();
        QWidget *options = topLevel("Option_impression");
        QVERIFY(options && options->isVisible());
        const QImage window = options->grab().toImage();
        keepToLookAt(window, QStringLiteral("print_options_theme%1.png").arg(theme));
        for (const char *name : {"Check_Mahadasha", "Check_PhotoImprime", "Check_periode", "Check_SeigneurMois",
                                 "Check_noteImprime", "Check_palaisDestin"}) {
            // Samples three points near the box's corners, clear of the indicator and the text.
            // For a box at (10, 20) of 60 by 20 pixels, right is 69 and bottom 39, which gives
            // (67, 21), (67, 38) and (11, 21). Widget coordinates serve as image coordinates here,
            // which needs a grab at a device pixel ratio of 1.
            const QRect r = options->findChild<QCheckBox *>(QLatin1String(name))->geometry();
            // beside the indicator and past the caption's end, top and bottom rows
            for (const QPoint at :
                 {r.topRight() + QPoint(-2, 1), r.bottomRight() + QPoint(-2, -1), r.topLeft() + QPoint(1, 1)})
                QVERIFY2(QColor(window.pixel(at)) == colour, qPrintable(QStringLiteral("%1 at %2,%3: %4")
                                                                            .arg(QLatin1String(name))
                                                                            .arg(at.x())
                                                                            .arg(at.y())
                                                                            .arg(QColor(window.pixel(at)).name())));
        }
    }

    void lordsOfTheDayWindow()
    {
        Harness h;
        MainWindow w(consultant(h));
        QVERIFY(shown(w));
        w.findChild<QToolButton *>(QStringLiteral("Bouton_seigneurjour"))->click();
        QWidget *lords = topLevel("FrmSeigneurJour");
        QVERIFY(lords && lords->isVisible());
        QCOMPARE(lords->windowTitle(), QStringLiteral("Seigneur du Jour"));
        QVERIFY(lords->windowFlags() & Qt::WindowStaysOnTopHint);
        auto *list = lords->findChild<QListWidget *>(QStringLiteral("List_SeigneurJour"));
        QCOMPARE(list->geometry(), geometry::rect(0, 0, 6675, 9930));
        // Item 5 is the birthday at the viewed age, so five entries stand before it. The 365 that
        // remain are as many as the days from 15/03/1986 to 14/03/1987.
        QCOMPARE(list->count(), 370);
        QCOMPARE(list->item(5)->text(), QStringLiteral("15/03/1986  Samedi  Shani 8"));
        QCOMPARE(lords->findChild<QToolButton *>(QStringLiteral("Btn_Imprime"))->toolTip(),
                 QStringLiteral("Imprime les seigneurs du jour"));
        keepToLookAt(screen(w, {lords}), QStringLiteral("seigneur_du_jour.png"));
        keepToLookAt(lords->grab(), QStringLiteral("seigneur_du_jour_window.png"));

        // the viewed age changes while it is open: the list follows
        w.act([&] { h.state->agesOfLife->setHScrollValue(2); });
        // Compares the ten characters of the date alone: age 2 gives 1985 + 2 = 1987, while the
        // weekday and the lord change with the year as well.
        QCOMPARE(list->item(5)->text().left(10), QStringLiteral("15/03/1987"));

        // This button hides the window and the state keeps it, so the next click on the main
        // window's button shows the same widget again and the pointer lords stays usable. After
        // the close box the state no longer has it, and lords must not be used any more.
        lords->findChild<QToolButton *>(QStringLiteral("Btn_Fermez"))->click();
        QVERIFY(!lords->isVisible());
        QVERIFY(h.state->printing->FrmSeigneurJour());
        w.findChild<QToolButton *>(QStringLiteral("Bouton_seigneurjour"))->click();
        QVERIFY(lords->isVisible());
        lords->close(); // the close box unloads it
        QVERIFY(!h.state->printing->FrmSeigneurJour());
    }

    // The windows a printing command closes are off the screen by the time the printer dialog
    // is asked for; the others are as they were.
    void windowsClosedBeforeTheDialog_data()
    {
        // The three flags are what must still be visible when the dialog is asked for. The menu
        // command closes the preview, the picture button in the options window closes the preview
        // and the options, and the button in the lords window closes that window alone.
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<bool>("options");
        QTest::addColumn<bool>("lords");
        QTest::newRow("MnuImprime") << 0 << false << true << true;
        QTest::newRow("Image_Impression") << 1 << false << false << true;
        QTest::newRow("Btn_Imprime") << 2 << true << true << false;
    }
    void windowsClosedBeforeTheDialog()
    {
        QFETCH(int, command);
        QFETCH(bool, preview);
        QFETCH(bool, options);
        QFETCH(bool, lords);
        Harness h;
        MainWindow w(consultant(h));
        QVERIFY(shown(w));
        w.findChild<QToolButton *>(QStringLiteral("Bouton_seigneurjour"))->click();
        w.action(QStringLiteral("MnuApercu_Impression"))->trigger();
        auto *picture = w.findChild<QLabel *>(QStringLiteral("Picture2"));
        // The pointers are taken while the three windows are open, because the callback below
        // reads them after the command has begun closing some. A closed window must therefore
        // still exist as an object at that moment.
        QWidget *optionsWindow = topLevel("Option_impression"), *lordsWindow = topLevel("FrmSeigneurJour");
        QVERIFY(picture->isVisible() && optionsWindow->isVisible() && lordsWindow->isVisible());

        bool asked = false;
        // Runs at the moment the harness's printer is asked for its dialog, which is when the
        // order of closing and asking can be seen; after the command it would be too late. A
        // failing QCOMPARE leaves just the lambda, so asked is set first and keeps telling whether
        // the dialog was reached.
        h.printer.onDialog = [&] {
            asked = true;
            QCOMPARE(picture->isVisible(), preview);
            QCOMPARE(optionsWindow->isVisible(), options);
            QCOMPARE(lordsWindow->isVisible(), lords);
        };
        if (command == 0)
            w.action(QStringLiteral("MnuImprime"))->trigger();
        else if (command == 1)
            optionsWindow->findChild<QToolButton *>(QStringLiteral("Image_Impression"))->click();
        else
            lordsWindow->findChild<QToolButton *>(QStringLiteral("Btn_Imprime"))->click();
        // Without this, a command that never asked for the dialog would pass, since the
        // comparisons in the callback would not have run.
        QVERIFY(asked);
        QCOMPARE(h.printer.shown, 1);
    }

    // Printing into a file: the dialog offers a file named after the document in the home
    // folder, then in the folder last chosen; a name the practitioner gave is kept for its document.
    void printerDialogOffersAFile()
    {
        // One printer serves the whole test, since each offer depends on the document and file it
        // was left with. The dialog is cancelled every time, yet the document name is set all the
        // same, as the check of docName() shows.
        PrintDialogPrinter printer;
        printer.printer().setOutputFormat(QPrinter::PdfFormat);
        const auto offered = [&](const QString &name) { return offeredFile(printer, name); };
        const QString home = QDir::homePath();
        QCOMPARE(offered(QStringLiteral("Anne Bernard")), home + QStringLiteral("/Anne Bernard.pdf"));
        QCOMPARE(printer.printer().docName(), QStringLiteral("Anne Bernard"));
        QCOMPARE(offered(QStringLiteral("Consultation")), home + QStringLiteral("/Consultation.pdf"));

        QTemporaryDir dir;
        // Stands for a file chosen earlier. The current document is "Consultation" and the file is
        // named after it, so the next document takes over the folder and not the name.
        printer.printer().setOutputFileName(dir.filePath(QStringLiteral("Consultation.pdf")));
        QCOMPARE(offered(QStringLiteral("Seigneurs du jour Anne Bernard")),
                 dir.filePath(QStringLiteral("Seigneurs du jour Anne Bernard.pdf")));
        // Now the current document is "Seigneurs du jour Anne Bernard" and "fiche.pdf" is not its
        // default name, so it counts as given by hand. "Anne Bernard" still gets its own name in
        // that folder, and going back to the first document brings "fiche.pdf" back.
        printer.printer().setOutputFileName(dir.filePath(QStringLiteral("fiche.pdf")));
        QCOMPARE(offered(QStringLiteral("Anne Bernard")), dir.filePath(QStringLiteral("Anne Bernard.pdf")));
        QCOMPARE(offered(QStringLiteral("Seigneurs du jour Anne Bernard")), dir.filePath(QStringLiteral("fiche.pdf")));
    }

    // A file name the practitioner typed is offered again for the same document only: another
    // consultant's sheet gets its own name, in the folder of the last file.
    void typedFileStaysWithItsDocument()
    {
        // Two folders tell the cases apart: the last print went to dir, and the typed file goes to
        // its subfolder perso. An offer therefore shows whether its folder came from the earlier
        // print or from the typed path.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("perso")));
        const QString folder = dir.filePath(QStringLiteral("perso"));
        PrintDialogPrinter printer;
        printer.printer().setOutputFormat(QPrinter::PdfFormat);
        printer.printer().setDocName(QStringLiteral("Consultation")); // printed last, in dir
        printer.printer().setOutputFileName(dir.filePath(QStringLiteral("Consultation.pdf")));
        // The value returned is what the dialog offered, not what was typed over it. The typed
        // name has to be read from outputFileName() after the dialog is confirmed.
        const auto offered = [&](const QString &name, const QString &typed = {}) {
            return offeredFile(printer, name, Confirm::Yes, typed);
        };
        const QString anne = QStringLiteral("Anne Martin"), zoe = QStringLiteral("Zoé Martin");
        const QString typed = QDir(folder).filePath(QStringLiteral("fiche-anne-perso.pdf"));
        QCOMPARE(offered(anne, typed), dir.filePath(QStringLiteral("Anne Martin.pdf")));
        QCOMPARE(printer.printer().outputFileName(), typed);
        // Zoé's sheet takes the folder from Anne's typed path but not the file name. Anne's typed
        // name then comes back although Zoé's document was confirmed in between, so it is
        // remembered by document and not just as the last file.
        QCOMPARE(offered(zoe), QDir(folder).filePath(QStringLiteral("Zoé Martin.pdf")));
        QCOMPARE(offered(anne), typed);
        QCOMPARE(offered(anne), typed); // the same document again
        QCOMPARE(offered(zoe), QDir(folder).filePath(QStringLiteral("Zoé Martin.pdf")));
    }

    // The printer dialog offers no page range; confirmed into a PDF file it hands back the
    // printer, cancelled nothing.
    void printerDialog_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void printerDialog()
    {
        QFETCH(bool, confirm);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("fiche.pdf"));
        PrintDialogPrinter printer;
        printer.printer().setOutputFormat(QPrinter::PdfFormat);
        printer.printer().setOutputFileName(pdf);
        // Both start at the value that fails the test, so a dialog that never appeared cannot pass
        // for one without a page range.
        bool pageRange = true, seen = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            pageRange = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
            confirm ? dialog->accept() : dialog->reject();
        });
        QPagedPaintDevice *device = printer.showPrinter(QStringLiteral("Anne Bernard"));
        QVERIFY(seen);
        QVERIFY(!pageRange);
        // The device is null exactly when the dialog was cancelled, so callers must test it before
        // painting.
        QCOMPARE(device != nullptr, confirm);
        if (confirm) {
            // Painting proves that the device returned really writes to the chosen file. end()
            // comes before the size is read because it completes the PDF.
            QPainter painter;
            QVERIFY(painter.begin(device));
            painter.drawText(100, 100, QStringLiteral("Essai"));
            painter.end();
            QVERIFY(QFileInfo(pdf).size() > 0);
            // The size reported is that of the full sheet, margins included, and not of the
            // printable area. The tolerance of 0.01 inch allows for rounding.
            QVERIFY(
                qAbs(printer.pageInches().width() - printer.printer().pageLayout().fullRect(QPageLayout::Inch).width())
                < 0.01);
        }
    }
};

// Creates the QApplication that the windows and dialogs need and runs the private slots as tests.
// The .moc file is included after it because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestPrintWindows)
#include "test_print_windows.moc"
