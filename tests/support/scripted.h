#pragma once
// Scripted platform services for tests: a clock that says what the test wants, dialogs that answer
// from a script and remember what they were asked, timers that fire only when the test advances time.
#include "app/form1state.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QTest>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <vector>

class ScriptedClock : public Clock
{
public:
    QDateTime current{QDate(2025, 6, 15), QTime(10, 0)};
    QDate today() const override { return current.date(); }
    QDateTime now() const override { return current; }
};

class ScriptedDialogs : public Dialogs
{
public:
    struct Asked
    {
        QString title, text;
    };
    std::vector<Asked> questions, messages;
    int answer = 2; // Cancel unless the test says otherwise
    int okCancel(const QString &title, const QString &message) override
    {
        questions.push_back({title, message});
        return answer;
    }
    void message(const QString &title, const QString &text) override { messages.push_back({title, text}); }
};

class ScriptedTimers : public Timers
{
public:
    struct Pending
    {
        double due;
        std::function<void()> fn;
    };
    double now = 0;
    std::vector<Pending> pending;
    void after(double seconds, std::function<void()> fn) override { pending.push_back({now + seconds, std::move(fn)}); }
    // Moves time on and runs what fell due, in order.
    void advance(double seconds)
    {
        const double end = now + seconds;
        for (;;) {
            auto it = std::min_element(pending.begin(), pending.end(),
                                       [](const Pending &a, const Pending &b) { return a.due < b.due; });
            if (it == pending.end() || it->due > end + 1e-9)
                break;
            now = it->due;
            auto fn = std::move(it->fn);
            pending.erase(it);
            fn();
        }
        now = end;
    }
};

class ScriptedLauncher : public Launcher
{
public:
    QStringList openedUrls, openedFiles, started;
    QString textEditor, calculator; // what the look-ups find
    bool startFails = false;        // no program starts
    bool openUrl(const QUrl &url) override
    {
        openedUrls << url.toString();
        return true;
    }
    bool openLocalFile(const QString &path) override
    {
        openedFiles << path;
        return true;
    }
    QString findTextEditor() const override { return textEditor; }
    QString findCalculator() const override { return calculator; }
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        started << (program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
        return !startFails;
    }
};

// The printer dialog: confirmed into a PDF file (A4 unless told), or cancelled while pdfPath is
// empty. onDialog runs while the dialog shows.
class ScriptedPrinter : public PrinterDialog
{
public:
    QString pdfPath;
    QSizeF page = QPageSize(QPageSize::A4).size(QPageSize::Inch);
    int shown = 0;
    QString documentName; // the name the last dialog was given
    std::function<void()> onDialog;
    std::unique_ptr<QPdfWriter> writer;
    QSizeF pageInches() const override { return page; }
    QPagedPaintDevice *showPrinter(const QString &name) override
    {
        ++shown;
        documentName = name;
        if (onDialog)
            onDialog();
        if (pdfPath.isEmpty())
            return nullptr;
        writer = std::make_unique<QPdfWriter>(pdfPath);
        writer->setPageSize(QPageSize(page, QPageSize::Inch));
        writer->setResolution(300);
        return writer.get();
    }
    QString whyNotPrinting() const override { return QStringLiteral("le fichier ne peut pas être écrit."); }
};

// A window state on scripted services, in a fresh program folder.
struct Harness
{
    ScriptedClock clock;
    ScriptedDialogs dialogs;
    ScriptedTimers timers;
    ScriptedLauncher launcher;
    ScriptedPrinter printer;
    bool quitCalled = false;
    bool otherCopy = false;
    QTemporaryDir dir;
    std::unique_ptr<Form1State> state;

    Harness()
    {
        Services s{&clock,  &dialogs, &timers, &launcher, [this] { quitCalled = true; }, [this] { return otherCopy; },
                   &printer};
        state = std::make_unique<Form1State>(s);
        state->programFolder = dir.path();
    }
    QString res(const QString &rel = {}) const { return dir.path() + QStringLiteral("/RESSOURCES/") + rel; }
    // Start-up as the program does it.
    Form1State &start()
    {
        state->Form_Load();
        return *state;
    }
};

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
