#include "support/scripted.h"

#include "platform/qtservices.h"
#include "platform/startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void resourceFolderFallback()
    {
        QTemporaryDir program, user;
        // a plain file where the resource folder should be: it cannot be created there
        QVERIFY(writeBytes(program.path() + QStringLiteral("/RESSOURCES"), "x"));
        auto base = platform::chooseResourceBase(program.path(), user.path());
        QVERIFY(base.fallback);
        QCOMPARE(base.folder, user.path());
        QVERIFY(base.firstNotice);
        platform::markFallbackNoticed(base);
        base = platform::chooseResourceBase(program.path(), user.path());
        QVERIFY(base.fallback);
        QVERIFY(!base.firstNotice); // said once

        // and start-up works in the per-user folder
        Harness h;
        h.state->programFolder = base.folder;
        QVERIFY(h.state->Form_Load());
        QVERIFY(QFileInfo(user.path() + QStringLiteral("/RESSOURCES/DATA1")).isDir());
    }

    void writableProgramFolder()
    {
        QTemporaryDir program, user;
        const auto base = platform::chooseResourceBase(program.path(), user.path());
        QVERIFY(!base.fallback);
        QCOMPARE(base.folder, program.path());
        QCOMPARE(QDir(program.path() + QStringLiteral("/RESSOURCES")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }

    // The desktop look-up takes the first program of its own order that is on PATH.
    void programLookUp()
    {
        QTemporaryDir bin;
        for (const char *name : {"mousepad", "gedit", "xcalc"}) {
            const QString path = bin.path() + QLatin1Char('/') + QLatin1String(name);
            QVERIFY(writeBytes(path, "#!/bin/sh\n"));
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner));
        }
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit());
        DesktopLauncher launcher;
        const QString editor = launcher.findTextEditor(), calculator = launcher.findCalculator();
        qputenv("PATH", oldPath);
        QCOMPARE(editor, bin.path() + QStringLiteral("/gedit"));
        QCOMPARE(calculator, bin.path() + QStringLiteral("/xcalc"));

        QTemporaryDir empty;
        qputenv("PATH", empty.path().toLocal8Bit());
        const QString none = launcher.findTextEditor();
        qputenv("PATH", oldPath);
        QVERIFY(none.isEmpty());
    }

    void webAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::newRow("bare www") << "www.herodote.net" << "http://www.herodote.net";
        QTest::newRow("https") << "https://gallica.bnf.fr/x" << "https://gallica.bnf.fr/x";
        QTest::newRow("file") << "file:///etc/passwd" << "";
        QTest::newRow("javascript") << "javascript:alert(1)" << "";
        QTest::newRow("command") << "rm -rf /" << "";
        QTest::newRow("empty") << "" << "";
    }
    void webAddresses()
    {
        QFETCH(QString, text);
        QFETCH(QString, url);
        QCOMPARE(platform::webAddress(text).toString(), url);
    }

    // The OK/Cancel question: no icon, the two French buttons, Cancel for Escape or the close box.
    void question_data()
    {
        QTest::addColumn<QString>("press"); // button text, or "Escape"
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << "OK" << 1;
        QTest::newRow("Annuler") << "Annuler" << 2;
        QTest::newRow("Escape") << "Escape" << 2;
    }
    void question()
    {
        QFETCH(QString, press);
        QFETCH(int, answer);
        MessageBoxDialogs dialogs;
        QMessageBox::Icon icon = QMessageBox::Warning;
        QString title, text;
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            icon = box->icon();
            title = box->windowTitle();
            text = box->text();
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
            if (press == QLatin1String("Escape")) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton *b : box->buttons())
                if (b->text() == press)
                    b->click();
        });
        QCOMPARE(dialogs.okCancel(QStringLiteral("EFFACER"), QStringLiteral("VOULEZ-VOUS EFFACER: \r\nX ?")), answer);
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(title, QStringLiteral("EFFACER"));
        QCOMPARE(text, QStringLiteral("VOULEZ-VOUS EFFACER: \r\nX ?"));
        buttons.sort();
        QCOMPARE(buttons, QStringList({"Annuler", "OK"}));
    }

    void oneCopyPerFolder()
    {
        QTemporaryDir program;
        platform::InstanceLock first(program.path());
        QVERIFY(first.acquired());
        QTemporaryDir other;
        platform::InstanceLock elsewhere(other.path());
        QVERIFY(elsewhere.acquired());
    }

    // The lock lives in the user's runtime folder, keyed by the program folder: one copy per
    // folder, taken again once released, and a lock whose holder died is taken over.
    void lockInTheRuntimeFolder()
    {
        QTemporaryDir runtime, program;
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        QStringList locks;
        {
            platform::InstanceLock first(program.path());
            QVERIFY(first.acquired());
            locks = QDir(runtime.path()).entryList({QStringLiteral("tambrelix-*.lock")}, QDir::Files);
            QCOMPARE(locks.size(), 1);
            platform::InstanceLock second(program.path());
            QVERIFY(!second.acquired());
        }
        {
            platform::InstanceLock again(program.path());
            QVERIFY(again.acquired());
        }
        // a lock left by a process that no longer runs
        QVERIFY(writeBytes(runtime.path() + u'/' + locks[0], "999999999\ntambrelix\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
        {
            platform::InstanceLock taken(program.path());
            QVERIFY(taken.acquired());
        }
        qputenv("XDG_RUNTIME_DIR", saved);
    }
};

QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
