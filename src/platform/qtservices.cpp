#include "platform/qtservices.h"

#include "records/links.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

QDate SystemClock::today() const
{
    return QDate::currentDate();
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

int MessageBoxDialogs::okCancel(const QString &title, const QString &message)
{
    QMessageBox box(QMessageBox::NoIcon, title, message, QMessageBox::NoButton, parent);
    platform::keepAbove(box);
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == ok ? 1 : 2;
}

void MessageBoxDialogs::message(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, parent);
    platform::keepAbove(box);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

void EventLoopTimers::after(double seconds, std::function<void()> fn)
{
    // Rounds to the nearest millisecond: 0.25 s gives 250. The callback runs later from the event
    // loop and is not tied to this object's lifetime, so whatever it captures must still exist
    // then.
    QTimer::singleShot(int(seconds * 1000 + 0.5), [fn = std::move(fn)] { fn(); });
}

bool DesktopLauncher::openUrl(const QUrl &url)
{
    // The scheme is checked here as well as in webAddress, since a caller may pass a URL built
    // elsewhere. Other schemes, such as file, would be handed to whatever desktop program handles
    // them.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

bool DesktopLauncher::openLocalFile(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString DesktopLauncher::findTextEditor() const
{
    return findProgram(platform::textEditors());
}

QString DesktopLauncher::findCalculator() const
{
    return findProgram(platform::calculators());
}

QString DesktopLauncher::findProgram(const QStringList &candidates)
{
    for (const QString &c : candidates) {
        const QString found = QStandardPaths::findExecutable(c);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

bool DesktopLauncher::startProgram(const QString &program, const QStringList &arguments)
{
    // The program runs on independently, even after this one exits; true means only that it
    // started, not that it succeeded.
    return QProcess::startDetached(program, arguments);
}

namespace platform {

void keepAbove(QWidget &dialog)
{
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    // On X11 a dialog with no transient parent is made transient for the whole program (its
    // client leader): the window manager then keeps it above each window of the program, one
    // clicked or raised while the dialog is open included. It stays centred on its parent widget.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        dialog.winId();
        dialog.windowHandle()->setTransientParent(nullptr);
    }
}

QStringList textEditors()
{
    return {QStringLiteral("gnome-text-editor"),
            QStringLiteral("gedit"),
            QStringLiteral("kwrite"),
            QStringLiteral("kate"),
            QStringLiteral("mousepad"),
            QStringLiteral("pluma"),
            QStringLiteral("xed"),
            QStringLiteral("featherpad"),
            QStringLiteral("leafpad")};
}

QStringList calculators()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),         QStringLiteral("galculator"),
            QStringLiteral("mate-calc"),        QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

QUrl webAddress(const QString &text)
{
    return records::webAddress(text).value_or(QUrl());
}

} // namespace platform
