#pragma once
#include <QString>
#include "ui/toolwindow.h"
#include <array>
#include <functional>

class QLabel;

// The palace-of-destiny window: five captions over its background picture. It shows what the
// state computed when the window was loaded; its close box asks the state to unload it.
class PalaisDuDestin : public ToolWindow
{
    Q_OBJECT
public:
    explicit PalaisDuDestin(QWidget *owner);

    void setCaptions(const std::array<QString, 5> &captions);

private:
    std::array<QLabel *, 5> m_labels{};
};
