/*
 * Checks the quit question and the timed message panel on a harness with a preset dialog answer
 * and a clock that the test moves. Every test function builds its own harness, so no answer or
 * elapsed time carries over.
 */
#include "support/scripted.h"

#include <QtTest>

class TestExit : public QObject
{
    Q_OBJECT
private slots:
    void question_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("quits");
        QTest::newRow("OK") << 1 << true;
        QTest::newRow("Cancel") << 2 << false;
    }
    void question()
    {
        QFETCH(int, answer);
        QFETCH(bool, quits);
        Harness h;
        Form1State &s = h.start();
        h.dialogs.answer = answer;
        const QString date = s.DateNaiss;
        s.Quitter_Mirvane();
        QCOMPARE(h.quitCalled, quits);
        QCOMPARE(h.dialogs.questions.size(), size_t(1));
        QCOMPARE(h.dialogs.questions[0].title, QStringLiteral("QUITTER"));
        QCOMPARE(s.reponseDialogue, answer);
        QCOMPARE(s.DateNaiss, date);
        // closing the window asks the same question and never closes by itself
        QVERIFY(!s.QueryUnload());
        QCOMPARE(h.dialogs.questions.size(), size_t(2));
    }

    void timedMessages()
    {
        Harness h;
        Form1State &s = h.start();
        s.timedMessage(QStringLiteral("un"), 2);
        QVERIFY(s.frame_messageSauve);
        QCOMPARE(s.Label_message.caption, QStringLiteral("un"));
        h.timers.advance(1.0);
        s.timedMessage(QStringLiteral("deux"), 2); // a newer message keeps the panel up
        // The clock now stands at 2.5 s. The first message was due to end at 2.0, the second ends
        // at 1.0 + 2 = 3.0, which the next step passes at 3.1.
        h.timers.advance(1.5);
        QVERIFY(s.frame_messageSauve);
        QCOMPARE(s.Label_message.caption, QStringLiteral("deux"));
        h.timers.advance(0.6);
        QVERIFY(!s.frame_messageSauve);

        // With a duration of zero the panel is already down on return, without the clock moving.
        s.timedMessage(QStringLiteral("zéro"), 0);
        QVERIFY(!s.frame_messageSauve);
    }
};

QTEST_GUILESS_MAIN(TestExit)
#include "test_exit.moc"
