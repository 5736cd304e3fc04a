#include "ui/secondary.h"

#include "ui/mainwindow.h"

void installCycleWindows(MainWindow &) {}

void syncCycleWindows(MainWindow &) {}
