#include "app/form1state.h"

// The calendar window: hidden from the main window's commands through the hook its window installs.

namespace {
void run(const std::function<void()> &hook)
{
    if (hook)
        hook();
}
} // namespace

void Form1State::hideCalendar() { run(neighbours.hideCalendar); }
