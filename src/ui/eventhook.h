#pragma once
#include <QEvent>
#include <QObject>
#include <functional>

// Hands the events of the objects it is installed on to a function; true takes the event.
class EventHook : public QObject
{
public:
    using Fn = std::function<bool(QObject *watched, QEvent *event)>;
    EventHook(QObject *parent, Fn fn)
        : QObject(parent)
        , m_fn(std::move(fn))
    {}
    bool eventFilter(QObject *watched, QEvent *event) override { return m_fn(watched, event); }

private:
    Fn m_fn;
};

// A focus change between controls: not a popup opening or closing over the control (its list,
// a menu) nor another window taking or giving back the focus; the control keeps it in this window.
bool focusBetweenControls(const QEvent *event);
