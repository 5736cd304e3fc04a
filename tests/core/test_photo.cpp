/*
 * Checks that a photograph's name stays inside its folder, that the readers of pictures and
 * records open plain files alone, and that pictures come back at the right size. Each table-driven
 * test takes its rows from the slot of the same name ending in _data, fetched by column name. The
 * file tests build what they need in a temporary folder, call the reader with a 260 by 360 box and
 * look at both the returned image and the size reported beside it. Records are read only to
 * compare their error text with that of a missing file.
 */
#include "support/specialfiles.h"

#include "records/photo.h"
#include "records/record.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

// The photograph's name, the files that are read as pictures or records, and pictures of any size.
class TestPhoto : public QObject
{
    Q_OBJECT
private slots:
    void bareNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        // The name as a whole decides. Dots are fine anywhere in it, and just the two names that
        // mean a folder, "." and "..", are refused, along with the empty name, separators and
        // control characters. The back-slash is refused too, although Unix allows it in a file
        // name.
        QTest::newRow("plain") << "portrait.jpg" << true;
        QTest::newRow("two dots inside") << "a..b.jpg" << true;
        QTest::newRow("dots first") << "..jpg" << true;
        QTest::newRow("ends with dots") << "photo.." << true;
        QTest::newRow("three dots") << "..." << true;
        QTest::newRow("hidden") << ".portrait.jpg" << true;
        QTest::newRow("blanks") << "Anne Martin 1962.jpeg" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("parent folder") << "../outside.jpg" << false;
        QTest::newRow("sub-folder") << "sous/portrait.jpg" << false;
        QTest::newRow("back-slash") << "sous\\portrait.jpg" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("ends with a separator") << "portrait/" << false;
        QTest::newRow("control character") << "por\ttrait.jpg" << false;
    }
    void bareNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(records::isBarePhotoName(name), accepted);
        // The path must follow the same verdict: folder plus name when accepted, an empty string
        // when refused, so that a caller cannot get a path out of a refused name.
        QCOMPARE(records::photoPath(QStringLiteral("/r/IMAGE/"), name),
                 accepted ? QStringLiteral("/r/IMAGE/") + name : QString());
    }

    // A FIFO, a folder, a socket or a device under a picture's or a record's name is not opened:
    // the picture is not read, the record gives what a missing one gives.
    void specialFilesAreMissing_data()
    {
        QTest::addColumn<QString>("kind");
        // The text is both the row's title and the value that the test compares to choose what to
        // create. A new kind needs its own branch there: without one nothing is made at the paths
        // and the row merely tests a missing file.
        for (const char *kind : {"fifo", "folder", "socket", "link to /dev/null", "/dev/null"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void specialFilesAreMissing()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("p.jpg"));
        const QString record = dir.filePath(QStringLiteral("Dupont Jean.zvk"));
        // Taken before anything exists at the path, so this is the genuine message for a missing
        // record, the one that every kind must give later.
        const QString missingError = records::readRecordFile(record).error;
        QVERIFY(!missingError.isEmpty());
        // Held until the end of the test, because the FIFOs are asked after both reads whether a
        // reader opened them.
        std::vector<std::unique_ptr<WatchedFifo>> fifos;
        std::vector<std::unique_ptr<BoundSocket>> sockets;
        QString photoPath = photo, recordPath = record;
        for (const QString &path : {photo, record}) {
            if (kind == QLatin1String("fifo")) {
                fifos.push_back(std::make_unique<WatchedFifo>(path));
                QVERIFY(fifos.back()->made());
            } else if (kind == QLatin1String("folder")) {
                QVERIFY(QDir().mkpath(path));
            } else if (kind == QLatin1String("socket")) {
                sockets.push_back(std::make_unique<BoundSocket>(path));
                QVERIFY(sockets.back()->made());
            } else if (kind == QLatin1String("link to /dev/null")) {
                QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
            }
        }
        // Nothing was created in the loop for this kind; the device itself is read in place of
        // both files.
        if (kind == QLatin1String("/dev/null"))
            photoPath = recordPath = QStringLiteral("/dev/null");
        const records::Photo p = records::readPhoto(photoPath, QSize(260, 360));
        QVERIFY(p.image.isNull());
        const records::DecodedRecord r = records::readRecordFile(recordPath);
        QVERIFY(!r.record);
        // The message carries the file's name, so the expected one is rebuilt with the name really
        // read: "null" for /dev/null, unchanged for the other kinds.
        QCOMPARE(r.error,
                 QString(missingError).replace(QStringLiteral("Dupont Jean.zvk"), QFileInfo(recordPath).fileName()));
        // Opening a FIFO for reading normally waits for a writer, so a null picture is not proof
        // enough: the file must not have been opened at all.
        for (const auto &f : fifos)
            QVERIFY2(!f->openedByAReader(), "a FIFO was opened");
        QVERIFY(!records::isRegularFile(photoPath));
    }

    // What a phone camera gives: decoded at the size it is shown, fitted as any picture.
    void hugePicturesAreRead_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("read");
        // 12000 wide comes down to 260, and 9000 * 260 / 12000 gives 195. The portrait row is led
        // by its height instead: 12250 * 360 / 16330 is about 270, wider than the 260 of the box.
        QTest::newRow("108 megapixels, landscape") << QSize(12000, 9000) << QSize(260, 195);
        QTest::newRow("200 megapixels, portrait") << QSize(12250, 16330) << QSize(270, 360);
    }
    void hugePicturesAreRead()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, read);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("camera.jpg"));
        {
            // One byte a pixel, about 200 MB for the larger row. The inner block frees it before
            // the picture is read back.
            QImage flat(size, QImage::Format_Grayscale8); // flat: small once compressed
            flat.fill(90);
            QVERIFY(flat.save(path, "JPG", 10));
        }
        const records::Photo p = records::readPhoto(path, QSize(260, 360));
        QVERIFY(!p.image.isNull());
        // The reported size is that of the file, not that of the reduced image.
        QCOMPARE(p.size, size);
        // One pixel either way is left for rounding in the reduction.
        QVERIFY(qAbs(p.image.width() - read.width()) <= 1 && qAbs(p.image.height() - read.height()) <= 1);
        // The middle pixel shows that the content was decoded, not just an image of the right size
        // returned.
        QVERIFY(qAbs(qGray(p.image.pixel(p.image.width() / 2, p.image.height() / 2)) - 90) <= 4); // JPEG at low quality
    }

    // A picture smaller than the box is read whole, at its own size.
    void smallPictureReadAsItIs()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("petit.png"));
        QImage small(50, 60, QImage::Format_RGB32);
        small.fill(Qt::green);
        QVERIFY(small.save(path));
        const records::Photo p = records::readPhoto(path, QSize(260, 360));
        // Both sizes are 50 by 60: the box is a limit, and nothing is enlarged to fill it.
        QCOMPARE(p.image.size(), QSize(50, 60));
        QCOMPARE(p.size, QSize(50, 60));
    }
};

QTEST_MAIN(TestPhoto)
#include "test_photo.moc"
