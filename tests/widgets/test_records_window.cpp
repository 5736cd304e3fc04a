/*
 * Drives the main window with simulated clicks and keys, then checks what the controls show, what
 * the shared form state holds and what reaches the disk. Window starts a Harness, fills its
 * program folder with records and pictures and builds a MainWindow on the harness state; a test
 * shows that window, opens a panel by clicking its button and looks controls up by object name.
 * The panels' controls do not exist before their panel is opened, so that click has to come before
 * the lookup. Where the program asks a question, the harness dialogs must be given their answer
 * before the action. The wrap tests on typing use a bare NoteBox instead of a window.
 */
#include "support/scripted.h"
#include "support/widgets.h"

#include "app/linkpanel.h"
#include "app/recordcommands.h"
#include "pictures/geometry.h"
#include "records/record.h"
#include "ui/chartwidget.h"
#include "ui/mainwindow.h"
#include "ui/notebox.h"

#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QClipboard>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest>

namespace {

// Writes one record file in the program's own encoding. The caller picks the path, so the file
// name need not match the names inside. The date must have three parts separated by slashes,
// because d[0] to d[2] are read without a check.
void writeRecord(const QString &path, const QString &prenom, const QString &nom, const QString &date,
                 const QString &photo = {})
{
    const QStringList d = date.split(u'/');
    // The year is stored in two halves: "05/04/1985" gives day "05", month "04", then "19" and
    // "85". Each record made here carries the text "Note", which later tests compare with the note
    // box.
    writeBytes(path, records::encodeRecord(records::ConsultantRecord{prenom, nom, d[0], d[1], d[2].left(2), d[2].mid(2),
                                                                     0, photo, QStringLiteral("Note")})
                         .bytes);
}

// A double-click as the mouse makes it: a click, then the second press that Qt reports as one.
void doubleClick(QListWidget *list, int row)
{
    // Scrolling comes first because visualItemRect answers in viewport coordinates: the centre of
    // a row scrolled out of sight would lie outside the viewport and the click would miss it.
    list->scrollToItem(list->item(row));
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// A window on a program folder holding two records and two photographs.
struct Window
{
    // The harness is declared before the window so that it is destroyed after it: the MainWindow
    // is built on *h.state and must not outlive it.
    Harness h;
    std::unique_ptr<MainWindow> w;
    Window()
    {
        // The harness is started before its folder is filled and its state is handed to the
        // window. A test may still add files to DATA1 after this constructor, as long as it does
        // so before opening the list.
        h.start();
        writeRecord(h.res(QStringLiteral("DATA1/Dupont Jean.zvk")), QStringLiteral("Jean"), QStringLiteral("Dupont"),
                    QStringLiteral("05/04/1985"));
        // Only this record names a photograph, so loading Anne Martin also tests the picture. In
        // the sorted list she comes after Dupont Jean: row 1, with Dupont in row 0.
        writeRecord(h.res(QStringLiteral("DATA1/Martin Anne.zvk")), QStringLiteral("Anne"), QStringLiteral("Martin"),
                    QStringLiteral("31/03/1962"), QStringLiteral("paysage.bmp"));
        // One landscape and one portrait picture, each filled with a single colour, so that one
        // pixel tells which is shown. BMP keeps the colours exactly, which lets the tests compare
        // them for equality.
        QImage wide(400, 260, QImage::Format_RGB32);
        wide.fill(QColor(40, 120, 200));
        wide.save(h.res(QStringLiteral("IMAGE/paysage.bmp")));
        QImage tall(300, 420, QImage::Format_RGB32);
        tall.fill(QColor(200, 90, 40));
        tall.save(h.res(QStringLiteral("IMAGE/portrait.bmp")));
        w = std::make_unique<MainWindow>(*h.state);
    }
    // Finds a control by object name and type. A missing one ends the whole run through qFatal, so
    // callers can use the result without a null check; use findChild directly where absence is a
    // possible outcome.
    template <typename T = QWidget> T *get(const char *name) const
    {
        T *c = w->findChild<T *>(QLatin1String(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    // Clicks the centre of the control, which is where QTest clicks when no position is given.
    void click(const char *name) const { QTest::mouseClick(get(name), Qt::LeftButton); }
    // Saves a picture of the window in the temporary folder for a person to look at. The result of
    // save is ignored, so a failed write does not fail a test.
    void shoot(const char *file) const { w->grab().save(QDir::temp().filePath(QLatin1String(file))); }
};

// What a modal message box does to the window: takes the focus while it shows, then gives it back.
void modalRoundTrip(QWidget &window)
{
    // The timer must be set before exec, which blocks until the box is gone: it fires inside the
    // box's own event loop and closes it. Without it the test would hang.
    QTimer::singleShot(0, &window, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("EFFACER"), QStringLiteral("?"), QMessageBox::Ok, &window);
    box.exec();
    window.activateWindow(); // as the window manager does when the box goes
    // A failing check here returns from this helper only; the calling test is marked as failed but
    // carries on with its next line.
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// An entry of the box's own context menu ("Paste", "Cut", "Undo"...), chosen as the practitioner
// chooses it.
void chooseFromContextMenu(QWidget *box, const QString &entry)
{
    // createStandardContextMenu hands the menu over to the caller, hence the unique_ptr. The menu
    // is built afresh for each choice, so its entries are enabled or not according to the box's
    // current text, selection and clipboard.
    std::unique_ptr<QMenu> menu;
    if (auto *line = qobject_cast<QLineEdit *>(box))
        menu.reset(line->createStandardContextMenu());
    else
        menu.reset(qobject_cast<QPlainTextEdit *>(box)->createStandardContextMenu());
    for (QAction *action : menu->actions()) {
        const QString text = action->text();
        // Strips the shortcut after the tab and the mnemonic sign: "Cu&t\tCtrl+X" becomes "Cut".
        // With no tab, indexOf gives -1 and left(-1) returns the whole text. The comparison is
        // with Qt's English texts, so a translated menu would not match.
        if (text.left(text.indexOf(u'\t')).remove(u'&') == entry) {
            // Triggering a disabled action does nothing, so it is reported here by name instead of
            // showing up later as a puzzling text difference.
            QVERIFY2(action->isEnabled(), qPrintable(entry));
            action->trigger();
            return;
        }
    }
    QFAIL(qPrintable(entry));
}

} // namespace

// The window tests each build their own Window, so records, state and scripted answers do not pass
// from one to the next. The clipboard and the override cursor belong to the whole application:
// tests that paste set the clipboard themselves first.
class TestRecordsWindow : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this once before the first test, so the substitutions are in place before any
    // window is made or any text measured.
    void initTestCase() { geometry::installFontSubstitutions(); }

    // The panels' controls are made when a panel is first opened, at their places.
    void panelControlsAtTheirPlaces()
    {
        Window win;
        QVERIFY(shown(*win.w));
        // Before the first click the frames are there but empty, which proves that their controls
        // are made on opening and not with the window.
        for (const char *frame : {"Frame_FileFichier", "Frame_Internet"})
            QVERIFY(win.get(frame)->children().isEmpty());
        win.click("Charge_1");
        QVERIFY(win.get("Frame_FileFichier")->isVisible());
        // Both panels are opened in turn before any position is read, because a control of an
        // unopened panel could not be found. The two frames occupy the same rectangle.
        win.click("Bouton_Internet");
        QVERIFY(win.get("Frame_Internet")->isVisible());
        // The sizes go through geometry::rect, so the expected pixels follow the same conversion
        // as the program. A control inside a frame is placed relative to that frame: both lists
        // start at 0, 0.
        const std::pair<const char *, QRect> places[] = {
            {"Frame_FileFichier", geometry::rect(2040, 3960, 2655, 3735)},
            {"File_Fichier", geometry::rect(0, 0, 2655, 3345)},
            {"Text_Cherche", geometry::rect(0, 3360, 2175, 345)},
            {"Label_Nbr_Fiche", geometry::rect(2160, 3360, 495, 345)},
            {"Frame_Internet", geometry::rect(2040, 3960, 2655, 3735)},
            {"List_Internet", geometry::rect(0, 0, 2680, 3375)},
            {"Text_New_URL", geometry::rect(0, 3360, 2535, 375)},
            {"Bouton_Internet", geometry::rect(0, 6240, 495, 495)},
            {"Bouton_Image", geometry::rect(480, 6240, 495, 495)},
            {"Picture_PHOTO", geometry::rect(0, 1000, 1950, 2700)},
        };
        for (const auto &[name, r] : places)
            QCOMPARE(win.get(name)->geometry(), r);
        // Made on opening, the panels show what they would have shown from the start.
        QCOMPARE(win.get<QLabel>("Label_Nbr_Fiche")->text(), QStringLiteral("2"));
        QCOMPARE(win.get<QListWidget>("File_Fichier")->count(), 2);
        // The expected count is taken from the state's own list, so this compares the widget with
        // its model and not with a fixed number of links.
        QCOMPARE(win.get<QListWidget>("List_Internet")->count(), win.h.state->linkPanel->List_Internet.List.size());
        QVERIFY(win.w->findChild<QLabel *>(QStringLiteral("Label_deplace"))->isHidden());
        QCOMPARE(win.get("Bouton_Internet")->toolTip(), QStringLiteral("Internet"));
        QCOMPARE(win.get("Bouton_Image")->toolTip(), QStringLiteral("Fichier image"));
        QVERIFY(!win.get<QToolButton>("Bouton_Image")->icon().isNull());
        QVERIFY(!win.get<QToolButton>("Bouton_Internet")->icon().isNull());
    }

    // Open the record list, type a prefix, Enter: the consultant is loaded and the panel closed.
    void searchAndEnterLoadsTheConsultant()
    {
        Window win;
        QVERIFY(shown(*win.w));
        win.click("Charge_1");
        QVERIFY(win.get("Frame_FileFichier")->isVisible());
        auto *list = win.get<QListWidget>("File_Fichier");
        QCOMPARE(list->count(), 2);
        QCOMPARE(win.get<QLabel>("Label_Nbr_Fiche")->text(), QStringLiteral("2"));
        auto *search = win.get<QLineEdit>("Text_Cherche");
        // Focus may arrive only once events have been processed, so the check is retried for a
        // while instead of being made once.
        QTRY_VERIFY(search->hasFocus());
        QTest::keyClicks(search, QStringLiteral("mar"));
        // The prefix is matched without regard to case: "mar" finds "Martin Anne.zvk" in row 1.
        // Current row and selection are checked separately because a list widget keeps them apart.
        QCOMPARE(list->currentRow(), 1);
        QVERIFY(list->item(1)->isSelected());
        win.shoot("tambrelix-record-list.png");
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY(!win.get("Frame_FileFichier")->isVisible());
        QCOMPARE(win.get<QLineEdit>("Text_prenom")->text(), QStringLiteral("Anne"));
        QCOMPARE(win.get<QLineEdit>("Text_nom")->text(), QStringLiteral("Martin"));
        QCOMPARE(win.get<QComboBox>("Combo_jourNaiss")->currentText(), QStringLiteral("31"));
        // The leading zero of the month survives the trip through the file and the combo box:
        // "31/03/1962" shows "31" and "03".
        QCOMPARE(win.get<QComboBox>("Combo_moisNaiss")->currentText(), QStringLiteral("03"));
        QCOMPARE(win.get<QToolButton>("Command_reset")->toolTip(), QStringLiteral("Initialise"));
        QVERIFY(!win.get<QLabel>("Picture_PHOTO")->pixmap().isNull());
        // The colour is that of paysage.bmp, the picture named in Anne's record, so this shows
        // that the right file was loaded and not merely that some picture is there.
        QCOMPARE(win.get<QLabel>("Picture_PHOTO")->pixmap().toImage().pixelColor(130, 180), QColor(40, 120, 200));
        win.shoot("tambrelix-loaded-photo.png");
    }

    // Neither file name starts with "zz", so nothing is selected. Enter must then leave the panel
    // open and the first name empty, instead of loading a row left over from before.
    void noMatchThenEnterDoesNothing()
    {
        Window win;
        QVERIFY(shown(*win.w));
        win.click("Charge_1");
        auto *search = win.get<QLineEdit>("Text_Cherche");
        QTest::keyClicks(search, QStringLiteral("zz"));
        QCOMPARE(win.get<QListWidget>("File_Fichier")->selectedItems().size(), 0);
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY(win.get("Frame_FileFichier")->isVisible());
        QCOMPARE(win.get<QLineEdit>("Text_prenom")->text(), QString());
    }

    // After a delete the list comes back with no entry current: the next Delete and Enter act on
    // nothing, though the focus returns to the list when the question box closes.
    void nothingIsActedOnAfterADelete()
    {
        Window win;
        // The third record sorts first, giving Blanc in row 0, Dupont in row 1 and Martin in row
        // 2. It is written after the window was built and still counts, so the list must not be
        // filled as early as that.
        writeRecord(win.h.res(QStringLiteral("DATA1/Blanc Anne.zvk")), QStringLiteral("Anne"), QStringLiteral("Blanc"),
                    QStringLiteral("01/02/1970"));
        QVERIFY(shown(*win.w));
        win.click("Charge_1");
        auto *list = win.get<QListWidget>("File_Fichier");
        QCOMPARE(list->count(), 3);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QCOMPARE(win.h.state->records->fichierSelection, QStringLiteral("Dupont Jean.zvk"));
        // The scripted answer is set before the key, because the question is asked while the
        // Delete key is being handled. Here 1 lets the deletion go ahead.
        win.h.dialogs.answer = 1;
        QTest::keyClick(list, Qt::Key_Delete);
        modalRoundTrip(*win.w); // the question box takes the focus and gives it back
        QTRY_VERIFY(list->hasFocus());
        QVERIFY(!QFile::exists(win.h.res(QStringLiteral("DATA1/Dupont Jean.zvk"))));
        QCOMPARE(list->count(), 2);
        // Both are checked because a list can have a current row with nothing selected. A current
        // row picked up when the focus returns would be the target of the next Delete.
        QCOMPARE(list->currentRow(), -1);
        QCOMPARE(list->selectedItems().size(), 0);

        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(win.h.dialogs.questions.size(), size_t(1)); // no second question
        QCOMPARE(win.h.state->Label_message.caption, QStringLiteral("Veuillez sélectionnez un fichier à effacer !"));
        QCOMPARE(list->count(), 2);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(win.get("Frame_FileFichier")->isVisible());
        QCOMPARE(win.get<QLineEdit>("Text_prenom")->text(), QString());

        // the arrow keys still select
        QTest::keyClick(list, Qt::Key_Down);
        // With no current row, Down goes to the first one, which is Blanc, and the selection
        // reaches the record state as well as the widget.
        QCOMPARE(win.h.state->records->fichierSelection, QStringLiteral("Blanc Anne.zvk"));
    }

    // The count of a large folder fits its label: the font is made smaller until it does.
    void recordCountFitsItsLabel_data()
    {
        QTest::addColumn<int>("records");
        QTest::newRow("two") << 0;
        // The row gives the number of files to add; the two records of Window come on top, so 9999
        // leads to a count of 10001.
        QTest::newRow("10,001") << 9999;
    }
    void recordCountFitsItsLabel()
    {
        QFETCH(int, records);
        Window win;
        // The added files are empty: only their names matter for the count, and none of them is
        // ever loaded.
        for (int i = 0; i < records; ++i)
            QVERIFY(writeBytes(win.h.res(QStringLiteral("DATA1/n%1.zvk").arg(i)), QByteArray()));
        QVERIFY(shown(*win.w));
        win.click("Charge_1");
        auto *count = win.get<QLabel>("Label_Nbr_Fiche");
        QCOMPARE(count->text(), QString::number(records + 2));
        // Measures the text in the font the label really uses against the width inside its
        // margins. On failure the message gives the point size that was reached.
        QVERIFY2(QFontMetrics(count->font()).horizontalAdvance(count->text()) <= count->contentsRect().width(),
                 qPrintable(QString::number(count->font().pointSizeF())));
        QVERIFY(count->font().italic());
        // A short count must keep the full 12 points, so that a font made small for every count
        // would not pass.
        if (records == 0)
            QCOMPARE(count->font().pointSizeF(), 12.0);
        win.shoot(records ? "tambrelix-count-large.png" : "tambrelix-count.png");
    }

    // A note of one unbroken line wraps anywhere at the box's edge; ordinary words wrap whole.
    void longWordInANoteWrapsAnywhere()
    {
        Window win;
        const QString word = QString(3000, u'x');
        // The line is written by hand in the field order of writeRecord: first name, name, day,
        // month, the two halves of the year, a number, the photo and the note, each text in double
        // quotes and the line ended by CR LF.
        writeBytes(win.h.res(QStringLiteral("DATA1/Long Mot.zvk")),
                   "\"Mot\",\"Long\",\"01\",\"02\",\"19\",\"70\",0,\"\",\"" + word.toLatin1() + "\"\r\n");
        QVERIFY(shown(*win.w));
        auto *note = win.get<QPlainTextEdit>("Text_Note");
        QCOMPARE(note->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        win.click("Charge_1");
        auto *search = win.get<QLineEdit>("Text_Cherche");
        QTest::keyClicks(search, QStringLiteral("long"));
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(note->toPlainText(), word);
        QCOMPARE(note->wordWrapMode(), QTextOption::WrapAnywhere);
        // The mode alone does not prove that the text was laid out again; more than ten lines in
        // the single paragraph of 3000 letters does.
        QVERIFY(note->document()->firstBlock().layout()->lineCount() > 10);
        win.shoot("tambrelix-long-note.png");

        // an ordinary note: words wrap whole again
        win.click("Charge_1");
        // The search box is the same widget as on the first opening. "dup" finds Dupont only if
        // the "long" typed earlier no longer stands in front of it.
        QTest::keyClicks(search, QStringLiteral("dup"));
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(note->toPlainText(), QStringLiteral("Note"));
        QCOMPARE(note->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

        // a long word pasted
        QApplication::clipboard()->setText(word);
        note->setFocus();
        note->paste();
        // The 3000 letters join the 4 of "Note", making 3004. The state's caption is checked below
        // too, since a paste must reach the state just as typing does.
        QCOMPARE(note->toPlainText().size(), 4 + word.size());
        QCOMPARE(note->wordWrapMode(), QTextOption::WrapAnywhere);
        QCOMPARE(win.h.state->Text_Note.caption, note->toPlainText());
    }

    // Typing and erasing in the notes make a word long or end one: the wrap mode follows.
    void notesWrapFollowsTyping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("anywhere");
        const QString x1000(1000, u'x'), x1500(1500, u'x'), x600(600, u'x');
        const QString words = QStringLiteral("mot ").repeated(2000);
        // The limit lies between 1000 and 1001 letters. The cursor at 1002 stands after "a " and
        // the 1000 letters, so the typed one makes a word of 1001 and the wrap mode changes.
        QTest::newRow("letter makes a word of 1001") << "a " + x1000 + " b" << 1002 << int(Qt::Key_Y) << true;
        QTest::newRow("letter at the end of a long note")
            << words + x1000 << int(words.size() + 1000) << int(Qt::Key_Y) << true;
        QTest::newRow("letter inside a long word") << x1500 << 750 << int(Qt::Key_Y) << true;
        // Cutting 1500 letters at 750 leaves two words of 750, both under the limit, so whole
        // words wrap again. The line break in the next row does the same.
        QTest::newRow("blank splits a long word") << x1500 << 750 << int(Qt::Key_Space) << false;
        QTest::newRow("line break splits a long word") << x1500 << 750 << int(Qt::Key_Return) << false;
        QTest::newRow("erasing shortens it to 1000") << x1000 + u'x' << 1001 << int(Qt::Key_Backspace) << false;
        // The blank is typed after "ab", at the end of the text, while the 1500 letters stay whole
        // before it. Looking only at the word being edited would wrongly turn the mode back.
        QTest::newRow("blank typed beside another long word") << x1500 + " ab" << 1503 << int(Qt::Key_Space) << true;
        // The cursor at 601 is just after the blank; erasing it joins 600 and 600 letters into one
        // word of 1200, over the limit.
        QTest::newRow("erasing a blank joins two words") << x600 + u' ' + x600 << 601 << int(Qt::Key_Backspace) << true;
    }
    void notesWrapFollowsTyping()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(int, key);
        QFETCH(bool, anywhere);
        NoteBox note;
        note.setNoteText(text);
        QTextCursor c = note.textCursor();
        c.setPosition(cursor);
        // textCursor returns a copy, so the moved cursor has to be given back to the box before
        // the key is sent.
        note.setTextCursor(c);
        QTest::keyClick(&note, Qt::Key(key));
        // Backspace takes one character away and each other key used adds one, the line break
        // included, as toPlainText gives it as a single newline. This makes sure the key did its
        // work before the mode is judged.
        QCOMPARE(note.toPlainText().size(), text.size() + (key == Qt::Key_Backspace ? -1 : 1));
        QCOMPARE(note.wordWrapMode(), anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    // CTRL in the list, then a click on the active folder's own button: moved all the same.
    void ctrlThenClickOnAFolderButtonMoves()
    {
        Window win;
        QVERIFY(shown(*win.w));
        win.click("Charge_1");
        auto *list = win.get<QListWidget>("File_Fichier");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(win.h.state->records->fichierSelection, QStringLiteral("Dupont Jean.zvk"));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Control);
        // The override cursor is the sign that a move is pending: CTRL sets it, and dropping or
        // calling off the move must remove it.
        QVERIFY(QApplication::overrideCursor());
        win.click("Charge_1");
        QVERIFY(!QApplication::overrideCursor());
        // DATA1 is the folder being listed, so a drop on its own button cannot mean "move to
        // DATA1"; the record goes to DATA2 and the list falls from two entries to one.
        QVERIFY(QFile::exists(win.h.res(QStringLiteral("DATA2/Dupont Jean.zvk"))));
        QVERIFY(!QFile::exists(win.h.res(QStringLiteral("DATA1/Dupont Jean.zvk"))));
        QCOMPARE(list->count(), 1);
        QVERIFY(win.get("Frame_FileFichier")->isVisible()); // the drop did not click the button

        // over the chart the move is called off
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTest::keyClick(list, Qt::Key_Control);
        QTest::mouseMove(win.w->chart(), QPoint(50, 50));
        // The move event is also sent straight to the chart, with no button pressed, so the check
        // does not depend on the platform delivering the simulated mouse move.
        QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), win.w->chart()->mapToGlobal(QPointF(50, 50)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(win.w->chart(), &move);
        QVERIFY(!QApplication::overrideCursor());
        win.click("Charge_2");
        // With the move called off, the click on Charge_2 is an ordinary one and Martin's file
        // stays in DATA1.
        QVERIFY(QFile::exists(win.h.res(QStringLiteral("DATA1/Martin Anne.zvk"))));
    }

    // CTRL pressed again before the click: one move, and the click after it reaches the button.
    void ctrlTwiceThenClickMovesOnce()
    {
        Window win;
        QVERIFY(shown(*win.w));
        win.click("Charge_1");
        auto *list = win.get<QListWidget>("File_Fichier");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Control);
        // The second CTRL must neither cancel the pending move nor prepare another. If one were
        // still pending after the drop, the last click would be taken as a drop and the panel
        // would stay open.
        QTest::keyClick(list, Qt::Key_Control);
        win.click("Charge_1");
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(QFile::exists(win.h.res(QStringLiteral("DATA2/Dupont Jean.zvk"))));
        QVERIFY(win.get("Frame_FileFichier")->isVisible());
        win.click("Charge_1");
        QVERIFY(!win.get("Frame_FileFichier")->isVisible());
    }

    // The picture list uses the same File_Fichier widget as the records, told apart here by its
    // background colour. Row 1 is portrait.bmp, and choosing it closes the panel and marks the
    // record unsaved.
    void photoListChoosesAndDoubleClickRemoves()
    {
        Window win;
        QVERIFY(shown(*win.w));
        win.click("Bouton_Image");
        auto *list = win.get<QListWidget>("File_Fichier");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
        win.shoot("tambrelix-photo-list.png");
        doubleClick(list, 1);
        QCOMPARE(win.h.state->nomPhoto, QStringLiteral("portrait.bmp"));
        QVERIFY(!win.get("Frame_FileFichier")->isVisible());
        QCOMPARE(win.get<QToolButton>("Command_Disk_Vert")->property("pictureKey").toString(),
                 QStringLiteral("Diskette_1"));
        auto *photo = win.get<QLabel>("Picture_PHOTO");
        QCOMPARE(photo->pixmap().toImage().pixelColor(130, 180), QColor(200, 90, 40));
        QTest::mouseDClick(photo, Qt::LeftButton);
        // The tooltip is read after a mouse move over the picture; its text is how the test sees
        // that the double-click took the chosen photograph away.
        QTest::mouseMove(photo, QPoint(20, 20));
        QCOMPARE(photo->toolTip(), QStringLiteral("Seigneur Ganesha"));
    }

    void linkPanelThroughTheWidgets()
    {
        Window win;
        QVERIFY(shown(*win.w));
        win.click("Bouton_Internet");
        auto *links = win.get<QListWidget>("List_Internet");
        QVERIFY(links->isVisible());
        QCOMPARE(links->count(), 10);
        QCOMPARE(links->selectedItems().size(), 0);
        auto *entry = win.get<QLineEdit>("Text_New_URL");
        QTRY_VERIFY(entry->hasFocus());
        QCOMPARE(entry->text(), QStringLiteral("www."));
        // The double quote is dropped while typing. Each link stands between double quotes in the
        // file, so one inside the address would end the field too early.
        QTest::keyClicks(entry, QStringLiteral("ex\"emple.fr"));
        QCOMPARE(entry->text(), QStringLiteral("www.exemple.fr"));
        win.shoot("tambrelix-link-panel.png");
        QTest::keyClick(entry, Qt::Key_Return);
        QCOMPARE(entry->text(), QStringLiteral("www."));
        QCOMPARE(links->count(), 11);
        QCOMPARE(links->item(10)->text(), QStringLiteral("www.exemple.fr"));
        QVERIFY(readBytes(win.h.state->files.fichierInternet).endsWith("\"www.exemple.fr\"\r\n"));
        doubleClick(links, 10);
        QCOMPARE(win.h.launcher.openedUrls, QStringList{"http://www.exemple.fr"});
    }

    // Every key typed in the address box marks the record unsaved, erasing keys too.
    void keyInTheAddressBoxMarksUnsaved_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("letter") << int(Qt::Key_A) << "www.a";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "www";
    }
    void keyInTheAddressBoxMarksUnsaved()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        Window win;
        QVERIFY(shown(*win.w));
        win.click("Bouton_Internet");
        auto *entry = win.get<QLineEdit>("Text_New_URL");
        QTRY_VERIFY(entry->hasFocus());
        entry->end(false);
        auto *save = win.get<QToolButton>("Command_Disk_Vert");
        // Checked before the key as well, to show that opening the panel does not by itself mark
        // the record unsaved.
        QCOMPARE(save->property("pictureKey").toString(), QStringLiteral("Diskette_0"));
        QTest::keyClick(entry, Qt::Key(key));
        QCOMPARE(entry->text(), text);
        QCOMPARE(save->property("pictureKey").toString(), QStringLiteral("Diskette_1"));
    }

    // The quote typed in the middle of "Je\"an" is dropped and the letters around it are kept. The
    // file name is built from the state's name caption, since the test types nothing in that box.
    void doubleQuoteRefusedInNamesAndNotes()
    {
        Window win;
        QVERIFY(shown(*win.w));
        auto *prenom = win.get<QLineEdit>("Text_prenom");
        prenom->setFocus();
        QTest::keyClicks(prenom, QStringLiteral("Je\"an"));
        QCOMPARE(prenom->text(), QStringLiteral("Jean"));
        QCOMPARE(win.get<QToolButton>("Command_Disk_Vert")->property("pictureKey").toString(),
                 QStringLiteral("Diskette_1"));
        win.h.dialogs.answer = 1;
        win.click("Command_Disk_Vert");
        QCOMPARE(win.get<QToolButton>("Command_Disk_Vert")->property("pictureKey").toString(),
                 QStringLiteral("Diskette_0"));
        QVERIFY(QFile::exists(win.h.res(QStringLiteral("DATA1/")) + win.h.state->Text_nom.caption
                              + QStringLiteral(" Jean.zvk")));
    }

    // A name longer than the boxes, as a record written by hand may hold, is shown whole; typing
    // stops at 25 characters.
    void longNameShownWhole()
    {
        Window win;
        const QString prenom =
            QStringLiteral("Marie-bernadette-geneviève-élisabeth"); // 36 characters, cased as leaving the box makes it
        // Sixty characters, one capital and 59 small letters, already in the casing that the box
        // gives when it is left, so saving does not alter it.
        const QString nom = QStringLiteral("N") + QString(59, u'n');
        writeRecord(win.h.res(QStringLiteral("DATA1/Long.zvk")), prenom, nom, QStringLiteral("05/04/1985"));
        QVERIFY(shown(*win.w));
        win.click("Charge_1");
        auto *search = win.get<QLineEdit>("Text_Cherche");
        QTRY_VERIFY(search->hasFocus());
        QTest::keyClicks(search, QStringLiteral("lo"));
        QTest::keyClick(search, Qt::Key_Return);
        auto *boxPrenom = win.get<QLineEdit>("Text_prenom");
        auto *boxNom = win.get<QLineEdit>("Text_nom");
        QCOMPARE(boxPrenom->text(), prenom);
        QCOMPARE(boxNom->text(), nom);
        win.shoot("tambrelix-long-name.png");
        // a key at the end of the loaded name adds nothing; a letter put right inside it is taken
        boxPrenom->setFocus();
        boxPrenom->end(false);
        QTest::keyClicks(boxPrenom, QStringLiteral("xy"));
        QCOMPARE(boxPrenom->text(), prenom);
        boxPrenom->setCursorPosition(10);
        // The cursor at 10 is just after the "n" of "Marie-bern". Erasing it leaves 35 characters
        // and typing it again makes 36: more than 25, but allowed because the loaded name was that
        // long.
        QTest::keyClick(boxPrenom, Qt::Key_Backspace);
        QTest::keyClicks(boxPrenom, QStringLiteral("n"));
        QCOMPARE(boxPrenom->text(), prenom);
        QCOMPARE(boxPrenom->cursorPosition(), 10);
        QCOMPARE(win.h.state->Text_prenom.caption, prenom);
        win.h.dialogs.answer = 1;
        win.click("Command_Disk_Vert");
        QVERIFY(win.h.dialogs.messages.empty());
        // The save names the file after the name and first name, not after "Long.zvk" from which
        // the record was loaded.
        const auto saved =
            records::readRecordFile(win.h.res(QStringLiteral("DATA1/")) + nom + u' ' + prenom + QStringLiteral(".zvk"));
        QVERIFY(saved.record);
        QCOMPARE(saved.record->prenomConsultant, prenom);
        QCOMPARE(saved.record->nomConsultant, nom);
        // a new consultant: typing stops at 25 characters again
        win.click("Command_reset");
        QCOMPARE(boxPrenom->text(), QString());
        boxPrenom->setFocus();
        QTest::keyClicks(boxPrenom, QString(30, u'a'));
        QCOMPARE(boxPrenom->text(), QString(25, u'a'));
        QCOMPARE(win.h.state->Text_prenom.caption, QString(25, u'a'));
    }

    // A double quote pasted into the notes: after the save the box shows the apostrophe that
    // the file holds.
    void noteBoxShowsWhatWasSaved()
    {
        Window win;
        QVERIFY(shown(*win.w));
        auto *note = win.get<QPlainTextEdit>("Text_Note");
        note->setFocus();
        // insertPlainText does not go through the keys, so the double quotes do get into the box,
        // as they would with a paste. Only the save turns them into apostrophes.
        note->insertPlainText(QStringLiteral("Il a dit \"oui\"\nle 3 mai"));
        win.get<QLineEdit>("Text_prenom")->setFocus();
        QTest::keyClicks(win.get<QLineEdit>("Text_prenom"), QStringLiteral("Jean"));
        win.h.dialogs.answer = 1;
        win.click("Command_Disk_Vert");
        QVERIFY(win.h.dialogs.messages.empty());
        QCOMPARE(note->toPlainText(), QStringLiteral("Il a dit 'oui'\nle 3 mai"));
        win.shoot("tambrelix-note-saved.png");
        const QString path =
            win.h.res(QStringLiteral("DATA1/")) + win.h.state->Text_nom.caption + QStringLiteral(" Jean.zvk");
        // The file holds CR LF where the box has a single newline, so the expected text differs
        // from the one above in its line break as well.
        QCOMPARE(records::readRecordFile(path).record->texteNote, QStringLiteral("Il a dit 'oui'\r\nle 3 mai"));
    }

    // Every edit of a name or of the note from the box's context menu marks the record unsaved, as
    // a key does; the record's own text put in the boxes by its load does not.
    void contextMenuEditMarksUnsaved_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");       // typed at the end of the loaded text, then saved
        QTest::addColumn<QStringList>("entries"); // chosen from the menu; the last one after a save
        QTest::addColumn<QString>("text");
        const QString paste = QStringLiteral("Paste"), cut = QStringLiteral("Cut"), undo = QStringLiteral("Undo"),
                      redo = QStringLiteral("Redo");
        QTest::newRow("paste in the first name") << "Text_prenom"
                                                 << "" << QStringList{paste} << "Zoé";
        QTest::newRow("paste in the name") << "Text_nom"
                                           << "" << QStringList{paste} << "Zoé";
        QTest::newRow("paste in the note") << "Text_Note"
                                           << "" << QStringList{paste} << "Zoé";
        QTest::newRow("cut in the name") << "Text_nom"
                                         << "" << QStringList{cut} << "";
        QTest::newRow("cut in the note") << "Text_Note"
                                         << "" << QStringList{cut} << "";
        QTest::newRow("undo in the first name") << "Text_prenom"
                                                << "x" << QStringList{undo} << "Anne";
        QTest::newRow("undo in the note") << "Text_Note"
                                          << "x" << QStringList{undo} << "Note";
        QTest::newRow("redo in the name") << "Text_nom"
                                          << "x" << QStringList{undo, redo} << "Martinx";
        QTest::newRow("redo in the note") << "Text_Note"
                                          << "x" << QStringList{undo, redo} << "Notex";
    }
    void contextMenuEditMarksUnsaved()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QStringList, entries);
        QFETCH(QString, text);
        Window win;
        QVERIFY(shown(*win.w));
        auto *save = win.get<QToolButton>("Command_Disk_Vert");
        win.click("Charge_1");
        auto *search = win.get<QLineEdit>("Text_Cherche");
        QTest::keyClicks(search, QStringLiteral("mar"));
        QTest::keyClick(search, Qt::Key_Return);
        auto *edit = win.w->findChild<QWidget *>(box);
        // The boxes under test are of two classes, a line edit for the names and a plain text edit
        // for the note, so the text is read through whichever cast succeeds.
        const auto shownText = [edit] {
            auto *line = qobject_cast<QLineEdit *>(edit);
            return line ? line->text() : qobject_cast<QPlainTextEdit *>(edit)->toPlainText();
        };
        QCOMPARE(shownText(), box == "Text_prenom" ? "Anne" : box == "Text_nom" ? "Martin" : "Note");
        // Loading fills the boxes from the program's side; the record must still count as saved,
        // or the final check would prove nothing.
        QCOMPARE(save->property("pictureKey").toString(), QStringLiteral("Diskette_0"));

        edit->setFocus();
        // Moves to the end first, so that the typed "x" gives "Martinx" or "Notex" wherever the
        // load left the cursor.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, typed);
        // Runs all entries but the last. For undo then redo on the name, the "x" gives "Martinx"
        // and the undo takes it back to "Martin" here; the redo is left for the step being tested.
        for (qsizetype i = 0; i + 1 < entries.size(); ++i)
            chooseFromContextMenu(edit, entries[i]);
        // The typing and the earlier entries may already have marked the record unsaved. Putting
        // the picture back to Diskette_0 means that only the last entry can turn it to Diskette_1.
        win.w->act([&] { win.h.state->Command_Disk_Vert.picture = QStringLiteral("Diskette_0"); });
        // The clipboard is filled before the menu is built, because Paste is disabled when there
        // is nothing to paste.
        QApplication::clipboard()->setText(QStringLiteral("Zoé"));
        // Paste and Cut act on the whole text: pasting replaces "Anne" with "Zoé" and cutting
        // leaves an empty box. Undo and redo need no selection.
        if (entries.last() == QLatin1String("Paste") || entries.last() == QLatin1String("Cut"))
            chooseFromContextMenu(edit, QStringLiteral("Select All"));
        chooseFromContextMenu(edit, entries.last());
        QCOMPARE(shownText(), text);
        const Form1State &s = *win.h.state;
        // The state's caption must follow the box, or a save would write the text from before the
        // menu entry.
        QCOMPARE(QString((box == "Text_prenom" ? s.Text_prenom
                          : box == "Text_nom"  ? s.Text_nom
                                               : s.Text_Note)
                             .caption),
                 text);
        QCOMPARE(save->property("pictureKey").toString(), QStringLiteral("Diskette_1"));
    }
};

// Supplies main with a QApplication, which widgets need. The moc file is included after it because
// the Q_OBJECT class is declared in a .cpp file and not in a header.
QTEST_MAIN(TestRecordsWindow)
#include "test_records_window.moc"
