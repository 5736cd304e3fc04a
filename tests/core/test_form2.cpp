#include "pictures/form2.h"
#include "pictures/geometry.h"
#include "support/nospace.h"

#include <QBuffer>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <array>
#include <queue>
#include <set>

namespace {

struct Expected
{
    const char *key;
    int w, h;
};

// Every picture of the store with the size it is drawn for (pixels; 15 twips = 1 pixel).
constexpr Expected kPictures[] = {
    {"Image_Kundali_0", 491, 479},
    {"Image_Kundali_1", 491, 479},
    {"Image_Kundali_2", 491, 479},
    {"Image_Kundali_3", 491, 479},
    {"Picture_NoirBlanc", 491, 479},
    {"Image_AUM", 218, 218},
    {"ImageTriDeva_NB_1", 46, 46},
    {"ImageTriDeva_NB_2", 46, 46},
    {"Image_PalaisDestin_NB", 309, 224},
    {"PalaisDestin_fond", 207, 163},
    {"TriDeva_C", 18, 18},
    {"TriDeva_T", 18, 18},
    {"CycleBouton_0", 32, 32},
    {"CycleBouton_1", 32, 32},
    {"Diskette_0", 32, 32},
    {"Diskette_1", 32, 32},
    {"reset_efface_0", 32, 32},
    {"reset_efface_1", 32, 32},
    {"Image_efface_Photo", 32, 32},
    {"Image_Web_Efface", 32, 32},
    {"DOSSIER_1", 32, 32},
    {"DOSSIER_2", 32, 32},
    {"DOSSIER_3", 32, 32},
    {"DOSSIER_4", 32, 32},
    {"Image_Ganesha", 130, 180},
    {"Image_Curseur", 32, 32},
    {"Image_Deplace", 32, 32},
    {"Image_heure_0", 16, 24},
    {"Image_heure_1", 16, 24},
    {"Image_Titre_Mirvane_0", 297, 58},
    {"Image_Titre_Mirvane_1", 297, 58},
    {"Image_nuage_Bas_0", 93, 28},
    {"Image_nuage_Bas_1", 93, 28},
    {"Image_nuage_haut_0", 313, 66},
    {"Image_nuage_haut_1", 313, 66},
    {"Image_DateNow_0", 32, 32},
    {"Image_DateNow_1", 32, 32},
    {"Image_cal_Julien", 17, 17},
    {"Btn_cycle_partiel", 16, 24},
    {"Fleche_efface", 30, 30},
    {"Fleche_deco", 48, 48},
    {"Fleche_gauche", 39, 29},
    {"Fleche_droite", 39, 29},
    {"Image_Internet", 32, 32},
    {"Image_Bouton_Image", 32, 32},
    {"Image_categorie", 32, 32},
    {"BtnToday", 29, 32},
    {"Image_Impression", 32, 32},
    {"Btn_Ferme", 32, 32},
    {"Btn_remise", 13, 19},
    {"Option_deco", 7, 13},
    {"Option_fond", 220, 193},
};

// Chart boxes 1..12 (index 0 unused): top-left corner of the palace-number label and of the
// tri-deva marker, in twips from the chart's top-left corner.
constexpr std::array<QPoint, 13> kLabel = {{{0, 0},
                                            {3440, 1680},
                                            {5070, 1680},
                                            {6700, 1680},
                                            {6700, 3285},
                                            {6700, 4890},
                                            {6700, 6480},
                                            {5070, 6480},
                                            {3440, 6480},
                                            {1800, 6480},
                                            {1800, 4890},
                                            {1800, 3285},
                                            {1800, 1680}}};
constexpr std::array<QPoint, 13> kMarker = {{{0, 0},
                                             {2080, 400},
                                             {3720, 400},
                                             {5360, 400},
                                             {5360, 2020},
                                             {5360, 3620},
                                             {5360, 5220},
                                             {3720, 5220},
                                             {2080, 5220},
                                             {450, 5220},
                                             {450, 3620},
                                             {450, 2020},
                                             {450, 400}}};
constexpr QSize kLabelSize(260, 300);
constexpr int kMarkerSize = 270;

// Printed sheet, in inches: where the black-and-white chart goes, and per box the points the page
// writes at (palace number, grand-cycle lord, month date) and its marker anchor.
constexpr QRectF kPrintedChart(0.5, 3.0, 5.67, 5.5);
struct PrintedBox
{
    QPointF palace, lord, monthDate, mark;
};
const std::array<PrintedBox, 13> kPrinted = {{{},
                                              {{3.16, 4.34}, {2.4, 3.37}, {2.4, 4.32}, {1.97, 3.178}},
                                              {{4.42, 4.34}, {3.65, 3.37}, {3.65, 4.32}, {3.2281, 3.18}},
                                              {{5.68, 4.34}, {4.92, 3.37}, {4.92, 4.32}, {4.486, 3.178}},
                                              {{5.68, 5.57}, {4.92, 4.6}, {4.92, 5.55}, {4.486, 4.408}},
                                              {{5.68, 6.79}, {4.92, 5.81}, {4.92, 6.79}, {4.486, 5.631}},
                                              {{5.68, 8.02}, {4.92, 7.07}, {4.92, 8.03}, {4.486, 6.852}},
                                              {{4.42, 8.02}, {3.65, 7.07}, {3.65, 8.03}, {3.2281, 6.852}},
                                              {{3.16, 8.02}, {2.4, 7.07}, {2.4, 8.03}, {1.97, 6.852}},
                                              {{1.9, 8.02}, {1.15, 7.07}, {1.15, 8.03}, {0.71, 6.852}},
                                              {{1.9, 6.79}, {1.15, 5.84}, {1.15, 6.79}, {0.71146, 5.63}},
                                              {{1.9, 5.57}, {1.15, 4.6}, {1.15, 5.55}, {0.71146, 4.4079}},
                                              {{1.9, 4.34}, {1.15, 3.37}, {1.15, 4.32}, {0.71, 3.178}}}};

// Rendered at exactly size pixels, whatever the screen's pixel ratio.
QImage renderAt(const QString &key, QSize size)
{
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (!Form2::paint(p, key, QRectF(QPointF(), QSizeF(size))))
        return {};
    return img;
}

// A folder for kept drawings, used by the store while the object lives.
class KeptDrawings
{
public:
    KeptDrawings()
    {
        Form2::keepDrawnPicturesIn(folder());
        QPixmapCache::clear();
    }
    ~KeptDrawings()
    {
        Form2::keepDrawnPicturesIn({});
        QPixmapCache::clear();
    }
    QString folder() const { return m_dir.path() + QStringLiteral("/pictures"); }
    QStringList files() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QString path(const QString &name) const { return folder() + QLatin1Char('/') + name; }

private:
    QTemporaryDir m_dir;
};

// The picture as drawn with no kept drawings, in a fresh cache.
QImage drawnAfresh(const QString &key, QSize size, qreal ratio)
{
    Form2::keepDrawnPicturesIn({});
    QPixmapCache::clear();
    return Form2::pixmap(key, size, ratio).toImage();
}

// The picture as a new run gets it: nothing in memory.
QPixmap asANewRun(const QString &key, QSize size, qreal ratio)
{
    QPixmapCache::clear();
    return Form2::pixmap(key, size, ratio);
}

bool near(QRgb a, QRgb b, int tol = 10)
{
    return std::abs(qRed(a) - qRed(b)) <= tol && std::abs(qGreen(a) - qGreen(b)) <= tol
           && std::abs(qBlue(a) - qBlue(b)) <= tol && std::abs(qAlpha(a) - qAlpha(b)) <= tol;
}

// Regions of the picture made of pixels of the colour of the box interiors: a grid line
// separates two regions. Returns one region number per pixel, -1 off the box colour.
QVector<int> regions(const QImage &img, QRgb fill)
{
    const int w = img.width(), h = img.height();
    QVector<int> id(w * h, -1);
    int next = 0;
    for (int y0 = 0; y0 < h; ++y0) {
        for (int x0 = 0; x0 < w; ++x0) {
            if (id[y0 * w + x0] != -1 || !near(img.pixel(x0, y0), fill))
                continue;
            std::queue<QPoint> todo;
            todo.push({x0, y0});
            id[y0 * w + x0] = next;
            while (!todo.empty()) {
                const QPoint p = todo.front();
                todo.pop();
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h || id[q.y() * w + q.x()] != -1)
                        continue;
                    if (!near(img.pixel(q), fill))
                        continue;
                    id[q.y() * w + q.x()] = next;
                    todo.push(q);
                }
            }
            ++next;
        }
    }
    return id;
}

} // namespace

class TestForm2 : public QObject
{
    Q_OBJECT
private slots:
    // First in this process. Sizes come from the files' own width and height, with no parse; a
    // picture is parsed once per size and ratio drawn; a button picture is drawn at the size and
    // ratio it is painted at, and for no other ratio.
    void eachPictureParsedOnce()
    {
        const int start = Form2::parses();
        for (const Expected &e : kPictures)
            QCOMPARE(Form2::designSize(QString::fromLatin1(e.key)), QSize(e.w, e.h));
        QCOMPARE(Form2::parses(), start);

        QVERIFY(!Form2::pixmap(QStringLiteral("Image_AUM"), {}, 1.0).isNull());
        QVERIFY(!Form2::pixmap(QStringLiteral("Image_AUM"), {}, 1.0).isNull());
        QCOMPARE(Form2::parses(), start + 1);

        const QIcon icon = Form2::icon(QStringLiteral("Diskette_1"));
        QCOMPARE(Form2::parses(), start + 1);
        const QPixmap one = icon.pixmap(QSize(29, 29), 1.0);
        QCOMPARE(one.size(), QSize(29, 29));
        icon.pixmap(QSize(29, 29), 1.0);
        QCOMPARE(Form2::parses(), start + 2);
        const QPixmap two = icon.pixmap(QSize(29, 29), 2.0);
        QCOMPARE(two.size(), QSize(58, 58));
        QCOMPARE(two.devicePixelRatio(), 2.0);
        QCOMPARE(Form2::parses(), start + 3);
        // Fitted into the button, its shape kept.
        QCOMPARE(Form2::icon(QStringLiteral("Image_heure_1")).pixmap(QSize(16, 27), 1.0).size(), QSize(16, 24));
    }

    void everyPictureLoads_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QSize>("size");
        for (const Expected &e : kPictures)
            QTest::newRow(e.key) << QString::fromLatin1(e.key) << QSize(e.w, e.h);
    }
    void everyPictureLoads()
    {
        QFETCH(QString, key);
        QFETCH(QSize, size);
        QVERIFY(Form2::has(key));
        QCOMPARE(Form2::designSize(key), size);
        const QPixmap pm = Form2::pixmap(key);
        QVERIFY(!pm.isNull());
        QCOMPARE(pm.deviceIndependentSize().toSize(), size);
        QVERIFY(!Form2::icon(key).isNull());

        // Something is drawn: not a blank picture.
        const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                opaque += qAlpha(img.pixel(x, y)) > 128;
        QVERIFY2(opaque > img.width() * img.height() / 20, qPrintable(QString::number(opaque)));
    }

    void storeHoldsExactlyTheListedPictures()
    {
        QStringList expected;
        for (const Expected &e : kPictures)
            expected << QString::fromLatin1(e.key);
        expected.sort();
        QCOMPARE(Form2::keys(), expected);
    }

    void unknownKeys()
    {
        for (const QString &key : {QString(), QStringLiteral("Image_Kundali_4"),
                                   QStringLiteral("../pictures/Diskette_0"), QStringLiteral("Diskette_0.svg")}) {
            QVERIFY(!Form2::has(key));
            QVERIFY(Form2::designSize(key).isEmpty());
            QVERIFY(Form2::pixmap(key).isNull());
            QVERIFY(Form2::icon(key).isNull());
            QImage img(10, 10, QImage::Format_ARGB32);
            QPainter p(&img);
            QVERIFY(!Form2::paint(p, key, QRectF(0, 0, 10, 10)));
        }
    }

    void requestedSizeAndCache()
    {
        const QPixmap a = Form2::pixmap(QStringLiteral("Image_Ganesha"), QSize(65, 90));
        QCOMPARE(a.deviceIndependentSize().toSize(), QSize(65, 90));
        const QPixmap b = Form2::pixmap(QStringLiteral("Image_Ganesha"), QSize(65, 90));
        QCOMPARE(a.cacheKey(), b.cacheKey());
        QVERIFY(Form2::pixmap(QStringLiteral("Image_Ganesha")).cacheKey() != a.cacheKey());
    }

    // A picture drawn once is kept, and a later run reads the very pixels drawn instead of
    // drawing it again: the opaque chart, a picture with transparent parts, one with text, a
    // button's picture, at one and two pixels per point.
    void keptDrawingsAreReadBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("ratio");
        QTest::newRow("chart") << QStringLiteral("Image_Kundali_2") << QSize(491, 479) << 1.0;
        QTest::newRow("clouds") << QStringLiteral("Image_nuage_haut_0") << QSize(313, 66) << 1.0;
        QTest::newRow("title at 2") << QStringLiteral("Image_Titre_Mirvane_0") << QSize(297, 58) << 2.0;
        QTest::newRow("button") << QStringLiteral("Diskette_1") << QSize(29, 29) << 1.0;
    }
    void keptDrawingsAreReadBack()
    {
        QFETCH(QString, key);
        QFETCH(QSize, size);
        QFETCH(double, ratio);
        const QImage fresh = drawnAfresh(key, size, ratio);
        KeptDrawings kept;
        const int start = Form2::parses();
        const QImage drawn = Form2::pixmap(key, size, ratio).toImage();
        QCOMPARE(Form2::parses(), start + 1);
        QCOMPARE(drawn, fresh);
        const QString stem = QStringLiteral("%1-%2x%3-").arg(key).arg(size.width() * ratio).arg(size.height() * ratio);
        QCOMPARE(kept.files().size(), 1);
        QVERIFY2(kept.files()[0].startsWith(stem), qPrintable(kept.files()[0]));

        const QPixmap read = asANewRun(key, size, ratio);
        QCOMPARE(Form2::parses(), start + 1);
        QCOMPARE(read.devicePixelRatio(), ratio);
        QCOMPARE(read.deviceIndependentSize().toSize(), size);
        QCOMPARE(read.toImage(), fresh);
        // The button, through its icon.
        if (key == QLatin1String("Diskette_1")) {
            QPixmapCache::clear();
            QCOMPARE(Form2::icon(key).pixmap(size, 1.0).toImage(), fresh);
            QCOMPARE(Form2::parses(), start + 1);
        }
    }

    // A kept drawing that is not whole, not a drawing, changed in its header or its pixels, or
    // another picture's (its bytes, or a link to its file), is never shown: the picture is drawn
    // again, and kept again where a file can be written; the other picture's file stays as it was.
    void damagedDrawingIsDrawnAgain_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("keptAgain");
        QTest::newRow("cut short") << QStringLiteral("cut") << true;
        QTest::newRow("a byte more") << QStringLiteral("longer") << true;
        QTest::newRow("empty") << QStringLiteral("empty") << true;
        QTest::newRow("not a drawing") << QStringLiteral("magic") << true;
        QTest::newRow("another width") << QStringLiteral("width") << true;
        QTest::newRow("another pixel format") << QStringLiteral("format") << true;
        QTest::newRow("pixels zeroed") << QStringLiteral("zeroed") << true;
        QTest::newRow("another picture's pixels") << QStringLiteral("other") << true;
        QTest::newRow("a link to another picture's file") << QStringLiteral("link") << true;
        QTest::newRow("a folder in its place") << QStringLiteral("folder") << false;
    }
    void damagedDrawingIsDrawnAgain()
    {
        QFETCH(QString, damage);
        QFETCH(bool, keptAgain);
        const QString key = QStringLiteral("Image_nuage_Bas_1");
        const QSize size(93, 28);
        const QImage fresh = drawnAfresh(key, size, 1.0);
        KeptDrawings kept;
        Form2::pixmap(key, size, 1.0);
        QCOMPARE(kept.files().size(), 1);
        const QString path = kept.path(kept.files()[0]);
        // The other cloud, drawn at the same size: a file as whole as this one.
        Form2::pixmap(QStringLiteral("Image_nuage_Bas_0"), size, 1.0);
        QCOMPARE(kept.files().size(), 2);
        const QString other = kept.path(kept.files().filter(QStringLiteral("Image_nuage_Bas_0-")).value(0));
        QFile otherFile(other);
        QVERIFY(otherFile.open(QIODevice::ReadOnly));
        const QByteArray otherBytes = otherFile.readAll();
        otherFile.close();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const QByteArray whole = f.readAll();
        QByteArray bytes = whole;
        if (damage == QLatin1String("cut"))
            bytes.chop(1);
        else if (damage == QLatin1String("longer"))
            bytes.append('\0');
        else if (damage == QLatin1String("empty"))
            bytes.clear();
        else if (damage == QLatin1String("magic"))
            bytes[0] = 'X';
        else if (damage == QLatin1String("width"))
            bytes[8] = char(bytes[8] + 1);
        else if (damage == QLatin1String("format")) // premultiplied ARGB read as opaque RGB
            bytes[16] = char(QImage::Format_RGB32);
        else if (damage == QLatin1String("zeroed"))
            std::fill(bytes.end() - size.width() * size.height() * 4, bytes.end(), '\0');
        else if (damage == QLatin1String("other"))
            bytes = otherBytes;
        f.close();
        if (damage == QLatin1String("folder")) {
            QVERIFY(QFile::remove(path) && QDir().mkpath(path + QStringLiteral("/inside")));
        } else if (damage == QLatin1String("link")) {
            QVERIFY(QFile::remove(path) && QFile::link(other, path));
        } else {
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(bytes), bytes.size());
            f.close();
        }

        const int start = Form2::parses();
        QCOMPARE(asANewRun(key, size, 1.0).toImage(), fresh);
        QCOMPARE(Form2::parses(), start + 1);
        QCOMPARE(QFileInfo(path).isFile(), keptAgain);
        if (keptAgain) {
            QVERIFY(!QFileInfo(path).isSymLink());
            QFile again(path);
            QVERIFY(again.open(QIODevice::ReadOnly));
            QCOMPARE(again.readAll(), whole);
        }
        QVERIFY(otherFile.open(QIODevice::ReadOnly));
        QCOMPARE(otherFile.readAll(), otherBytes);
    }

    // Once told to, drawings are kept in memory until a window's first frame is painted: nothing is
    // written before, a picture shown again meanwhile is not drawn again, and the drawings are
    // written, whole, once the event loop is back from the frame; later drawings are written when
    // drawn.
    void keptDrawingsWaitForTheFirstFrame()
    {
        KeptDrawings kept;
        Form2::writeKeptPicturesAfterFirstFrame();
        const QString key = QStringLiteral("Image_nuage_haut_1");
        const QSize size(313, 66);
        const int start = Form2::parses();
        const QImage drawn = Form2::pixmap(key, size, 1.0).toImage();
        QCOMPARE(kept.files(), QStringList());
        QCOMPARE(asANewRun(key, size, 1.0).toImage(), drawn);
        QCOMPARE(Form2::parses(), start + 1);
        QCoreApplication::processEvents();
        QCOMPARE(kept.files(), QStringList());

        QWindow window;
        window.resize(40, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(kept.files().size(), 1);
        QCOMPARE(asANewRun(key, size, 1.0).toImage(), drawn);
        QCOMPARE(Form2::parses(), start + 1);

        Form2::pixmap(QStringLiteral("Image_nuage_haut_0"), size, 1.0);
        QCOMPARE(kept.files().size(), 2);
    }

    // Drawing the key at a size again, from another picture (an earlier build), replaces the
    // kept one; its drawings at other sizes stay. Where nothing can be written (a file in the
    // folder's place, a full disk), every picture is still drawn, and nothing is left behind.
    void keptDrawingsStayFew()
    {
        const QString key = QStringLiteral("Image_Ganesha");
        {
            KeptDrawings kept;
            QVERIFY(QDir().mkpath(kept.folder()));
            for (const QString &name : {QStringLiteral("Image_Ganesha-130x180-0000000000000000.px"),
                                        QStringLiteral("Image_Ganesha-65x90-0000000000000000.px"),
                                        QStringLiteral("Image_Ganesha_2-130x180-0000000000000000.px")}) {
                QFile old(kept.path(name));
                QVERIFY(old.open(QIODevice::WriteOnly));
                old.write("old");
            }
            Form2::pixmap(key, QSize(130, 180), 1.0);
            QCOMPARE(kept.files().size(), 3);
            QVERIFY(!kept.files().contains(QStringLiteral("Image_Ganesha-130x180-0000000000000000.px")));
            QVERIFY(kept.files().contains(QStringLiteral("Image_Ganesha-65x90-0000000000000000.px")));
            QVERIFY(kept.files().contains(QStringLiteral("Image_Ganesha_2-130x180-0000000000000000.px")));
        }
        const QImage fresh = drawnAfresh(key, QSize(130, 180), 1.0);
        {
            QTemporaryDir dir;
            QFile inTheWay(dir.path() + QStringLiteral("/pictures"));
            QVERIFY(inTheWay.open(QIODevice::WriteOnly));
            inTheWay.close();
            Form2::keepDrawnPicturesIn(inTheWay.fileName());
            QCOMPARE(asANewRun(key, QSize(130, 180), 1.0).toImage(), fresh);
            const int start = Form2::parses();
            QCOMPARE(asANewRun(key, QSize(130, 180), 1.0).toImage(), fresh);
            QCOMPARE(Form2::parses(), start + 1);
            Form2::keepDrawnPicturesIn({});
        }
        {
            KeptDrawings kept;
            const QByteArray shown = withoutFileSpace([&] {
                QByteArray out;
                QBuffer buffer(&out);
                buffer.open(QIODevice::WriteOnly);
                // Two sizes: one whose file fits in the write buffer, one larger.
                Form2::pixmap(key, QSize(13, 18), 1.0);
                Form2::pixmap(key, QSize(130, 180), 1.0).toImage().save(&buffer, "PNG");
                return out;
            });
            QCOMPARE(QImage::fromData(shown, "PNG").convertToFormat(fresh.format()), fresh);
            QCOMPARE(kept.files(), QStringList());
        }
    }

    void cursorHasThePointerPicture()
    {
        const QCursor c = Form2::cursor();
        QCOMPARE(c.shape(), Qt::BitmapCursor);
        QCOMPARE(c.hotSpot(), Form2::cursorHotSpot);
        QCOMPARE(c.pixmap().deviceIndependentSize().toSize(), QSize(32, 32));
        // The hot spot is the pointer's tip: drawn there, nothing above it or far left of it.
        const QImage img = renderAt(QStringLiteral("Image_Curseur"), QSize(32, 32));
        QVERIFY(qAlpha(img.pixel(2, 3)) > 200);
        for (const QPoint p : {QPoint(8, 0), QPoint(31, 0), QPoint(31, 31), QPoint(0, 31)})
            QCOMPARE(qAlpha(img.pixel(p)), 0);
    }

    void markers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("triangle"); // bounding square of the triangle, in pixels
        QTest::addColumn<QColor>("colour");
        QTest::newRow("C") << "TriDeva_C" << QSize(18, 18) << QRect(0, 0, 18, 18) << QColor(0, 255, 0);
        QTest::newRow("T") << "TriDeva_T" << QSize(18, 18) << QRect(0, 0, 18, 18) << QColor(255, 0, 0);
        QTest::newRow("NB 1") << "ImageTriDeva_NB_1" << QSize(48, 48) << QRect(14, 14, 24, 24)
                              << QColor(0xC0, 0xC0, 0xC0);
        QTest::newRow("NB 2") << "ImageTriDeva_NB_2" << QSize(48, 48) << QRect(14, 14, 24, 24) << QColor(0, 0, 0);
    }
    void markers()
    {
        QFETCH(QString, key);
        QFETCH(QSize, size);
        QFETCH(QRect, triangle);
        QFETCH(QColor, colour);
        const QImage img = renderAt(key, size);
        const int n = triangle.width();
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const int u = x - triangle.left(), v = y - triangle.top();
                const bool inside = u >= 0 && v >= 0 && u + v + 2 <= n - 1 && u < n && v < n;
                const bool outside = u < 0 || v < 0 || u + v >= n || u >= n || v >= n;
                if (inside)
                    QVERIFY2(img.pixel(x, y) == colour.rgba(), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                else if (outside)
                    QVERIFY2(qAlpha(img.pixel(x, y)) == 0, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
    }

    // A font made by a design name the system lacks asks for a family the system has, so that no
    // search for a fallback runs, and gets the face that the name itself gets through its stand-ins.
    void fontsAskForTheFaceTheyGet_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("Arial") << "Arial" << false << false;
        QTest::newRow("Arial bold") << "Arial" << true << false;
        QTest::newRow("Arial Narrow italic") << "Arial Narrow" << false << true;
        QTest::newRow("Arial Narrow bold") << "Arial Narrow" << true << false;
        QTest::newRow("MS Sans Serif") << "MS Sans Serif" << false << false;
        QTest::newRow("Tahoma") << "Tahoma" << false << false;
        QTest::newRow("Times New Roman bold") << "Times New Roman" << true << false;
    }
    void fontsAskForTheFaceTheyGet()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        geometry::installFontSubstitutions();
        const QStringList standIns = QFont::substitutes(family);
        if (!QFontDatabase::hasFamily(family) && std::none_of(standIns.begin(), standIns.end(), [](const QString &f) {
                return QFontDatabase::hasFamily(f);
            }))
            QSKIP("neither the font nor one of its stand-ins is installed");
        const QFont made = geometry::font(family, 12, bold, italic);
        QFont asked(family);
        asked.setPointSizeF(12);
        asked.setBold(bold);
        asked.setItalic(italic);
        QVERIFY2(QFontDatabase::hasFamily(made.family()), qPrintable(made.family()));
        QCOMPARE(QFontInfo(made).family(), QFontInfo(asked).family());
        QCOMPARE(QFontInfo(made).styleName(), QFontInfo(asked).styleName());
        QCOMPARE(QFontInfo(made).pixelSize(), QFontInfo(asked).pixelSize());
    }

    // The twelve boxes of the screen chart hold their labels and markers; the centre is open.
    void chartBoxes_data()
    {
        QTest::addColumn<QString>("key");
        for (const char *k :
             {"Image_Kundali_0", "Image_Kundali_1", "Image_Kundali_2", "Image_Kundali_3", "Picture_NoirBlanc"})
            QTest::newRow(k) << QString::fromLatin1(k);
    }
    void chartBoxes()
    {
        QFETCH(QString, key);
        const QImage img = renderAt(key, Form2::designSize(key));
        QCOMPARE(img.size(), QSize(491, 479));
        const auto tw = [](double t) { return t / 15.0; };
        const QPoint firstLabel(int(tw(kLabel[12].x() + 130)), int(tw(kLabel[12].y() + 150)));
        const QRgb fill = img.pixel(firstLabel);
        const QVector<int> id = regions(img, fill);
        const auto regionAt = [&](QPoint p) { return id[p.y() * img.width() + p.x()]; };

        std::set<int> boxes;
        for (int box = 1; box <= 12; ++box) {
            const QString where = QStringLiteral("box %1").arg(box);
            // Every whole pixel under the palace-number label is box interior, in one region.
            const QRectF label(tw(kLabel[box].x()), tw(kLabel[box].y()), tw(kLabelSize.width()),
                               tw(kLabelSize.height()));
            const int r = regionAt(label.center().toPoint());
            QVERIFY2(r >= 0, qPrintable(where));
            for (int y = int(std::ceil(label.top())); y + 1 <= label.bottom(); ++y)
                for (int x = int(std::ceil(label.left())); x + 1 <= label.right(); ++x)
                    QVERIFY2(regionAt({x, y}) == r, qPrintable(where + QStringLiteral(" label %1,%2").arg(x).arg(y)));
            // The marker's triangle lies in the same box.
            const QPointF m(tw(kMarker[box].x()), tw(kMarker[box].y()));
            const double n = tw(kMarkerSize);
            for (int y = int(std::ceil(m.y())); y + 1 <= m.y() + n; ++y)
                for (int x = int(std::ceil(m.x())); x + 1 <= m.x() + n; ++x)
                    if ((x + 1 - m.x()) + (y + 1 - m.y()) <= n)
                        QVERIFY2(regionAt({x, y}) == r,
                                 qPrintable(where + QStringLiteral(" marker %1,%2").arg(x).arg(y)));
            // An open box, not a sliver.
            QVERIFY2(std::count(id.cbegin(), id.cend(), r) > 100 * 100, qPrintable(where));
            boxes.insert(r);
        }
        QCOMPARE(boxes.size(), size_t(12));

        // The centre of the chart is the open centre: no box reaches it.
        const QPoint centre(img.width() / 2, img.height() / 2);
        for (const QPoint p : {centre, centre + QPoint(-90, -90), centre + QPoint(90, 90), centre + QPoint(90, -90)})
            QVERIFY2(!boxes.count(regionAt(p)), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        if (key == QLatin1String("Picture_NoirBlanc")) {
            // Plain on paper: one open region, without lines, over the whole centre.
            const int c = regionAt(centre);
            QVERIFY(c >= 0);
            for (int y = 140; y < 340; y += 4)
                for (int x = 145; x < 350; x += 4)
                    QVERIFY2(regionAt({x, y}) == c, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }

    // On the printed sheet the page writes into the boxes of the black-and-white chart and puts
    // the printed markers in their corners.
    void printedChartBoxes()
    {
        const double dpi = 100;
        QImage page(int(kPrintedChart.width() * dpi), int(kPrintedChart.height() * dpi), QImage::Format_ARGB32);
        page.fill(Qt::white);
        {
            QPainter p(&page);
            p.setRenderHint(QPainter::Antialiasing);
            QVERIFY(Form2::paint(p, QStringLiteral("Picture_NoirBlanc"), QRectF(QPointF(), page.size())));
        }
        const QVector<int> id = regions(page, qRgb(255, 255, 255));
        const auto regionAt = [&](QPointF inch) {
            const QPoint p(int((inch.x() - kPrintedChart.left()) * dpi), int((inch.y() - kPrintedChart.top()) * dpi));
            return id[p.y() * page.width() + p.x()];
        };
        std::set<int> boxes;
        for (int box = 1; box <= 12; ++box) {
            const PrintedBox &b = kPrinted[box];
            const QString where = QStringLiteral("box %1").arg(box);
            const int r = regionAt(b.lord + QPointF(0.05, 0.1));
            QVERIFY2(r >= 0, qPrintable(where));
            // Corners of the texts (the digits of a palace number end about 0.15 inch right of and 0.14 inch
            // below the text's top-left corner) and of the marker's triangle.
            const QPointF points[] = {b.palace + QPointF(0.01, 0.01), b.palace + QPointF(0.15, 0.14),
                                      b.lord + QPointF(0.8, 0.0),     b.monthDate + QPointF(0.75, 0.14),
                                      b.mark + QPointF(0.15, 0.15),   b.mark + QPointF(0.3, 0.15),
                                      b.mark + QPointF(0.15, 0.3)};
            for (const QPointF &pt : points)
                QVERIFY2(regionAt(pt) == r, qPrintable(where + QStringLiteral(" at %1,%2").arg(pt.x()).arg(pt.y())));
            boxes.insert(r);
        }
        QCOMPARE(boxes.size(), size_t(12));
        // The Aum sign printed over the middle stays inside the open centre.
        const QRectF aum(2.25, 4.64, 2.27, 2.27);
        for (const QPointF &corner : {aum.topLeft(), aum.topRight(), aum.bottomLeft(), aum.bottomRight()})
            QVERIFY(!boxes.count(regionAt(corner)));
    }
};

QTEST_MAIN(TestForm2)
#include "test_form2.moc"
