// Benchmark of long notes: a record whose note is one unbroken line of 1 MB loaded into the window
// (read, the chain, the notes box laid out and painted), target under 1 s; then a keystroke in the
// middle of a note of one 100 KB line (the edit, the state and the box repainted), target one
// frame (16 ms).
//
// Called from a benchmark main, with a QApplication running (offscreen is fine):
//   void benchLongNotes(const Services &services, int runs); // prints the figures
#include "app/form1state.h"
#include "app/recordcommands.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>

#include <algorithm>
#include <cstdio>
#include <vector>

void benchLongNotes(const Services &services, int runs);

namespace {

double medianMs(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A record whose note is one line of `size` letters, no blank in it.
QString writeNoteRecord(const Form1State &s, const QString &name, int size)
{
    QByteArray note(size, 'a');
    for (int i = 0; i < size; ++i)
        note[i] = char('a' + i % 26);
    const QString path = s.files.dossierData + name;
    QFile f(path);
    const QByteArray bytes = "\"Anne\",\"Martin\",\"31\",\"03\",\"19\",\"62\",0,\"\",\"" + note + "\"\r\n";
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return path;
}

} // namespace

void benchLongNotes(const Services &services, int runs)
{
    QTemporaryDir folder;
    Form1State s(services);
    s.programFolder = folder.path();
    s.Form_Load();
    MainWindow w(s);
    w.show();
    QCoreApplication::processEvents();
    w.grab();
    auto *note = w.findChild<QPlainTextEdit *>(QStringLiteral("Text_Note"));
    const QString long1M = writeNoteRecord(s, QStringLiteral("Long Un.zvk"), 1 << 20);
    const QString long100K = writeNoteRecord(s, QStringLiteral("Long Cent.zvk"), 100 * 1024);
    const QString shortNote = writeNoteRecord(s, QStringLiteral("Court.zvk"), 10);

    // Each load follows the load of a short note, so that the box is laid out anew.
    std::vector<double> load;
    bool loaded = true;
    for (int i = 0; i < runs; ++i) {
        w.act([&] { loaded = s.records->loadRecord(shortNote) && loaded; });
        w.grab();
        QElapsedTimer t;
        t.start();
        w.act([&] { loaded = s.records->loadRecord(long1M) && loaded; });
        w.grab();
        load.push_back(t.nsecsElapsed() / 1e6);
    }
    loaded = loaded && note->toPlainText().size() == (1 << 20);

    w.act([&] { loaded = s.records->loadRecord(long100K) && loaded; });
    w.grab();
    note->setFocus();
    QTextCursor c = note->textCursor();
    c.setPosition(50 * 1024);
    note->setTextCursor(c);
    std::vector<double> key;
    for (int i = 0; i < runs * 3; ++i) {
        QElapsedTimer t;
        t.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(note, &press);
        w.grab();
        key.push_back(t.nsecsElapsed() / 1e6);
    }
    const bool typed = note->toPlainText().size() == 100 * 1024 + runs * 3;

    const double loadMs = medianMs(load), keyMs = medianMs(key);
    std::printf("%-34s %9.2f ms  (target under 1000 ms) %s\n", "record with a 1 MB one-line note", loadMs,
                loadMs < 1000 ? "ok" : "OVER");
    std::printf("%-34s %9.2f ms  (target under 16 ms) %s\n", "keystroke in a 100 KB one-line note", keyMs,
                keyMs < 16 ? "ok" : "OVER");
    if (!loaded || !typed)
        std::printf("warning: the long notes did not load or take the keys as expected\n");
}
