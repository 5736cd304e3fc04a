#pragma once
#include <memory>

// A secondary window's state is owned by the main window's state through a std::unique_ptr:
// created on first use (its constructor is the window's load handling), deleted on unload.
// Each such class has a `visible` flag and reads the main window through a const reference.
template <typename State> bool isShown(const std::unique_ptr<State> &window)
{
    return window && window->visible;
}
