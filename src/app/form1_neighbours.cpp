#include "app/form1state.h"

// Print preview and print options windows: closed from the main window's commands
// through the hooks their windows install.

namespace {
void run(const std::function<void()> &hook)
{
    if (hook)
        hook();
}
} // namespace

void Form1State::apercu_impression_Invisible() { run(neighbours.apercu_impression_Invisible); }

void Form1State::unloadOptionImpression() { run(neighbours.unloadOptionImpression); }
