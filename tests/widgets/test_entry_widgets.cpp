// Birth-date entry and the name boxes through the real widgets.
#include "support/entry_support.h"

#include "app/dateentry.h"
#include "app/grandcycle.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPlainTextEdit>

class TestEntryWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { geometry::installFontSubstitutions(); }

    void typingADate()
    {
        Window t;
        t.w->act([&] { t.h.state->grandCycle->Btn_cycle_partiel_Click(); });
        t.enter(0);
        Window::keys(QStringLiteral("15031985"));
        QCOMPARE(t.fields(), QStringList({"15", "03", "19", "85"}));
        // typed, not chosen from a list: the partial view is not left
        QCOMPARE(t.h.state->grandCycle->modeCyclePartiel, -1);
        QCOMPARE(t.h.state->AnNaiss, 1985);
        QCOMPARE(t.h.state->DateNaiss, QStringLiteral("15/03/1985"));
        QCOMPARE(t.caption("Label_anneedefile"), QStringLiteral("15/03/1986"));
        QCOMPARE(t.caption("Label_anneedefile_Suite"), QStringLiteral("14/03/1987"));
        QCOMPARE(t.caption("Label_jourdeSemaine"), QStringLiteral("Vendredi"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text_Note"));
        QCOMPARE(t.w->findChild<QToolButton *>(QStringLiteral("Command_Disk_Vert"))->property("pictureKey").toString(),
                 QStringLiteral("Diskette_1"));
        QCOMPARE(t.h.state->entry->nbrTouches, 0);
    }

    // The arrow keys pick the next or previous entry of a field's list: a choice from the list.
    void choiceFromTheList()
    {
        Window t;
        t.w->act([&] { t.h.state->grandCycle->Btn_cycle_partiel_Click(); });
        t.enter(1);
        Window::key(Qt::Key_Down);
        Window::key(Qt::Key_Down);
        QCoreApplication::processEvents();
        QCOMPARE(t.edit(1)->text(), QStringLiteral("03"));
        QCOMPARE(t.h.state->DateNaiss, QStringLiteral("01/03/1900"));
        QCOMPARE(t.h.state->grandCycle->modeCyclePartiel, 0); // a choice from the list leaves the partial view
        QCOMPARE(t.w->findChild<QToolButton *>(QStringLiteral("Command_Disk_Vert"))->property("pictureKey").toString(),
                 QStringLiteral("Diskette_1"));
        QCOMPARE(t.caption("Label_jourdeSemaine"), QStringLiteral("Jeudi"));
    }

    // The list opened on the field shows its entries, and a click on one is a choice from the list.
    void choiceFromTheOpenedList()
    {
        Window t;
        auto *month = t.w->findChild<QComboBox *>(QStringLiteral("Combo_moisNaiss"));
        month->showPopup();
        QAbstractItemView *list = month->view();
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->model()->rowCount(), 12);
        const QModelIndex june = list->model()->index(5, 0);
        QCOMPARE(june.data().toString(), QStringLiteral("06"));
        list->scrollTo(june);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(june).center());
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(t.edit(1)->text(), QStringLiteral("06"));
        QCOMPARE(t.h.state->DateNaiss, QStringLiteral("01/06/1900"));
    }

    void monthTwoShowsTwelveThenToday()
    {
        Window t;
        t.enter(1);
        Window::keys(QStringLiteral("2"));
        QCOMPARE(t.edit(1)->text(), QStringLiteral("12"));
        QCOMPARE(t.h.state->MoisNaiss, QStringLiteral("12"));
        t.enter(3); // leaving after one digit: today's month
        QCOMPARE(t.edit(1)->text(), QStringLiteral("06"));
        QCOMPARE(t.h.state->DateNaiss, QStringLiteral("01/06/1900"));
    }

    void dayClampedByTheMonth()
    {
        Window t;
        t.enter(0);
        Window::keys(QStringLiteral("31"));
        Window::keys(QStringLiteral("04"));
        QCOMPARE(t.edit(0)->text(), QStringLiteral("30"));
        QCOMPARE(t.h.state->DateNaiss, QStringLiteral("30/04/1900"));
    }

    void leapDayAndTheYear()
    {
        Window t;
        t.enter(0);
        Window::keys(QStringLiteral("29021984"));
        QCOMPARE(t.caption("Label_anneedefile"), QStringLiteral("28/02/1985"));
        QCOMPARE(t.caption("Label_anneedefile_Suite"), QStringLiteral("27/02/1986"));
        t.enter(3);
        Window::keys(QStringLiteral("00"));
        QCOMPARE(t.fields(), QStringList({"28", "02", "19", "00"}));
        QCOMPARE(t.h.state->DateNaiss, QStringLiteral("28/02/1900"));
    }

    // Typed in field order after another date, through the fields themselves: the date typed is
    // the date kept.
    void typedInOrderAfterAnotherDate_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("after February") << "15021990"
                                        << "31051985" << QStringList{"31", "05", "19", "85"};
        QTest::newRow("from 01/01/2000") << "01012000"
                                         << "29021984" << QStringList{"29", "02", "19", "84"};
        QTest::newRow("after a leap February") << "10021996"
                                               << "31071903" << QStringList{"31", "07", "19", "03"};
    }
    void typedInOrderAfterAnotherDate()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        Window t;
        t.enter(0);
        Window::keys(before);
        t.enter(0);
        Window::keys(typed);
        QCOMPARE(t.fields(), shown);
        QCOMPARE(t.h.state->DateNaiss, shown.mid(0, 2).join(u'/') + u'/' + shown[2] + shown[3]);
    }

    // A command clicked while a field holds what was typed runs the field's leaving rule first:
    // one digit in the day field becomes today's day before the command acts on the date.
    void commandsLeaveTheFieldFirst_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("cycle");
        QTest::addColumn<int>("age");
        QTest::newRow("Generate") << "Command2"
                                  << "Cycle vrai !" << 1;
        QTest::newRow("partial view") << "Btn_cycle_partiel"
                                      << "Cycle faux !" << 1;
        QTest::newRow("age scroll bar") << "HScroll_age"
                                        << "Cycle faux !" << 2;
    }
    void commandsLeaveTheFieldFirst()
    {
        QFETCH(QString, control);
        QFETCH(QString, cycle);
        QFETCH(int, age);
        Window t;
        t.enter(0);
        Window::keys(QStringLiteral("5"));
        auto *target = t.w->findChild<QWidget *>(control);
        // on the scroll bar, the right arrow
        const QPoint at = control == QLatin1String("HScroll_age") ? QPoint(target->width() - 4, target->height() / 2)
                                                                  : target->rect().center();
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        QCOMPARE(t.edit(0)->text(), QStringLiteral("10"));
        QCOMPARE(t.h.state->DateNaiss, QStringLiteral("10/01/1900"));
        QCOMPARE(t.h.state->entry->nbrTouches, 0);
        QCOMPARE(t.w->findChild<QToolButton *>(QStringLiteral("Command2"))->toolTip(), cycle);
        QCOMPARE(t.h.state->ageConsultant, age);
    }

    // The save button takes the focus when clicked too: the day field left with one digit shows
    // today's day before the save asks, and the question names that date.
    void saveLeavesTheFieldFirst()
    {
        Window t;
        t.enter(0);
        Window::keys(QStringLiteral("5"));
        QTest::mouseClick(t.w->findChild<QToolButton *>(QStringLiteral("Command_Disk_Vert")), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(t.edit(0)->text(), QStringLiteral("10"));
        QCOMPARE(t.h.dialogs.questions.size(), size_t(1));
        QVERIFY2(t.h.dialogs.questions.back().text.endsWith(QStringLiteral("10/01/1900 ?")),
                 qPrintable(t.h.dialogs.questions.back().text));
    }

    // The name box is put in proper case before Generate runs.
    void commandLeavesTheNameBoxFirst()
    {
        Window t;
        auto *prenom = t.w->findChild<QLineEdit *>(QStringLiteral("Text_prenom"));
        prenom->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(prenom, QStringLiteral("jean"));
        QTest::mouseClick(t.w->findChild<QToolButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(prenom->text(), QStringLiteral("Jean"));
        QCOMPARE(t.h.state->Text_prenom.caption, QStringLiteral("Jean"));
    }

    void backspaceDoesNothing()
    {
        Window t;
        t.enter(0);
        Window::keys(QStringLiteral("15"));
        t.enter(0);
        Window::key(Qt::Key_End);
        Window::key(Qt::Key_Backspace);
        Window::key(Qt::Key_Backspace);
        Window::key(Qt::Key_A);
        QCOMPARE(t.edit(0)->text(), QStringLiteral("15"));
        QCOMPARE(t.h.state->Combo_jourNaiss.text, QStringLiteral("15"));
    }

    // Emptied with Delete: the field shows nothing, the date stays; a digit typed in then
    // counts as one digit, and leaving the field puts today's day in it.
    void deleteEmptiesTheFieldOnly()
    {
        Window t;
        t.enter(0);
        Window::keys(QStringLiteral("15"));
        t.enter(0);
        Window::key(Qt::Key_Home);
        Window::key(Qt::Key_Delete);
        Window::key(Qt::Key_Delete);
        QCOMPARE(t.edit(0)->text(), QString());
        QCOMPARE(t.h.state->DateNaiss, QStringLiteral("15/01/1900"));
        QCOMPARE(t.caption("Label_anneedefile"), QStringLiteral("15/01/1901"));
        Window::keys(QStringLiteral("3"));
        t.enter(2);
        QCOMPARE(t.edit(0)->text(), QStringLiteral("10"));
        QCOMPARE(t.h.state->DateNaiss, QStringLiteral("10/01/1900"));
        QCOMPARE(t.caption("Label_jourdeSemaine"), QStringLiteral("Mercredi"));
    }

    void newConsultantThroughTheButton()
    {
        Window t;
        t.enter(0);
        Window::keys(QStringLiteral("15031985"));
        auto *prenom = t.w->findChild<QLineEdit *>(QStringLiteral("Text_prenom"));
        prenom->setFocus();
        QTest::keyClicks(prenom, QStringLiteral("Jean"));
        QTest::mouseClick(t.w->findChild<QToolButton *>(QStringLiteral("Command_reset")), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(t.fields(), QStringList({"10", "06", "20", "25"}));
        QCOMPARE(t.caption("Label_jourdeSemaine"), QStringLiteral("Mardi"));
        QCOMPARE(t.caption("Label_divinite"), QStringLiteral("Kuja 9"));
        QCOMPARE(t.caption("Label_dinanka_Purnanka"), QStringLiteral("Dinânka: 1  Purnânka: 7"));
        QCOMPARE(t.caption("Label_anneedefile"), QStringLiteral("10/06/2026"));
        QCOMPARE(t.caption("Label_anneedefile_Suite"), QStringLiteral("09/06/2027"));
        QVERIFY(prenom->text().isEmpty());
        QVERIFY(t.w->findChild<QLineEdit *>(QStringLiteral("Text_nom"))->text().isEmpty());
        QVERIFY(t.w->findChild<QPlainTextEdit *>(QStringLiteral("Text_Note"))->toPlainText().isEmpty());
        QCOMPARE(QApplication::focusWidget(), prenom);
        QAction *julian = t.w->action(QStringLiteral("Mnu_Julien"));
        QVERIFY(!julian->isChecked());
        QVERIFY(!julian->isEnabled());
        QCOMPARE(t.w->findChild<QToolButton *>(QStringLiteral("Command2"))->toolTip(), QStringLiteral("Cycle vrai !"));
        QVERIFY(!t.caption("Label_zodiac").isEmpty());
    }

    // A field is left only when the focus goes to another control: the list or a menu opening
    // over it and another window taking the focus keep the digit typed and its count, and the
    // focus coming back does not select the digit for replacement.
    void focusElsewhereIsNotLeaving_data()
    {
        QTest::addColumn<int>("reason");
        QTest::newRow("popup") << int(Qt::PopupFocusReason);
        QTest::newRow("other window") << int(Qt::ActiveWindowFocusReason);
    }
    void focusElsewhereIsNotLeaving()
    {
        QFETCH(int, reason);
        Window t;
        t.enter(0);
        Window::keys(QStringLiteral("2"));
        QWidget *field = QApplication::focusWidget();
        QFocusEvent out(QEvent::FocusOut, Qt::FocusReason(reason));
        QApplication::sendEvent(field, &out);
        QCOMPARE(t.edit(0)->text(), QStringLiteral("2"));
        QCOMPARE(t.h.state->entry->nbrTouches, 1);
        QFocusEvent back(QEvent::FocusIn, Qt::FocusReason(reason)); // the digit is not selected again
        QApplication::sendEvent(field, &back);
        QCoreApplication::processEvents();
        Window::keys(QStringLiteral("5"));
        QCOMPARE(t.h.state->DateNaiss, QStringLiteral("25/01/1900"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Combo_moisNaiss"));
    }

    // The new consultant moves the focus to the first name: the date field left after a single
    // digit clears the count, so the next field typed waits for its second digit.
    void newConsultantAfterASingleDigit()
    {
        Window t;
        t.enter(0);
        Window::keys(QStringLiteral("7"));
        QTest::mouseClick(t.w->findChild<QToolButton *>(QStringLiteral("Command_reset")), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), t.w->findChild<QLineEdit *>(QStringLiteral("Text_prenom")));
        QCOMPARE(t.fields(), QStringList({"10", "06", "20", "25"}));
        QCOMPARE(t.h.state->entry->nbrTouches, 0);
        t.enter(1);
        Window::keys(QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Combo_moisNaiss"));
        QCOMPARE(t.edit(1)->text(), QStringLiteral("1"));
        Window::keys(QStringLiteral("1"));
        QCOMPARE(t.h.state->DateNaiss, QStringLiteral("10/11/2025"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Combo_AnNaiss1"));
    }

    void nameBoxes()
    {
        Window t;
        auto *prenom = t.w->findChild<QLineEdit *>(QStringLiteral("Text_prenom"));
        auto *nom = t.w->findChild<QLineEdit *>(QStringLiteral("Text_nom"));
        auto *disk = t.w->findChild<QToolButton *>(QStringLiteral("Command_Disk_Vert"));
        prenom->setFocus();
        QTest::keyClicks(prenom, QStringLiteral("JEAN-PIERRE"));
        QCOMPARE(disk->property("pictureKey").toString(), QStringLiteral("Diskette_1"));
        nom->setFocus();
        QCOMPARE(prenom->text(), QStringLiteral("Jean-pierre"));
        QTest::keyClicks(nom, QStringLiteral("de la fontaine"));
        prenom->setFocus();
        QCOMPARE(nom->text(), QStringLiteral("De La Fontaine"));
        QCOMPARE(t.h.state->Text_nom.caption, QStringLiteral("De La Fontaine"));

        // a 26th character is refused
        prenom->setFocus();
        QTest::keyClick(prenom, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(prenom, Qt::Key_Delete);
        QVERIFY(prenom->text().isEmpty());
        QTest::keyClicks(prenom, QString(25, u'a'));
        QTest::keyClick(prenom, Qt::Key_B);
        QCOMPARE(prenom->text(), QString(25, u'a'));

        // Tab only leaves a name box: the record stays as it was
        for (QLineEdit *box : {prenom, nom}) {
            t.w->act([&] { t.h.state->Command_Disk_Vert.picture = QStringLiteral("Diskette_0"); });
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Tab);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(disk->property("pictureKey").toString(), QStringLiteral("Diskette_0"));
        }

        // Delete marks the record unsaved in each of the three boxes
        for (QWidget *box : {static_cast<QWidget *>(prenom), static_cast<QWidget *>(nom),
                             static_cast<QWidget *>(t.w->findChild<QPlainTextEdit *>(QStringLiteral("Text_Note")))}) {
            t.w->act([&] { t.h.state->Command_Disk_Vert.picture = QStringLiteral("Diskette_0"); });
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Delete);
            QCOMPARE(disk->property("pictureKey").toString(), QStringLiteral("Diskette_1"));
        }
    }
};

QTEST_MAIN(TestEntryWidgets)
#include "test_entry_widgets.moc"
