#pragma once
// The print preview's figures (bench_preview.cpp).
#include "support/text_placement.h"

class Form1State;
class MainWindow;

struct PreviewFigures
{
    double boxClick = 0;    // ms, a click on a box of the print options to the repainted preview
    double sheetOnly = 0;   // ms, the sheet alone drawn on the preview
    double bareRepaint = 0; // ms, a bare repaint of the main window
    double sheetAfresh = 0; // ms, the sheet drawn with nothing kept from earlier drawings
    bool stayedOpen = false;
    textplacement::Result placement; // each text's ink against the printed page's
};

// Opens the preview of the window's consultant and measures it, each timing the median of `runs`;
// false when its windows are not found.
bool benchPreview(MainWindow &w, Form1State &s, int runs, PreviewFigures &out);
void printPreviewFigures(const PreviewFigures &f);
