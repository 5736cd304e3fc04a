// The first screen costs only what it shows: nothing of printing is loaded until the preview or
// the printer asks for it (the preview then gets the default printer's page, A4 without one), and
// each picture on it is drawn once, at the screen's pixel ratio only; the other themes' pictures
// are drawn when chosen.
#include "support/scripted.h"
#include "support/widgets.h"

#include "pictures/form2.h"
#include "pictures/geometry.h"
#include "platform/qtprinter.h"
#include "ui/chartwidget.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPageSize>
#include <QPrinterInfo>
#include <QToolButton>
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
        for (const QString &key : {state.Picture_KUNDALI, state.Picture_PHOTO, QStringLiteral("Image_Curseur")})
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

QTEST_MAIN(TestFirstScreen)
#include "test_first_screen.moc"
