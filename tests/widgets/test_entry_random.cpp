// Thousands of random keys in the birth-date fields, most of them on the window state through a
// model of the four line edits, a short run through the real widgets: nothing fails, the fields
// and the window state agree, and whenever the fields name a date, Generate draws its chart.
#include "support/entry_support.h"

#include "app/agesoflife.h"
#include "app/dateentry.h"
#include "chart/dates.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>

namespace {

// What is compared between two charts: three captions and the twelve solar captions. The defaulted
// comparison covers them all, so a field added here must be filled by chartOf, stateChart and
// shownChart alike.
struct Chart
{
    QString zodiac, nakshatra, weekday;
    QStringList solaire;
    bool operator==(const Chart &) const = default;
};

// Puts a chart on one line for the failure messages.
QString describe(const Chart &c)
{
    return c.zodiac + QStringLiteral(" | ") + c.nakshatra + QStringLiteral(" | ") + c.weekday + QStringLiteral(" | ")
           + c.solaire.join(u',');
}

// The chart of a date, from a fresh window state given that date directly.
Chart chartOf(const QDate &birth, const QDateTime &now)
{
    // A harness of its own, so that working out the expected chart leaves the state under test
    // untouched. It gets the same clock, since both charts must be drawn at the same moment.
    Harness e;
    e.clock.current = now;
    Form1State &s = e.start();
    // The text is cut by position: 17/12/2024 gives 17, 12, 20 and 24, the year being split into
    // century and year as in the fields.
    const QString text = dates::format(birth);
    // Both the committed variable and the text of the field are set, as they would be after a
    // completed entry.
    s.jourNaiss = s.Combo_jourNaiss.text = text.left(2);
    s.MoisNaiss = s.Combo_moisNaiss.text = text.mid(3, 2);
    s.AnNaiss1 = s.Combo_AnNaiss1.text = text.mid(6, 2);
    s.AnNaiss2 = s.Combo_AnNaiss2.text = text.mid(8, 2);
    s.DateNaiss = text;
    s.jourMoisNaiss = text.left(5);
    s.AnNaiss = birth.year();
    // Setting the fields directly runs none of the entry rules, so the year of age and the weekday
    // are brought up to date here, before Generate draws the chart.
    s.agesOfLife->setYearOfAge(birth, 1);
    s.trouverJourdeSemaine();
    s.Command2_Click();
    Chart c{s.Label_zodiac.caption, s.Label_nomNakshatra.caption, s.Label_jourdeSemaine.caption, {}};
    // The solar labels are numbered from 1 to 12.
    for (int k = 1; k <= 12; ++k)
        c.solaire << s.Label_Solaire[k].caption;
    return c;
}

// Reads the chart from the state's captions, in the same order as chartOf, for the test that has
// no widgets.
Chart stateChart(const Form1State &s)
{
    Chart c{s.Label_zodiac.caption, s.Label_nomNakshatra.caption, s.Label_jourdeSemaine.caption, {}};
    for (int k = 1; k <= 12; ++k)
        c.solaire << s.Label_Solaire[k].caption;
    return c;
}

// Reads the same captions from the labels on screen, so a rendering that lags behind the state
// shows up as a difference.
Chart shownChart(const Window &t)
{
    Chart c{t.caption("Label_zodiac"), t.caption("Label_nomNakshatra"), t.caption("Label_jourdeSemaine"), {}};
    for (int k = 1; k <= 12; ++k)
        c.solaire << t.w->findChild<QLabel *>(QStringLiteral("Label_Solaire_%1").arg(k))->text();
    return c;
}

// QChar::isDigit() also accepts the digits of other scripts; the limit of 128 keeps just 0 to 9.
// "7" fails by its length and "3a" by its second character.
bool twoDigits(const QString &t)
{
    return t.size() == 2 && t[0].isDigit() && t[1].isDigit() && t[0].unicode() < 128 && t[1].unicode() < 128;
}

// The date the four fields name: two digits each, a century other than "00", a real day.
std::optional<QDate> namedDate(const QStringList &f)
{
    for (const QString &p : f)
        if (!twoDigits(p))
            return std::nullopt;
    // A century of "00" is refused here even though its two digits passed the loop.
    if (f[2] == QLatin1String("00"))
        return std::nullopt;
    // Joins 31, 12, 19 and 85 into 31/12/1985. A day that does not exist, such as 31/02, gives no
    // date.
    return dates::parse(f[0] + u'/' + f[1] + u'/' + f[2] + f[3]);
}

// The four date fields as the window's line edits behave: two characters at most, the text
// selected when a field takes the focus, a typed key first offered to the state, the focus moved
// where the state asks.
struct FieldModel
{
    // The model keeps no text of its own: it reads and changes the state's fields, and holds just
    // the focus, the cursor and the selection that a line edit would have.
    Form1State &s;
    int focus = -1; // -1: no date field
    int cursor = 0;
    bool selected = false;

    // Valid for 0 to 3 only. With the focus at -1 there is no field, so callers must check it
    // before a key, a paste or a move.
    ComboState &box(int f) const
    {
        ComboState *c[] = {&s.Combo_jourNaiss, &s.Combo_moisNaiss, &s.Combo_AnNaiss1, &s.Combo_AnNaiss2};
        return *c[f];
    }
    QStringList fields() const { return {box(0).text, box(1).text, box(2).text, box(3).text}; }
    // Leaving comes before entering: the old field's leaving rule may rewrite its text or ask for
    // another focus. Entering the field that already has the focus does nothing, so its selection
    // is not renewed.
    void enter(int f)
    {
        if (focus == f)
            return;
        if (focus >= 0)
            s.entry->Combo_LostFocus(focus);
        focus = f;
        if (f >= 0) {
            selected = true;
            cursor = int(box(f).text.size());
        }
        followFocusRequest();
    }
    void followFocusRequest()
    {
        const QString to = s.focusRequest;
        // Cleared before it is followed, because enter() comes back here; a request left in place
        // would be followed again and again.
        s.focusRequest.clear();
        const char *names[] = {"Combo_jourNaiss", "Combo_moisNaiss", "Combo_AnNaiss1", "Combo_AnNaiss2"};
        for (int f = 0; f < 4; ++f)
            if (to == QLatin1String(names[f]))
                return enter(f);
        // A request for something other than the four date fields takes the focus away from them.
        if (!to.isEmpty())
            enter(-1);
    }
    // Text put in at the cursor (typed or pasted), over the selection, cut to two characters.
    void insert(const QString &text)
    {
        // With "12" selected, "7" gives "7" with the cursor at 1, and a following "8" gives "78".
        // Without a selection and with the cursor at 0, "7" in "12" gives "712", cut to "71".
        // Pasting "1985" over a selection leaves "19".
        QString t = box(focus).text;
        if (selected) {
            t.clear();
            cursor = 0;
        }
        t.insert(cursor, text);
        t.truncate(2);
        cursor = std::min(int(t.size()), cursor + int(text.size()));
        selected = false;
        // The state hears of real changes alone: typing the same text over itself does not call
        // setComboText.
        if (t != box(focus).text)
            s.entry->setComboText(focus, t);
        followFocusRequest();
    }
    void key(QChar c)
    {
        // The state decides first; a key it refuses changes neither the text nor the cursor.
        if (s.entry->Combo_KeyPress(focus, c))
            insert(QString(c));
    }
    // Home then Delete turns "12" into "2". End then Delete finds nothing after the cursor and
    // just drops the selection.
    void deleteAfter(bool home)
    {
        QString t = box(focus).text;
        cursor = home ? 0 : int(t.size());
        selected = false;
        if (cursor < t.size()) {
            t.remove(cursor, 1);
            s.entry->setComboText(focus, t);
        }
        followFocusRequest();
    }
    // Tab after the last field, or back from the first, leaves the date fields.
    void tab(bool back) { enter(back ? (focus > 0 ? focus - 1 : -1) : (focus < 3 ? focus + 1 : -1)); }
    // Up or Down: the next or previous entry of the field's list, as a choice.
    void list(bool down)
    {
        const QStringList &items = box(focus).items;
        int i = int(items.indexOf(box(focus).text));
        // A text that is not in the list, such as a single digit half typed, starts at the first
        // entry in either direction. At the ends the choice stays on the same entry.
        i = i < 0 ? 0 : std::clamp(i + (down ? 1 : -1), 0, int(items.size()) - 1);
        s.entry->Combo_Click(focus, items[i]);
        cursor = int(box(focus).text.size());
        selected = false;
        followFocusRequest();
    }
    void move(bool right)
    {
        selected = false;
        cursor = std::clamp(cursor + (right ? 1 : -1), 0, int(box(focus).text.size()));
    }
};

// The focus may be on the line edit or on the widget that contains it; both count as the field.
// Gives -1 when the focus is elsewhere.
int focusedField(const Window &t)
{
    QWidget *fw = QApplication::focusWidget();
    for (int i = 0; i < 4; ++i)
        if (fw && (fw == t.edit(i) || fw == t.edit(i)->parentWidget()))
            return i;
    return -1;
}

} // namespace

class TestEntryRandom : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { geometry::installFontSubstitutions(); }

    void randomKeys()
    {
        Window t;
        const QDateTime now = t.h.clock.current;
        // Expected charts are kept by date, as each one needs a whole new harness. This is valid
        // because the moment of the chart, now, does not change during the run.
        QHash<QDate, Chart> expected;
        // A fixed seed gives the same sequence of draws on each run, so a failure can be repeated.
        QRandomGenerator rng(20250610);
        // Texts that are too long, too short, empty, partly letters or with a space, beside
        // ordinary ones.
        const QStringList pasted = {"0000", "ab", "1985", "7", "", "3a", "12", "29", "00", " 5"};
        QElapsedTimer clock;
        clock.start();
        int checked = 0;
        QString log; // the last actions, for a failure report
        for (int step = 0; step < 300; ++step) {
            // A field is chosen when none has the focus, and otherwise about once in twenty steps,
            // so that fields are also left half filled.
            if (focusedField(t) < 0 || rng.bounded(20) == 0) {
                const int f = rng.bounded(4);
                t.enter(f);
                log += QStringLiteral(" [%1]").arg(f);
            }
            // One draw out of 100 chooses the action: 50 digits, 7 letters, 6 Backspace, 8 Delete,
            // 6 Tab, 10 list, 6 cursor moves and 7 pastes.
            const int r = rng.bounded(100);
            if (r < 50) {
                const char c = char('0' + rng.bounded(10));
                Window::keys(QString(QLatin1Char(c)));
                log += QLatin1Char(c);
            } else if (r < 57) {
                const char c = char('a' + rng.bounded(26));
                Window::keys(QString(QLatin1Char(c)));
                log += QLatin1Char(c);
            } else if (r < 63) {
                Window::key(Qt::Key_Backspace);
                log += QStringLiteral("<BS>");
            } else if (r < 71) {
                Window::key(rng.bounded(2) ? Qt::Key_Home : Qt::Key_End);
                Window::key(Qt::Key_Delete);
                log += QStringLiteral("<Del>");
            } else if (r < 77) {
                Window::key(Qt::Key_Tab, rng.bounded(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
                log += QStringLiteral("<Tab>");
            } else if (r < 87) {
                Window::key(rng.bounded(2) ? Qt::Key_Down : Qt::Key_Up);
                log += QStringLiteral("<List>");
            } else if (r < 93) {
                Window::key(rng.bounded(2) ? Qt::Key_Left : Qt::Key_Right);
                log += QStringLiteral("<Move>");
            } else {
                const QString text = pasted[rng.bounded(pasted.size())];
                QGuiApplication::clipboard()->setText(text);
                // Half of the pastes replace the whole text; the others go in at the cursor or
                // over the present selection.
                if (rng.bounded(2))
                    Window::key(Qt::Key_A, Qt::ControlModifier);
                Window::key(Qt::Key_V, Qt::ControlModifier);
                log += QStringLiteral("<Paste %1>").arg(text);
            }
            if (log.size() > 400)
                log = log.right(300);
            // A failed check inside a helper returns from the helper alone, so the test has to
            // stop itself here.
            if (QTest::currentTestFailed())
                return;

            Form1State &s = *t.h.state;
            const QStringList shown = t.fields();
            const QStringList held = {s.Combo_jourNaiss.text, s.Combo_moisNaiss.text, s.Combo_AnNaiss1.text,
                                      s.Combo_AnNaiss2.text};
            // Compares the line edits with the state after each action, even while a field is
            // incomplete.
            QVERIFY2(shown == held, qPrintable(shown.join(u'|') + QStringLiteral(" vs ") + held.join(u'|') + log));
            // the committed date is always a real date, and the variables are its parts
            QVERIFY2(dates::parse(s.DateNaiss), qPrintable(s.DateNaiss + log));
            // While the fields are half typed, the date stays a complete earlier one and its parts
            // must stay with it.
            QCOMPARE(s.DateNaiss, s.jourNaiss + u'/' + s.MoisNaiss + u'/' + s.AnNaiss1 + s.AnNaiss2);
            std::optional<QDate> named = namedDate(shown);
            // No chart to compare yet; the next action carries on from these fields.
            if (!named)
                continue;
            QVERIFY2(s.DateNaiss == dates::format(*named),
                     qPrintable(s.DateNaiss + QStringLiteral(" for ") + shown.join(u'|') + log));
            // Generate takes the focus: the field left first may change the date (one digit typed).
            QTest::mouseClick(t.w->findChild<QToolButton *>(QStringLiteral("Command2")), Qt::LeftButton);
            // Read again after the click, so that the expected chart belongs to the date the
            // fields name now.
            named = namedDate(t.fields());
            QVERIFY2(named && s.DateNaiss == dates::format(*named),
                     qPrintable(s.DateNaiss + QStringLiteral(" for ") + t.fields().join(u'|') + log));
            auto it = expected.find(*named);
            if (it == expected.end())
                it = expected.insert(*named, chartOf(*named, now));
            const Chart got = shownChart(t);
            QVERIFY2(got == *it, qPrintable(dates::format(*named) + QStringLiteral(": ") + describe(got)
                                            + QStringLiteral(" instead of ") + describe(*it) + log));
            ++checked;
        }
        // Without this minimum, a run in which the keys hardly ever formed a date would pass while
        // comparing almost nothing.
        QVERIFY2(checked > 30, qPrintable(QString::number(checked)));
        qInfo("%d charts compared over %d dates in %lld ms", checked, int(expected.size()), clock.elapsed());
    }

    // The same kinds of keys, on the window state alone.
    void randomKeysOnTheState()
    {
        // Without widgets the steps are cheap, hence 2700 of them here against 300 through the
        // window.
        Harness h;
        h.clock.current = QDateTime(QDate(2025, 6, 10), QTime(9, 0));
        Form1State &s = h.start();
        const QDateTime now = h.clock.current;
        FieldModel m{s};
        QHash<QDate, Chart> expected;
        QRandomGenerator rng(20250611);
        const QStringList pasted = {"0000", "ab", "1985", "7", "", "3a", "12", "29", "00", " 5"};
        int checked = 0;
        QString log;
        for (int step = 0; step < 2700; ++step) {
            // The same rule as for the widgets. The state may send the focus elsewhere while a
            // field is entered, in which case this step ends without a key.
            if (m.focus < 0 || rng.bounded(20) == 0) {
                const int f = rng.bounded(4);
                m.enter(f);
                log += QStringLiteral(" [%1]").arg(f);
                if (m.focus < 0)
                    continue;
            }
            const int r = rng.bounded(100);
            if (r < 57) {
                // Draws below 50 type a digit and those from 50 to 56 a letter, the same shares as
                // in randomKeys.
                const QChar c = r < 50 ? QChar(u'0' + rng.bounded(10)) : QChar(u'a' + rng.bounded(26));
                m.key(c);
                log += c;
            } else if (r < 63) {
                log += QStringLiteral("<BS>"); // discarded, like every key that is not a digit
            } else if (r < 71) {
                m.deleteAfter(rng.bounded(2));
                log += QStringLiteral("<Del>");
            } else if (r < 77) {
                m.tab(rng.bounded(3) == 0);
                log += QStringLiteral("<Tab>");
            } else if (r < 87) {
                m.list(rng.bounded(2));
                log += QStringLiteral("<List>");
            } else if (r < 93) {
                m.move(rng.bounded(2));
                log += QStringLiteral("<Move>");
            } else {
                const QString text = pasted[rng.bounded(pasted.size())];
                if (rng.bounded(2))
                    m.selected = true;
                m.insert(text);
                log += QStringLiteral("<Paste %1>").arg(text);
            }
            if (log.size() > 400)
                log = log.right(300);
            // The action may have left the date fields, as Tab does from the last one. The checks
            // wait until a field has the focus again.
            if (m.focus < 0)
                continue;

            QVERIFY2(dates::parse(s.DateNaiss), qPrintable(s.DateNaiss + log));
            QCOMPARE(s.DateNaiss, s.jourNaiss + u'/' + s.MoisNaiss + u'/' + s.AnNaiss1 + s.AnNaiss2);
            if (!namedDate(m.fields()))
                continue;
            m.enter(-1); // the button takes the focus: the field's leaving rule runs first
            const std::optional<QDate> named = namedDate(m.fields());
            // The leaving rule may change a complete date but must not leave the fields without
            // one.
            QVERIFY(named);
            QVERIFY2(s.DateNaiss == dates::format(*named),
                     qPrintable(s.DateNaiss + QStringLiteral(" for ") + m.fields().join(u'|') + log));
            s.Command2_Click();
            auto it = expected.find(*named);
            if (it == expected.end())
                it = expected.insert(*named, chartOf(*named, now));
            const Chart got = stateChart(s);
            QVERIFY2(got == *it, qPrintable(dates::format(*named) + QStringLiteral(": ") + describe(got)
                                            + QStringLiteral(" instead of ") + describe(*it) + log));
            ++checked;
        }
        // The minimum is ten times that of the widget test, in line with its larger number of
        // steps.
        QVERIFY2(checked > 300, qPrintable(QString::number(checked)));
        qInfo("%d charts compared over %d dates", checked, int(expected.size()));
    }
};

QTEST_MAIN(TestEntryRandom)
#include "test_entry_random.moc"
