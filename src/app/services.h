#pragma once
#include <QDate>
#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// What the window state needs from the platform. Tests script these.

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    virtual QDateTime now() const = 0;
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // Modal OK/Cancel question: 1 for OK, 2 for Cancel or a box closed without an answer.
    virtual int okCancel(const QString &title, const QString &message) = 0;
    // Modal message with an OK button.
    virtual void message(const QString &title, const QString &text) = 0;
};

class Timers
{
public:
    virtual ~Timers() = default;
    // Runs fn once, after the given seconds, from the event loop.
    virtual void after(double seconds, std::function<void()> fn) = 0;
};

class Launcher
{
public:
    virtual ~Launcher() = default;
    virtual bool openUrl(const QUrl &url) = 0;           // http and https only
    virtual bool openLocalFile(const QString &path) = 0; // with the desktop's program for it
    // The path of the first text editor or calculator found on this system, or an empty text.
    virtual QString findTextEditor() const = 0;
    virtual QString findCalculator() const = 0;
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
};

class QPagedPaintDevice;

// The system printer and its dialog.
class PrinterDialog
{
public:
    virtual ~PrinterDialog() = default;
    // The full physical page of the printer that printing would use, in inches; A4 when no
    // printer is installed.
    virtual QSizeF pageInches() const = 0;
    // The printer dialog, modal, without a page range, for the document of that name (which a
    // printing into a file offers as the file's name). The printer chosen, set up as the
    // dialog left it (a PDF file included), or null for Cancel or a failure of the dialog.
    // Owned by the service, valid until the next call.
    virtual QPagedPaintDevice *showPrinter(const QString &documentName) = 0;
    // Why painting on the printer last returned by showPrinter could not begin, in French.
    virtual QString whyNotPrinting() const = 0;
};

struct Services
{
    Clock *clock = nullptr;
    Dialogs *dialogs = nullptr;
    Timers *timers = nullptr;
    Launcher *launcher = nullptr;
    std::function<void()> quit;             // ends the program at once
    std::function<bool()> otherCopyRunning; // true when another copy of the program runs
    PrinterDialog *printer = nullptr;

    QDate today() const { return clock ? clock->today() : QDate::currentDate(); } // the system's without a clock
};
