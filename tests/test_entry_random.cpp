// Thousands of random keys in the birth-date fields, through the real widgets: nothing fails, the
// fields and the window state agree, and whenever the fields name a date, Generate draws the chart
// of that date.
#include "test_entry_support.h"

#include "chart/dates.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>

namespace {

// What a practitioner reads off the chart, reduced to caption text so that two sources can be
// compared: chartOf fills one from a window state given its date directly, shownChart fills the
// other from the labels of the real window. The two agree only if typing, committing and drawing
// led to the same result.
struct Chart
{
    QString zodiac, nakshatra, weekday;
    QStringList solaire;
    // The defaulted comparison takes in every member, so a new one joins the check by itself, but
    // describe must be extended by hand for a failure to show it.
    bool operator==(const Chart &) const = default;
};

QString describe(const Chart &c)
{
    return c.zodiac + QStringLiteral(" | ") + c.nakshatra + QStringLiteral(" | ") + c.weekday + QStringLiteral(" | ") +
           c.solaire.join(u',');
}

// The chart of a date, from a fresh window state given that date directly.
Chart chartOf(const QDate &birth, const QDateTime &now)
{
    // A harness of its own, with its own temporary folder, keeps the typed window's state out of
    // the expected chart.
    Harness e;
    e.clock.current = now;
    Form1State &s = e.start();
    const QString text = dates::format(birth);
    // No field is typed into here, so the field text and the committed variable are both set by
    // hand. 20/04/1985 is cut into "20", "04", "19" and "85".
    s.jourNaiss = s.Combo_jourNaiss.text = text.left(2);
    s.MoisNaiss = s.Combo_moisNaiss.text = text.mid(3, 2);
    s.AnNaiss1 = s.Combo_AnNaiss1.text = text.mid(6, 2);
    s.AnNaiss2 = s.Combo_AnNaiss2.text = text.mid(8, 2);
    s.DateNaiss = text;
    s.jourMoisNaiss = text.left(5);
    s.AnNaiss = birth.year();
    // The second year of life: for a birth on 20/04/1985 it starts on 20/04/1986, the day before
    // is 19/04/1986 and the year ends on 19/04/1987. From 29 February, addYears falls back to the
    // 28th in a common year.
    const QDate start = birth.addYears(1);
    s.Label_anneedefile.caption = dates::format(start);
    s.veilleAnneeDefile = start.addDays(-1);
    s.Label_anneedefile_Suite.caption = dates::format(birth.addYears(2).addDays(-1));
    s.trouverJourdeSemaine();
    // The handler of Generate comes last, once the date, the year labels and the weekday are in
    // place.
    s.Command2_Click();
    Chart c{s.Label_zodiac.caption, s.Label_nomNakshatra.caption, s.Label_jourdeSemaine.caption, {}};
    for (int k = 1; k <= 12; ++k)
        c.solaire << s.Label_Solaire[k].caption;
    return c;
}

// Reads the widgets rather than the state, so a caption that never reached the screen also makes
// the comparison fail.
Chart shownChart(const Window &t)
{
    Chart c{t.caption("Label_zodiac"), t.caption("Label_nomNakshatra"), t.caption("Label_jourdeSemaine"), {}};
    for (int k = 1; k <= 12; ++k)
        c.solaire << t.w->findChild<QLabel *>(QStringLiteral("Label_Solaire_%1").arg(k))->text();
    return c;
}

bool twoDigits(const QString &t)
{
    // QChar::isDigit accepts digits of other scripts too; the limit of 128 leaves only 0 to 9.
    return t.size() == 2 && t[0].isDigit() && t[1].isDigit() && t[0].unicode() < 128 && t[1].unicode() < 128;
}

// The date the four fields name: two digits each, a century other than "00", a real day.
std::optional<QDate> namedDate(const QStringList &f)
{
    for (const QString &p : f)
        if (!twoDigits(p))
            return std::nullopt;
    if (f[2] == QLatin1String("00"))
        return std::nullopt;
    return dates::parse(f[0] + u'/' + f[1] + u'/' + f[2] + f[3]);
}

int focusedField(const Window &t)
{
    QWidget *fw = QApplication::focusWidget();
    // The focus may sit on the inner line edit or on the combo box that holds it; both count as
    // the field. Anything else, such as the Generate button, gives -1.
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

    // One window lives through all the steps, so each action meets whatever text, focus and
    // selection the earlier ones left.
    void randomKeys()
    {
        Window t;
        const QDateTime now = t.h.clock.current;
        // Expected charts are kept by date, since each costs a whole start-up. This holds because
        // the scripted clock stands still during the run.
        QHash<QDate, Chart> expected;
        // The fixed seed replays the same sequence on each run, so a failure can be reproduced.
        QRandomGenerator rng(20250610);
        const QStringList pasted = {"0000", "ab", "1985", "7", "", "3a", "12", "29", "00", " 5"};
        QElapsedTimer clock;
        clock.start();
        int checked = 0;
        QString log; // the last actions, for a failure report
        for (int step = 0; step < 3000; ++step) {
            // Keys go to the widget with the focus, so a field is entered again whenever none has
            // it, and otherwise about once in 20 steps to jump between fields.
            if (focusedField(t) < 0 || rng.bounded(20) == 0) {
                const int f = rng.bounded(4);
                t.enter(f);
                log += QStringLiteral(" [%1]").arg(f);
            }
            // Out of 100: 50 digits, 7 letters, 6 backspaces, 8 deletions, 6 tabs, 10 list moves,
            // 6 cursor moves and 7 pastes. Digits dominate so that complete dates come up often.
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
                // over the current selection.
                if (rng.bounded(2))
                    Window::key(Qt::Key_A, Qt::ControlModifier);
                Window::key(Qt::Key_V, Qt::ControlModifier);
                log += QStringLiteral("<Paste %1>").arg(text);
            }
            if (log.size() > 400)
                log = log.right(300);

            Form1State &s = *t.h.state;
            const QStringList shown = t.fields();
            const QStringList held = {s.Combo_jourNaiss.text, s.Combo_moisNaiss.text, s.Combo_AnNaiss1.text,
                                      s.Combo_AnNaiss2.text};
            // Checked after every action, half-typed fields included.
            QVERIFY2(shown == held, qPrintable(shown.join(u'|') + QStringLiteral(" vs ") + held.join(u'|') + log));
            // the committed date is always a real date, and the variables are its parts
            QVERIFY2(dates::parse(s.DateNaiss), qPrintable(s.DateNaiss + log));
            QCOMPARE(s.DateNaiss, s.jourNaiss + u'/' + s.MoisNaiss + u'/' + s.AnNaiss1 + s.AnNaiss2);
            std::optional<QDate> named = namedDate(shown);
            if (!named)
                continue;
            // The date must already be committed while the focus is still in the fields, before
            // Generate is clicked.
            QVERIFY2(s.DateNaiss == dates::format(*named), qPrintable(s.DateNaiss + QStringLiteral(" for ") +
                                                                      shown.join(u'|') + log));
            // Generate takes the focus: the field left first may change the date (one digit typed).
            QTest::mouseClick(t.w->findChild<QToolButton *>(QStringLiteral("Command2")), Qt::LeftButton);
            named = namedDate(t.fields());
            QVERIFY2(named && s.DateNaiss == dates::format(*named),
                     qPrintable(s.DateNaiss + QStringLiteral(" for ") + t.fields().join(u'|') + log));
            auto it = expected.find(*named);
            if (it == expected.end())
                it = expected.insert(*named, chartOf(*named, now));
            const Chart got = shownChart(t);
            QVERIFY2(got == *it, qPrintable(dates::format(*named) + QStringLiteral(": ") + describe(got) +
                                            QStringLiteral(" instead of ") + describe(*it) + log));
            ++checked;
        }
        // Steps whose fields name no date skip the chart, so this floor keeps the test from
        // passing with hardly any comparison made.
        QVERIFY2(checked > 300, qPrintable(QString::number(checked)));
        qInfo("%d charts compared over %d dates in %lld ms", checked, int(expected.size()), clock.elapsed());
    }
};

QTEST_MAIN(TestEntryRandom)
#include "test_entry_random.moc"
