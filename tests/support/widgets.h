#pragma once
// Helpers of the tests that drive the real widgets.
#include <QTest>
#include <QWidget>

// Shows a window and waits until it is on screen.
inline bool shown(QWidget &w)
{
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}
