// The arrow options window, drawing on the chart through the widgets, keep-in-front and the About box.
#include "support/lookat.h"
#include "support/scripted.h"
#include "support/widgets.h"

#include "app/appconfig.h"
#include "app/chartarrows.h"
#include "app/flechestate.h"
#include "app/grandcycle.h"
#include "chart/palette.h"
#include "ui/aproposdialog.h"
#include "ui/chartwidget.h"
#include "pictures/geometry.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Relative luminance and contrast ratio of two colours (sRGB).
double luminance(const QColor &c)
{
    // Undoes the sRGB curve for one channel from 0 to 1; the weights below hold for linear light
    // only.
    const auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
// The lighter colour is always on top, so the order of the arguments does not matter. Equal
// colours give 1, black on white gives 1.05 / 0.05 = 21, and the added 0.05 keeps black from
// dividing by zero.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Sends one event straight to the widget, handled before the call returns. As in Qt generally,
// button is the one that changed and buttons are those held afterwards: a move has no button but
// keeps the left one held, a release has the left button and none held. A mouse event the widget
// ignores goes on to its parent.
void mouse(QWidget *w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A whole left-button drag with a halfway move, so the target sees movement before the end point
// is reached.
void dragOn(QWidget *w, QPointF from, QPointF to)
{
    mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    mouse(w, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    mouse(w, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Alpha is tested first because the arrow layer is transparent where nothing is drawn. The margins
// leave room for smoothed edges around the default pure red.
bool reddish(const QColor &c)
{
    return c.alpha() > 200 && c.red() > 200 && c.green() < 100 && c.blue() < 100;
}

// Looks through all top-level windows and returns null if none has the name. A window that is
// closed but not yet deleted can still be found, so wait for its deletion before looking for a new
// one.
QWidget *flecheWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Fleche"))
            return w;
    return nullptr;
}

} // namespace

// Tests with a main window build their own harness and state; those of the About box alone need
// neither. Events go directly to the widgets, while pixels are read either from the chart's layer,
// which holds finished arrows, or from a grab, which shows what the user sees.
class TestArrowsWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { geometry::installFontSubstitutions(); }

    void drawingOnTheChart()
    {
        Harness h;
        MainWindow w(h.start());
        QVERIFY(shown(w));
        ChartWidget *chart = w.chart();

        // options hidden: a drag leaves the layer empty
        dragOn(chart, QPointF(100, 300), QPointF(300, 300));
        // The point 200, 300 is the middle of the drag, so a drawn line would cover it.
        QCOMPARE(chart->layer().pixelColor(200, 300).alpha(), 0);

        w.action(QStringLiteral("MnuFleche"))->trigger();
        QWidget *fleche = flecheWindow();
        QVERIFY(fleche);
        QVERIFY(fleche->isVisible());
        QVERIFY(fleche->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w.action(QStringLiteral("MnuFleche"))->isChecked());

        // Press and move are sent without the release, to catch the drag halfway.
        mouse(chart, QEvent::MouseButtonPress, QPointF(100, 300), Qt::LeftButton, Qt::LeftButton);
        mouse(chart, QEvent::MouseMove, QPointF(300, 300), Qt::NoButton, Qt::LeftButton);
        QVERIFY(h.state->arrows->rubberBand().shown);
        QCOMPARE(chart->layer().pixelColor(200, 300).alpha(), 0); // the band is on screen only
        QVERIFY(reddish(chart->grab().toImage().pixelColor(200, 300)));
        mouse(chart, QEvent::MouseButtonRelease, QPointF(300, 300), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(int(h.state->arrows->arrowsOnChart().size()), 1);
        // Arrows are stored in design units, 15 to a pixel: the press at 100, 300 becomes 1500,
        // 4500.
        QCOMPARE(h.state->arrows->arrowsOnChart().front().start, QPointF(1500, 4500));
        QVERIFY(reddish(chart->layer().pixelColor(200, 300)));
        QVERIFY(reddish(chart->grab().toImage().pixelColor(200, 300)));

        // the Generate command puts the chart picture back: the arrow is gone
        QTest::mouseClick(w.findChild<QToolButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(chart->layer().pixelColor(200, 300).alpha(), 0);
        QVERIFY(fleche->isVisible());

        // the erase button of the options window does the same
        dragOn(chart, QPointF(100, 100), QPointF(100, 250));
        // The second drag runs down x = 100 from y = 100 to 250, so y = 180 lies on the line.
        QVERIFY(reddish(chart->layer().pixelColor(100, 180)));
        QTest::mouseClick(fleche->findChild<QToolButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(chart->layer().pixelColor(100, 180).alpha(), 0);
        QVERIFY(fleche->isVisible());
    }

    // A press taken by a month-lord or sub-period label keeps its own effect; the drag and the
    // release that reach the chart afterwards draw no arrow, neither from the label nor from the
    // previous press point.
    void dragFromALabelDrawsNothing_data()
    {
        QTest::addColumn<QString>("label");
        // The number that ends the label's name is the box its click must mark.
        QTest::newRow("month lord") << "Label_mois_3";
        QTest::newRow("sub-period") << "Label_Dasha_7";
    }
    void dragFromALabelDrawsNothing()
    {
        QFETCH(QString, label);
        Harness h;
        MainWindow w(h.start());
        QVERIFY(shown(w));
        w.action(QStringLiteral("MnuFleche"))->trigger();
        ChartWidget *chart = w.chart();
        dragOn(chart, QPointF(100, 300), QPointF(300, 300)); // an earlier arrow: its press point stays
        QCOMPARE(int(h.state->arrows->arrowsOnChart().size()), 1);

        auto *l = w.findChild<QLabel *>(label);
        QVERIFY(l && l->isVisible());
        // Sent to the label, not to the chart: the chart gets only what the label lets through.
        dragOn(l, QPointF(5, 5), QPointF(60, 40));
        QCOMPARE(int(h.state->arrows->arrowsOnChart().size()), 1);
        // A band left standing here would mean that the chart had taken the move for a drag of its
        // own.
        QVERIFY(!h.state->arrows->rubberBand().shown);
        // its click marked the box
        QVERIFY(l->font().bold());
        // The two kinds of label mark their box in different places of the state. The last part of
        // the name is the expected number: 3 for Label_mois_3, 7 for Label_Dasha_7.
        QCOMPARE(label.startsWith(QLatin1String("Label_mois")) ? h.state->palaisMois : h.state->grandCycle->palaisDasha,
                 label.section(u'_', -1).toInt());
        // the next press on the chart draws as before
        dragOn(chart, QPointF(100, 100), QPointF(100, 250));
        QCOMPARE(int(h.state->arrows->arrowsOnChart().size()), 2);
    }

    void optionsWindow()
    {
        Harness h;
        h.start();
        MainWindow w(*h.state);
        w.show();
        w.action(QStringLiteral("MnuFleche"))->trigger();
        // A QPointer turns null when the widget is deleted, which lets the test wait for the real
        // end of the window.
        QPointer<QWidget> fleche = flecheWindow();
        QVERIFY(fleche);
        QCOMPARE(fleche->windowTitle(), QStringLiteral("Flêche"));
        QVERIFY(fleche->findChild<QRadioButton *>(QStringLiteral("Option_Fleche_2"))->isChecked());
        // the style buttons lie inside the window and take the theme's background like the frame
        const QColor fond = palette::fromBgr(0xFCCEB4); // couleurFond of the Azur theme
        QCOMPARE(fleche->findChild<QWidget *>(QStringLiteral("Frame1"))->grab().toImage().pixelColor(2, 2), fond);
        for (int i = 1; i <= 3; ++i) {
            auto *style = fleche->findChild<QRadioButton *>(QStringLiteral("Option_Fleche_%1").arg(i));
            QVERIFY2(fleche->rect().contains(style->geometry()), qPrintable(style->text()));
            const QImage img = style->grab().toImage();
            // Sampled near the upper right corner, away from the round indicator that a
            // left-to-right layout puts at the left. A button filling its own background in
            // another colour fails here.
            QCOMPARE(img.pixelColor(img.width() - 4, 2), fond);
        }
        QWidget *mark = fleche->findChild<QWidget *>(QStringLiteral("Shape_selection"));
        QCOMPARE(mark->pos(), QPoint(0, geometry::px(1200)));

        // a colour square, a width row, a style
        QTest::mouseClick(fleche->findChild<QLabel *>(QStringLiteral("Label_couleur_9")), Qt::LeftButton);
        // Colours are kept as decimal text with blue in the high byte: 16711680 is 0xFF0000, so
        // pure blue.
        QCOMPARE(h.state->arrows->Fleche()->couleurFleche, QStringLiteral("16711680"));
        QCOMPARE(mark->pos(), QPoint(geometry::px(360), geometry::px(480)));
        QWidget *picker = fleche->findChild<QWidget *>(QStringLiteral("Picture1"));
        QCOMPARE(picker->toolTip(), QStringLiteral("Epaisseur du trait"));
        // The height of the click picks the row, and here the row sets the width to 9.
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(20, geometry::px(900)));
        QCOMPARE(h.state->arrows->Fleche()->epaisseurFleche, 9);
        // Another row with the right button: the width must stay 9, as only the left button
        // chooses.
        QTest::mouseClick(picker, Qt::RightButton, {}, QPoint(20, geometry::px(100)));
        QCOMPARE(h.state->arrows->Fleche()->epaisseurFleche, 9);
        // the chosen row is shown inverted, the others not
        const QImage img = picker->grab().toImage();
        const QColor back = img.pixelColor(1, geometry::px(1150)); // below the rows, outside any band
        // Height 880 falls in the row chosen at 900, and 450 in one that was not.
        const QColor inRow = img.pixelColor(1, geometry::px(880));
        const QColor otherRow = img.pixelColor(1, geometry::px(450));
        QCOMPARE(otherRow, back);
        // Inverted channel by channel: a background value of 180 would show as 75.
        QCOMPARE(inRow, QColor(255 - back.red(), 255 - back.green(), 255 - back.blue()));
        QTest::mouseClick(fleche->findChild<QRadioButton *>(QStringLiteral("Option_Fleche_3")), Qt::LeftButton);
        QCOMPARE(h.state->arrows->Fleche()->styleFleche, 3);

        // the close box closes it; the menu opens a new one with the defaults
        fleche->close();
        // The state lets go of the window at once, while the widget itself may be deleted later
        // from the event loop; hence the wait below, before flecheWindow() is asked again.
        QVERIFY(!bool(h.state->arrows->Fleche()));
        QVERIFY(!w.action(QStringLiteral("MnuFleche"))->isChecked());
        QTRY_VERIFY(fleche.isNull());
        w.action(QStringLiteral("MnuFleche"))->trigger();
        fleche = flecheWindow();
        QVERIFY(fleche && fleche->isVisible());
        // Colour, width and style were all changed above, so finding 255, 3 and style 2 shows that
        // nothing was carried over from the closed window.
        QCOMPARE(h.state->arrows->Fleche()->couleurFleche, QStringLiteral("255"));
        QCOMPARE(h.state->arrows->Fleche()->epaisseurFleche, 3);
        QVERIFY(fleche->findChild<QRadioButton *>(QStringLiteral("Option_Fleche_2"))->isChecked());
        QCOMPARE(fleche->findChild<QWidget *>(QStringLiteral("Shape_selection"))->pos(), QPoint(0, geometry::px(1200)));
        // and the menu closes it again
        w.action(QStringLiteral("MnuFleche"))->trigger();
        QTRY_VERIFY(fleche.isNull());
    }

    void keepInFront()
    {
        Harness h;
        h.start();
        MainWindow w(*h.state);
        w.show();
        QAction *devant = w.action(QStringLiteral("MnuDevant"));
        devant->trigger();
        QVERIFY(devant->isChecked());
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        // Qt hides a shown window when its flags change, so it has to be shown again after each
        // switch, on and off.
        QVERIFY(w.isVisible());
        devant->trigger();
        QVERIFY(!devant->isChecked());
        QVERIFY(!(w.windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(w.isVisible());
    }

    void aboutBox()
    {
        // Records the addresses instead of opening a browser. It is declared before the box, which
        // keeps a pointer to it, and so outlives it.
        ScriptedLauncher launcher;
        AProposDialog box(&launcher);
        box.show();
        QCOMPARE(box.objectName(), QStringLiteral("a_propos"));
        QCOMPARE(box.windowTitle(), QStringLiteral("À propos de Tambrelix"));
        QCOMPARE(box.findChild<QLabel *>(QStringLiteral("lblTitle"))->text(), QStringLiteral("M.I.R.V.A.N.E"));
        QCOMPARE(box.findChild<QLabel *>(QStringLiteral("lblVersion"))->text(),
                 QStringLiteral("Version ") + appconfig::applicationVersion());
        // Exactly three groups of digits, such as 1.0.0, with nothing before or after.
        QVERIFY(appconfig::applicationVersion().contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))));
        QVERIFY(box.findChild<QLabel *>(QStringLiteral("lblDescription"))
                    ->text()
                    .startsWith(QStringLiteral("Concepteur\n")));
        QVERIFY(box.findChild<QLabel *>(QStringLiteral("Lbl_merci"))
                    ->text()
                    .startsWith(QStringLiteral("- remerciements -\n")));
        QLabel *link = box.findChild<QLabel *>(QStringLiteral("LblInternet"));
        QCOMPARE(link->text(), appconfig::siteAddress());
        QCOMPARE(link->toolTip(), QStringLiteral("Aller sur le site de l'auteur"));
        QTest::mouseClick(link, Qt::LeftButton);
        // The expected address goes through QUrl as well, so a difference in spelling alone does
        // not count. The list also shows that one click opens it once.
        QCOMPARE(launcher.openedUrls, QStringList{QUrl(appconfig::siteAddress()).toString()});
        QVERIFY(box.isVisible()); // the box stays open
        QTest::keyClick(&box, Qt::Key_Return);
        QVERIFY(!box.isVisible());
    }

    // Every text of the About box stands out from what lies behind it: its ink against each
    // pixel its glyphs cover, measured on two screenshots, with the texts and without.
    void aboutBoxReadable()
    {
        // No launcher is needed, as this test never clicks the link.
        AProposDialog box(nullptr);
        QVERIFY(shown(box));
        // Both screenshots get the same format, so that their pixels can be compared as plain
        // numbers.
        const QImage with = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
        keepToLookAt(with, QStringLiteral("a_propos.png"));
        const char *const names[] = {"lblTitle", "lblVersion", "lblDescription", "LblInternet", "Lbl_merci"};
        // The texts are kept here because the labels are emptied for the second screenshot.
        QHash<QString, QString> texts;
        for (const char *name : names) {
            auto *l = box.findChild<QLabel *>(QLatin1String(name));
            texts[QLatin1String(name)] = l->text();
            l->setText(QString());
        }
        // Taken only once every label is empty: a pixel that differs between the two images then
        // belongs to a glyph.
        const QImage without = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (const char *name : names) {
            auto *l = box.findChild<QLabel *>(QLatin1String(name));
            l->setText(texts[QLatin1String(name)]);
            const QColor ink = l->palette().color(QPalette::WindowText);
            // The screenshot is in device pixels and the label's geometry is not. At a ratio of 2,
            // a label at 10, 20 sized 100 by 30 is found at 20, 40 with 200 by 60 pixels.
            const QRect r(l->mapTo(&box, QPoint(0, 0)) * box.devicePixelRatio(), l->size() * box.devicePixelRatio());
            // Starts above 21, the highest ratio there is, so the first glyph pixel replaces it.
            double worst = 100;
            int glyphs = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (with.pixel(x, y) != without.pixel(x, y)) {
                        ++glyphs;
                        // Uses the label's full ink colour, not the pixel of the first image:
                        // smoothed glyph edges are blends and would give a false low contrast.
                        worst = std::min(worst, contrast(ink, QColor(without.pixel(x, y))));
                    }
            // Without glyph pixels worst would stay at 100 and the next check would pass on an
            // invisible text.
            QVERIFY2(glyphs > 0, name);
            // 4.5 to 1 is the WCAG level AA minimum for text of normal size.
            QVERIFY2(worst >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(QLatin1String(name)).arg(worst)));
        }
    }

    void aboutBoxFromTheMenu_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    void aboutBoxFromTheMenu()
    {
        QFETCH(int, key);
        Harness h;
        h.start();
        MainWindow w(*h.state);
        w.show();
        bool seen = false;
        // Queued before the menu is triggered, because trigger() does not return while the box is
        // open; the timer fires inside the box's own event loop.
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            seen = box && box->objectName() == QLatin1String("a_propos");
            if (box)
                QTest::keyClick(box, Qt::Key(key));
        });
        QTimer guard; // never hang the test if the key did not close it
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        });
        guard.start(5000);
        w.action(QStringLiteral("MnuPropos"))->trigger(); // modal: returns when the box is closed
        // A single-shot timer is inactive once it has fired, so an active guard proves that the
        // key closed the box, not the timeout.
        QVERIFY(guard.isActive());
        QVERIFY(seen);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TestArrowsWindows)
#include "test_arrows_windows.moc"
