#pragma once
#include "app/services.h"

class QWidget;

class SystemClock : public Clock
{
public:
    QDate today() const override;
    QDateTime now() const override;
};

class MessageBoxDialogs : public Dialogs
{
public:
    QWidget *parent = nullptr;
    int okCancel(const QString &title, const QString &message) override;
    void message(const QString &title, const QString &text) override;
};

class EventLoopTimers : public Timers
{
public:
    void after(double seconds, std::function<void()> fn) override;
};

class DesktopLauncher : public Launcher
{
public:
    bool openUrl(const QUrl &url) override;
    bool openLocalFile(const QString &path) override;
    QString findTextEditor() const override;
    QString findCalculator() const override;
    // The first of the candidates found on PATH, or an empty text.
    static QString findProgram(const QStringList &candidates);
    bool startProgram(const QString &program, const QStringList &arguments) override;
};

namespace platform {

// A dialog the program waits for stands above every window of the program, the secondary windows
// kept on top included: set before it shows.
void keepAbove(QWidget &dialog);

// Text editors and calculators looked for on PATH, in this order.
QStringList textEditors();
QStringList calculators();

// A web address as the program opens it: http or https only; a bare "www." gets "http://".
QUrl webAddress(const QString &text);

} // namespace platform
