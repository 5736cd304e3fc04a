#include "ui/secondary.h"

#include "ui/mainwindow.h"

void installAgeWindows(MainWindow &) {}

void syncAgeWindows(MainWindow &) {}
