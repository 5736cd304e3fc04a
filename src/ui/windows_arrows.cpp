#include "ui/secondary.h"

#include "ui/mainwindow.h"

void installArrowWindows(MainWindow &) {}

void syncArrowWindows(MainWindow &) {}
