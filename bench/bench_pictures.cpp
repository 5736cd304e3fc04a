// Benchmark of the pictures kept between runs: every picture a start-up keeps, read back from the
// filled cache as a later start reads it, against drawing the same pictures.
//
// Called from a benchmark main, with a QApplication running (offscreen is fine):
//   void benchKeptPictures(const Services &services, int runs); // prints the figures
#include "app/form1state.h"
#include "pictures/form2.h"
#include "ui/mainwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

void benchKeptPictures(const Services &services, int runs);

namespace {

struct Kept
{
    QString key;
    QSize size;
};

double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Every picture at every size, from the names of the kept files ("<key>-<w>x<h>-<digest>.px").
std::vector<Kept> keptIn(const QString &folder, qint64 *bytes)
{
    static const QRegularExpression name(QStringLiteral("^(.+)-(\\d+)x(\\d+)-[0-9a-f]+\\.px$"));
    std::vector<Kept> out;
    *bytes = 0;
    for (const QFileInfo &f : QDir(folder).entryInfoList({QStringLiteral("*.px")}, QDir::Files)) {
        const QRegularExpressionMatch m = name.match(f.fileName());
        if (m.hasMatch()) {
            out.push_back({m.captured(1), QSize(m.captured(2).toInt(), m.captured(3).toInt())});
            *bytes += f.size();
        }
    }
    return out;
}

// All the pictures, as a new run gets them: nothing in memory.
double showAll(const std::vector<Kept> &pictures)
{
    QPixmapCache::clear();
    QElapsedTimer t;
    t.start();
    bool whole = true;
    for (const Kept &k : pictures)
        whole = !Form2::pixmap(k.key, k.size, 1.0).isNull() && whole;
    const double ms = t.nsecsElapsed() / 1e6;
    return whole ? ms : -1;
}

} // namespace

void benchKeptPictures(const Services &services, int runs)
{
    QTemporaryDir work;
    const QString folder = work.path() + QStringLiteral("/pictures");
    Form2::keepDrawnPicturesIn(folder);
    QPixmapCache::clear();
    {
        Form1State s(services);
        s.programFolder = work.path();
        s.Form_Load();
        MainWindow w(s);
        w.show();
        QCoreApplication::processEvents();
        w.grab();
    }
    qint64 bytes = 0;
    const std::vector<Kept> pictures = keptIn(folder, &bytes);
    std::vector<double> read, drawn;
    for (int i = 0; i < runs; ++i) {
        read.push_back(showAll(pictures));
        Form2::keepDrawnPicturesIn({});
        drawn.push_back(showAll(pictures));
        Form2::keepDrawnPicturesIn(folder);
    }
    Form2::keepDrawnPicturesIn({});
    QPixmapCache::clear();
    if (pictures.empty() || *std::min_element(read.begin(), read.end()) < 0) {
        std::printf("kept pictures: a start kept nothing, or a picture did not come back\n");
        return;
    }
    std::printf("%-34s %9.2f ms  drawn %9.2f ms  (%zu pictures, %.2f MB)\n", "start-up pictures read back",
                medianOf(read), medianOf(drawn), pictures.size(), bytes / 1048576.0);
}
