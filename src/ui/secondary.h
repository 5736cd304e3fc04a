#pragma once
// The secondary windows of the main window. Each area installs its connections once and renders its
// windows from the state after every render of the main window.
class MainWindow;

void installCycleWindows(MainWindow &w); // palace of destiny
void syncCycleWindows(MainWindow &w);
void installAgeWindows(MainWindow &w);   // periods window, age chooser
void syncAgeWindows(MainWindow &w);
void installArrowWindows(MainWindow &w); // arrow options, arrows on the chart, About box
void syncArrowWindows(MainWindow &w);
