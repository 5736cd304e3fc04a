#pragma once
// Screenshots and printed pages that a test makes for a person to look at. They are kept only
// when TAMBRELIX_TEST_PICTURES names a folder, so that a run writes nothing outside its own
// temporary folders: TAMBRELIX_TEST_PICTURES=/tmp/look ctest -R test_print_windows
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QString>

inline QString lookAtFolder()
{
    const QString folder = qEnvironmentVariable("TAMBRELIX_TEST_PICTURES");
    return folder.isEmpty() || !QDir().mkpath(folder) ? QString() : folder;
}

inline void keepToLookAt(const QImage &image, const QString &name)
{
    if (const QString folder = lookAtFolder(); !folder.isEmpty())
        image.save(QDir(folder).filePath(name));
}

inline void keepToLookAt(const QPixmap &pixmap, const QString &name)
{
    keepToLookAt(pixmap.toImage(), name);
}

inline void keepToLookAt(const QString &file, const QString &name)
{
    if (const QString folder = lookAtFolder(); !folder.isEmpty()) {
        const QString to = QDir(folder).filePath(name);
        QFile::remove(to);
        QFile::copy(file, to);
    }
}
