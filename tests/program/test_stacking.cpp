// The built program under a real X server and window manager: every question it waits for opens
// above all of its windows, the secondary windows kept on top included, and on the screen.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "pictures/geometry.h"
#include "support/xserver.h"

#include <csignal>

namespace {

const QString kMainTitle = QStringLiteral("Tambrelix - M.I.R.V.A.N.E");
const QString kCalendarTitle = QStringLiteral("Calendrier");
const QString kPalaceTitle = QStringLiteral("PALAIS DU DESTIN");
constexpr int kPatienceMs = 15000; // an upper bound only: every wait polls
const QRect kScreen(0, 0, 1280, 1024);

// A window of the program as the X server stacks it.
struct Shown
{
    QString id, title;
    int depth = -1; // the place of its frame among the screen's windows, 0 on top
    QRect frame;    // on the screen
};

enum class Asked { Save, Quit, Delete, Load, Print, About };

// The menus from the left (Menu, Apparence, Outils, Afficher, Impression) and an entry's place.
struct MenuEntry
{
    int menu, entry;
};
constexpr MenuEntry kCalendarEntry{2, 2}, kPalaceEntry{3, 1}, kPrintEntry{4, 0}, kAboutEntry{0, 4};

} // namespace

Q_DECLARE_METATYPE(Asked)

class TestStacking : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_binary, m_display;
    QProcess m_xvfb, m_wm, m_program;
    QString m_question;       // the title of the question asked by the row
    bool m_panelOpen = false; // the folder panel opened for it

    QProcessEnvironment env() const { return xserver::environment(m_display, m_dir.path()); }
    QString run(const QString &tool, const QStringList &args) const { return xserver::output(env(), tool, args); }
    void xdotool(const QStringList &args) const { run(QStringLiteral("xdotool"), args); }

    // The titled windows of the screen, each with the place of its top-level frame in the
    // stacking order (xwininfo lists the children of the root from the top down).
    QList<Shown> windows() const
    {
        static const QRegularExpression line(QStringLiteral("^( +)(0x[0-9a-f]+) (?:\"(.*?)\"|\\(has no name\\)): "
                                                            "\\(.*\\)\\s+(\\d+)x(\\d+)[+-]-?\\d+[+-]-?\\d+\\s+"
                                                            "([+-]-?\\d+)([+-]-?\\d+)\\s*$"));
        QList<Shown> out;
        int topIndent = -1, depth = -1;
        QRect frame;
        const QString tree = run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
        for (const QString &text : tree.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = line.match(text);
            if (!m.hasMatch())
                continue;
            const int indent = int(m.captured(1).size());
            const QRect place(m.captured(6).toInt(), m.captured(7).toInt(), m.captured(4).toInt(),
                              m.captured(5).toInt());
            if (topIndent < 0)
                topIndent = indent;
            if (indent == topIndent) {
                ++depth;
                frame = place;
            }
            if (!m.captured(3).isEmpty())
                out << Shown{m.captured(2), m.captured(3).trimmed(), depth, frame};
        }
        return out;
    }

    bool viewable(const Shown &w) const
    {
        return run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), w.id}).contains(QStringLiteral("IsViewable"));
    }

    // The window of that title on the screen, if any.
    std::optional<Shown> find(const QList<Shown> &all, const QString &title) const
    {
        for (const Shown &w : all)
            if (w.title == title && viewable(w))
                return w;
        return std::nullopt;
    }

    static QString describe(const QList<Shown> &all)
    {
        QStringList out;
        for (const Shown &w : all)
            out << QStringLiteral("%1 \"%2\" at depth %3").arg(w.id, w.title).arg(w.depth);
        return out.join(QStringLiteral("; "));
    }

    // Why the question is not above every window of the program: the first one above it, with
    // the stacking seen; empty when it is on top.
    QString hiddenBy(const Shown &question, const QList<Shown> &all) const
    {
        for (const QString &other : {kMainTitle, kCalendarTitle, kPalaceTitle}) {
            const std::optional<Shown> w = find(all, other);
            if (!w)
                return QStringLiteral("\"%1\" is not shown: %2").arg(other, describe(all));
            if (w->depth <= question.depth)
                return QStringLiteral("\"%1\" under \"%2\": %3").arg(question.title, other, describe(all));
        }
        return {};
    }

    // A point of the window, off its title bar's buttons, that the question leaves uncovered.
    static std::optional<QPoint> uncovered(const Shown &w, const QRect &question)
    {
        const QRect f = w.frame;
        for (const QPoint &p : {QPoint(f.left() + 30, f.top() + 8), QPoint(f.left() + 10, f.bottom() - 10),
                                QPoint(f.right() - 10, f.bottom() - 10)})
            if (!question.contains(p))
                return p;
        return std::nullopt;
    }

    // Polls until a window of that title is on the screen, or is gone from it.
    std::optional<Shown> waitFor(const QString &title, bool shown = true) const
    {
        const QDeadlineTimer deadline(kPatienceMs);
        std::optional<Shown> w = find(windows(), title);
        while (w.has_value() != shown && !deadline.hasExpired() && m_program.state() == QProcess::Running) {
            QTest::qWait(50);
            w = find(windows(), title);
        }
        return w;
    }

    Shown mainWindow() const { return find(windows(), kMainTitle).value_or(Shown{}); }

    // The main window takes the focus, so that the keys typed next go to it.
    void activateMain() const
    {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), mainWindow().id});
    }

    void keys(const QStringList &names) const { xdotool(QStringList{QStringLiteral("key")} + names); }

    // An entry of the menu bar, through the keyboard as a practitioner without a mouse would.
    void choose(MenuEntry e) const
    {
        activateMain();
        keys({QStringLiteral("alt")}); // the menu bar takes the keys, its first menu marked
        QStringList path;
        for (int i = 0; i < e.menu; ++i)
            path << QStringLiteral("Right");
        path << QStringLiteral("Down"); // opens the menu on its first entry
        for (int i = 0; i < e.entry; ++i)
            path << QStringLiteral("Down");
        keys(path << QStringLiteral("Return"));
    }

    // A click in the middle of a control of the main window, placed in twips on its client area
    // (below the menu bar).
    void click(double left, double top) const
    {
        const Shown w = mainWindow();
        const QString geometry = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), w.id});
        static const QRegularExpression field(
            QStringLiteral("Absolute upper-left (X|Y):\\s+(-?\\d+)|Height:\\s+(\\d+)"));
        int x = 0, y = 0, height = 0;
        for (auto it = field.globalMatch(geometry); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(1) == QLatin1String("X"))
                x = m.captured(2).toInt();
            else if (m.captured(1) == QLatin1String("Y"))
                y = m.captured(2).toInt();
            else
                height = m.captured(3).toInt();
        }
        const QRect button = geometry::rect(left, top, 495, 495);
        const QPoint at = QPoint(x, y + height - geometry::px(7740)) + button.center();
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                 QStringLiteral("1")});
    }

    // The folder panel of DATA1 opened or closed by its button; the panel closes the palace of
    // destiny.
    void toggleFolderPanel() const { click(1440, 6240); }

    // The calendar and the palace of destiny on the screen, opened from the menus when missing.
    void openSecondaryWindows() const
    {
        if (!find(windows(), kCalendarTitle))
            choose(kCalendarEntry);
        QVERIFY2(waitFor(kCalendarTitle), qPrintable(describe(windows())));
        if (!find(windows(), kPalaceTitle))
            choose(kPalaceEntry);
        QVERIFY2(waitFor(kPalaceTitle), qPrintable(describe(windows())));
    }

    // Opens the question, with the calendar and the palace of destiny open.
    void ask(Asked what, const QString &title)
    {
        m_question = title;
        switch (what) {
        case Asked::Save:
            click(1440, 7200);
            break;
        case Asked::Quit:
            activateMain();
            keys({QStringLiteral("ctrl+q")});
            break;
        case Asked::Delete:
        case Asked::Load:
            toggleFolderPanel();
            m_panelOpen = true;
            openSecondaryWindows();
            activateMain(); // the search box of the panel has the focus
            if (what == Asked::Delete) {
                keys({QStringLiteral("m")}); // "Martin Paul.zvk" selected
                click(1440, 6720);           // the delete button
            } else {
                keys({QStringLiteral("z"), QStringLiteral("Return")}); // "Zorro Abime.zvk" loaded
            }
            break;
        case Asked::Print:
            choose(kPrintEntry);
            break;
        case Asked::About:
            choose(kAboutEntry);
            break;
        }
    }

private slots:
    void initTestCase()
    {
        for (const char *tool : {"Xvfb", "xwininfo", "xprop", "xdotool", "openbox"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP("Xvfb, xwininfo, xprop, xdotool and openbox are needed for this test");
        xserver::copyProgram(m_dir.path(), QStringLiteral(TAMBRELIX_BIN), m_binary);
        const QString data = m_dir.path() + QStringLiteral("/prog/RESSOURCES/DATA1/");
        QVERIFY(QDir().mkpath(data));
        QVERIFY(QFile::copy(QStringLiteral(TEST_DATA_DIR "/records/accents.zvk"),
                            data + QStringLiteral("Martin Paul.zvk")));
        QFile damaged(data + QStringLiteral("Zorro Abime.zvk"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a record\r\n");
        damaged.close();

        xserver::start(m_xvfb, m_display, kPatienceMs);
        m_wm.setProcessEnvironment(env());
        m_wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        QVERIFY(m_wm.waitForStarted(5000));
        const QDeadlineTimer deadline(kPatienceMs);
        while (!run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains(QStringLiteral("window id"))
               && !deadline.hasExpired() && m_wm.state() == QProcess::Running)
            QTest::qWait(50);
        QVERIFY2(!deadline.hasExpired(), m_wm.readAllStandardError().constData());

        m_program.setProcessEnvironment(env());
        m_program.start(m_binary, {});
        QVERIFY(m_program.waitForStarted(5000));
        QVERIFY2(waitFor(kMainTitle),
                 qPrintable(describe(windows()) + QString::fromLocal8Bit(m_program.readAllStandardError())));
    }

    void cleanupTestCase()
    {
        if (m_program.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_program.processId()), SIGTERM);
            if (!m_program.waitForFinished(5000))
                m_program.kill();
            m_program.waitForFinished(3000);
        }
        xserver::stop(m_wm);
        xserver::stop(m_xvfb);
    }

    // The question of a failed row answered, the folder panel closed.
    void cleanup()
    {
        if (!m_question.isEmpty())
            if (const std::optional<Shown> question = find(windows(), m_question)) {
                xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), question->id});
                keys({QStringLiteral("Escape")});
                waitFor(m_question, false);
            }
        if (m_panelOpen)
            toggleFolderPanel();
        m_question.clear();
        m_panelOpen = false;
    }

    // Each question, and the printer dialog, stands above the calendar and the palace of destiny
    // that are kept above the main window, and lies on the screen.
    void questionAboveEveryWindow_data()
    {
        QTest::addColumn<Asked>("what");
        QTest::addColumn<QString>("title");
        QTest::newRow("save") << Asked::Save << QStringLiteral("SAUVEGARDER");
        QTest::newRow("quit") << Asked::Quit << QStringLiteral("QUITTER");
        QTest::newRow("delete") << Asked::Delete << QStringLiteral("EFFACER");
        QTest::newRow("message") << Asked::Load << QStringLiteral("Tambrelix");
        QTest::newRow("printer") << Asked::Print << QStringLiteral("Imprimer");
        QTest::newRow("about") << Asked::About << QStringLiteral("À propos de Tambrelix");
    }

    void questionAboveEveryWindow()
    {
        QFETCH(Asked, what);
        QFETCH(QString, title);
        openSecondaryWindows();
        ask(what, title);
        const std::optional<Shown> question = waitFor(title);
        QVERIFY2(question, qPrintable(describe(windows())));
        QVERIFY2(kScreen.contains(question->frame), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                                                   .arg(title)
                                                                   .arg(question->frame.x())
                                                                   .arg(question->frame.y())
                                                                   .arg(question->frame.width())
                                                                   .arg(question->frame.height())));
        const QList<Shown> opened = windows();
        QVERIFY2(hiddenBy(*question, opened).isEmpty(), qPrintable(hiddenBy(*question, opened)));

        // A click on a secondary window, which the window manager raises, leaves it under the
        // question. The question's move, handled by the window manager after the clicks, tells
        // that they are done.
        for (const QString &other : {kCalendarTitle, kPalaceTitle})
            if (const std::optional<QPoint> at = uncovered(*find(opened, other), question->frame))
                xdotool({QStringLiteral("mousemove"), QString::number(at->x()), QString::number(at->y()),
                         QStringLiteral("click"), QStringLiteral("1")});
        xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), question->id, QStringLiteral("40"),
                 QStringLiteral("40")});
        const QList<Shown> clicked = windows();
        QVERIFY2(hiddenBy(*question, clicked).isEmpty(), qPrintable(hiddenBy(*question, clicked)));

        // Escape answers no.
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), question->id});
        keys({QStringLiteral("Escape")});
        QVERIFY2(!waitFor(title, false), qPrintable(describe(windows())));
        m_question.clear();
        QCOMPARE(m_program.state(), QProcess::Running);
        QVERIFY(QFile::exists(m_dir.path() + QStringLiteral("/prog/RESSOURCES/DATA1/Martin Paul.zvk")));
    }
};

QTEST_GUILESS_MAIN(TestStacking)
#include "test_stacking.moc"
