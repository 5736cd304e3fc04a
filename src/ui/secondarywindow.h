#pragma once
#include <QPointer>
#include <QString>
#include <memory>

// Keeps a secondary window in step with its state, after every render of the main window: the
// widget is made (make() builds it and connects its signals) the first time its state shows it,
// rendered while the state exists, and deleted once the state is unloaded.
template <typename Window, typename State, typename Make, typename Render>
void followState(QPointer<Window> &window, const std::unique_ptr<State> &state, Make make, Render render)
{
    if (!state) {
        if (window) {
            window->hide();
            window->setObjectName(QString()); // gone for every lookup from now on
            window->deleteLater();
            window = nullptr;
        }
        return;
    }
    if (!window) {
        if (!state->visible)
            return; // loaded hidden: the widget waits for its first showing
        window = make();
    }
    render(*window, *state);
}
