// The first screen costs only what it shows: nothing of printing is loaded until the preview or
// the printer asks for it (the preview then gets the default printer's page, A4 without one), and
// each picture on it is drawn once, at the screen's pixel ratio only, again on a screen of another
// ratio; the other themes' pictures are drawn when chosen.
#include "support/scripted.h"
#include "support/widgets.h"

#include "app/recordcommands.h"
#include "pictures/form2.h"
#include "pictures/geometry.h"
#include "platform/qtprinter.h"
#include "ui/chartwidget.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPageSize>
#include <QPixmapCache>
#include <QPrinterInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <set>

namespace {

// The print plugin or the print server's client library, when loaded in this process.
QStringList printingLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    QStringList out;
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("/proc/self/maps unreadable")};
    for (const QByteArray &line : maps.readAll().split('\n'))
        if (line.contains("/printsupport/") || line.contains("/libcups"))
            out << QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
    out.removeDuplicates();
    return out;
}

// The pictures a window shows: those of its visible labels and buttons.
std::set<QString> picturesShown(const QWidget &w)
{
    std::set<QString> keys;
    for (const QWidget *c : w.findChildren<QWidget *>()) {
        const QString key = c->property("pictureKey").toString();
        if (!key.isEmpty() && c->isVisible())
            keys.insert(key);
    }
    return keys;
}

} // namespace

class TestFirstScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { geometry::installFontSubstitutions(); }

    // First in this process: nothing else has touched printing or the pictures yet. The start-up
    // as the program makes it, with the system printer service, to the painted main window.
    void firstScreen()
    {
        QVERIFY2(printingLibraries().isEmpty(), qPrintable(printingLibraries().join(QStringLiteral(", "))));
        Harness h;
        PrintDialogPrinter printer;
        Services sv{&h.clock, &h.dialogs, &h.timers, &h.launcher, [] {}, [] { return false; }, &printer};
        Form1State state(sv);
        state.programFolder = h.dir.path();
        QVERIFY(state.Form_Load());
        MainWindow w(state);
        printer.parent = &w;
        QVERIFY(shown(w));
        w.grab();
        QVERIFY2(printingLibraries().isEmpty(), qPrintable(printingLibraries().join(QStringLiteral(", "))));

        // Each picture drawn once: the chart, the decorations and buttons, the pointer.
        const int drawn = Form2::parses();
        std::set<QString> keys = picturesShown(w);
        QVERIFY(keys.count(QStringLiteral("Image_Titre_Mirvane_1")) && keys.count(QStringLiteral("Diskette_0")));
        for (const QString &key :
             {state.Picture_KUNDALI, state.records->Picture_PHOTO, QStringLiteral("Image_Curseur")})
            QVERIFY2(Form2::has(key) && keys.insert(key).second, qPrintable(key));
        QCOMPARE(drawn, int(keys.size()));
        w.grab();
        w.act([&] { state.Command2_Click(); });
        w.grab();
        QCOMPARE(Form2::parses(), drawn);

        // Another theme's pictures are drawn when it is chosen, once.
        w.action(QStringLiteral("MnuMauve_Aum"))->trigger();
        w.grab();
        QVERIFY(Form2::parses() > drawn);
        const int mauve = Form2::parses();
        w.action(QStringLiteral("MnuAzur_cycle"))->trigger();
        w.grab();
        w.action(QStringLiteral("MnuMauve_Aum"))->trigger();
        w.grab();
        QCOMPARE(Form2::parses(), mauve);
    }

    // Moved to a screen of another pixel ratio, the window's pictures are drawn again for it: the
    // decorations, the chart and the buttons.
    void movedToAnotherRatio()
    {
        const QList<QScreen *> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        QCOMPARE(screens[0]->devicePixelRatio(), 1.0);
        QCOMPARE(screens[1]->devicePixelRatio(), 2.0);
        Harness h;
        h.start();
        MainWindow w(*h.state);
        QVERIFY(shown(w));
        auto *title = w.findChild<QLabel *>(QStringLiteral("Image_Titre"));
        auto *save = w.findChild<QToolButton *>(QStringLiteral("Command_Disk_Vert"));
        QCOMPARE(title->pixmap().devicePixelRatio(), 1.0);
        const QImage chartAtOne = w.chart()->grab().toImage();

        w.windowHandle()->setScreen(screens[1]);
        QTRY_COMPARE(w.screen(), screens[1]);
        QCOMPARE(title->pixmap().devicePixelRatio(), 2.0);
        QCOMPARE(title->pixmap().size(), title->size() * 2);
        const QImage chart = w.chart()->grab().toImage();
        QCOMPARE(chart.devicePixelRatio(), 2.0);
        const QImage background = Form2::pixmap(h.state->Picture_KUNDALI, w.chart()->size(), 2.0).toImage();
        QCOMPARE(chart.convertToFormat(QImage::Format_RGB32).pixel(40, 40),
                 background.convertToFormat(QImage::Format_RGB32).pixel(40, 40));
        QVERIFY(chart.size() == chartAtOne.size() * 2);
        const QImage button = save->grab().toImage();
        QCOMPARE(button.devicePixelRatio(), 2.0);
        const QImage picture = save->icon().pixmap(save->iconSize(), 2.0).toImage();
        QCOMPARE(picture.size(), save->iconSize() * 2);

        w.windowHandle()->setScreen(screens[0]);
        QTRY_COMPARE(w.screen(), screens[0]);
        QCOMPARE(title->pixmap().devicePixelRatio(), 1.0);
    }

    // A later start reads the pictures drawn by an earlier one, draws none, and shows the very
    // same screen in each theme as when every picture is drawn.
    void laterStartShowsTheSameScreen()
    {
        QApplication::setCursorFlashTime(0);
        const auto screens = [] {
            Harness h;
            h.start();
            MainWindow w(*h.state);
            QList<QImage> out;
            if (!shown(w))
                return out;
            for (const char *theme : {"MnuAzur_cycle", "MnuAzur_Aum", "MnuMauve_cycle", "MnuMauve_Aum"}) {
                w.action(QString::fromLatin1(theme))->trigger();
                out << w.grab().toImage();
            }
            return out;
        };
        QPixmapCache::clear();
        const QList<QImage> drawn = screens();
        QCOMPARE(drawn.size(), 4);
        QTemporaryDir dir;
        Form2::keepDrawnPicturesIn(dir.path());
        QPixmapCache::clear();
        QVERIFY(screens() == drawn);
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).size() > 20);

        QPixmapCache::clear();
        const int before = Form2::parses();
        QVERIFY(screens() == drawn);
        QCOMPARE(Form2::parses(), before);
        Form2::keepDrawnPicturesIn({});
    }

    // A disabled button shows the style's grey look of the same drawing.
    void disabledButtonPicture()
    {
        const QIcon icon = Form2::icon(QStringLiteral("Diskette_1"));
        const QImage normal = icon.pixmap(QSize(29, 29), 1.0).toImage();
        const QImage grey = icon.pixmap(QSize(29, 29), 1.0, QIcon::Disabled).toImage();
        QCOMPARE(grey.size(), normal.size());
        QVERIFY(grey != normal);
    }

    // The preview's page: the default printer's page, A4 without a printer.
    void pageOfTheDefaultPrinter()
    {
        PrintDialogPrinter printer;
        const QSizeF inches = printer.pageInches();
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        const QSizeF expected = info.isNull() || info.defaultPageSize().size(QPageSize::Inch).isEmpty()
                                    ? QPageSize(QPageSize::A4).size(QPageSize::Inch)
                                    : info.defaultPageSize().size(QPageSize::Inch);
        QCOMPARE(inches, expected);
        if (info.isNull()) {
            QVERIFY(qAbs(inches.width() - 210 / 25.4) < 0.01);
            QVERIFY(qAbs(inches.height() - 297 / 25.4) < 0.01);
        }
    }
};

// Two screens, of pixel ratio 1 (the first, where windows open) and 2; the platform lists them in
// the reverse order of the configuration.
int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("screens.json")));
    if (!config.open(QIODevice::WriteOnly)
        || config.write(R"({"screens": [
            {"name": "2", "x": 1280, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "dpr": 2},
            {"name": "1", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "dpr": 1}]})")
               < 0)
        return 1;
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    QApplication app(argc, argv);
    TestFirstScreen test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_first_screen.moc"
