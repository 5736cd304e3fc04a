// The print preview: a click on a box of the print options to the repainted preview, the sheet
// alone drawn on the preview against a bare repaint of the main window, and where each text of
// the preview puts its ink against the printed page rendered at the preview's size.
#include "bench_preview.h"

#include "app/form1state.h"
#include "app/printcommands.h"
#include "print/sheet.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double msSince(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

bool benchPreview(MainWindow &w, Form1State &s, int runs, PreviewFigures &out)
{
    // Measured: a click on the "Note" box of the options window, its redraw of the sheet on the
    // preview and the repaint of the preview; target one frame (16 ms). Then the sheet alone on
    // the 3.5-inch preview image, against a bare repaint of the main window.
    w.action(QStringLiteral("MnuApercu_Impression"))->trigger();
    QCoreApplication::processEvents();
    QCheckBox *note = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("Option_impression"))
            note = top->findChild<QCheckBox *>(QStringLiteral("Check_noteImprime"));
    auto *preview = w.findChild<QLabel *>(QStringLiteral("Picture2"));
    if (!note || !preview) {
        std::fprintf(stderr, "preview or options window not found\n");
        return false;
    }
    std::vector<double> boxClick, sheetOnly, bareRepaint;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        note->click();
        preview->grab();
        boxClick.push_back(msSince(t));
        t.restart();
        s.printing->redrawPreview();
        sheetOnly.push_back(msSince(t));
        t.restart();
        w.grab();
        bareRepaint.push_back(msSince(t));
    }
    out.boxClick = median(boxClick);
    out.sheetOnly = median(sheetOnly);
    out.bareRepaint = median(bareRepaint);
    out.stayedOpen = s.printing->Picture2 && s.printing->Option_impression();

    // The same sheet with nothing kept from earlier drawings: every glyph, text and picture drawn.
    const PrintCommands::PreviewPicture &box = s.printing->previewPicture();
    const print::SheetInput in = s.printing->sheetInput();
    std::vector<double> afresh;
    for (int i = 0; i < std::max(3, runs / 5); ++i) {
        QElapsedTimer t;
        t.start();
        print::miniature(box.page, box.image.size(), [&](print::Page &p) { print::PrintRoutine(p, in, 1.0, false); });
        afresh.push_back(msSince(t));
    }
    out.sheetAfresh = median(afresh);

    // Where the texts of the sheet as it stands fall on the preview.
    QTemporaryDir folder;
    out.placement = textplacement::measure(
        box.page, box.image.size(), [&](print::Page &p) { print::PrintRoutine(p, in, 1.0, false); },
        [&](const textplacement::Drawing &draw) { return print::miniature(box.page, box.image.size(), draw); },
        folder.path());
    return true;
}

void printPreviewFigures(const PreviewFigures &f)
{
    std::printf("%-34s %9.2f ms  (target under 16 ms) %s\n", "check-box click to redrawn preview", f.boxClick,
                f.boxClick < 16 ? "ok" : "OVER");
    const double ratio = f.bareRepaint > 0 ? f.sheetOnly / f.bareRepaint : 0.0;
    std::printf("%-34s %9.2f ms  floor %9.2f ms  ratio %5.2f  (target 1.5) %s\n", "sheet on the 3.5-inch preview",
                f.sheetOnly, f.bareRepaint, ratio, ratio <= 1.5 ? "ok" : "OVER");
    std::printf("  (floor: a bare repaint of the main window)\n");
    std::printf("  the sheet drawn afresh, with nothing kept from earlier drawings: %.2f ms\n", f.sheetAfresh);
    if (!f.placement.failure.isEmpty()) {
        std::printf("%-34s not measured: %s\n", "text placement on the preview", qPrintable(f.placement.failure));
    } else {
        const textplacement::Placement worst = f.placement.worst();
        std::printf("%-34s median %.3f px, worst %.3f px (target 0.3 at most) %s\n", "text ink against the page",
                    f.placement.median(), worst.offset, worst.offset <= 0.3 ? "ok" : "OVER");
        std::printf("  (%zu texts; the worst: \"%s\")\n", f.placement.texts.size(), qPrintable(worst.text));
    }
    if (!f.stayedOpen)
        std::printf("warning: the preview did not stay open\n");
}
