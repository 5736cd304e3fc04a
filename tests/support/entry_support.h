#pragma once
// The main window on scripted services, and typing into its birth-date fields.
#include "support/scripted.h"

#include "pictures/geometry.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

const char *const kCombos[] = {"Combo_jourNaiss", "Combo_moisNaiss", "Combo_AnNaiss1", "Combo_AnNaiss2"};

struct Window
{
    Harness h;
    std::unique_ptr<MainWindow> w;

    explicit Window(QDate today = QDate(2025, 6, 10))
    {
        h.clock.current = QDateTime(today, QTime(9, 0));
        h.start();
        w = std::make_unique<MainWindow>(*h.state);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    QLineEdit *edit(int field) const { return w->findChild<QComboBox *>(QLatin1String(kCombos[field]))->lineEdit(); }
    QString caption(const char *name) const { return w->findChild<QLabel *>(QLatin1String(name))->text(); }
    QStringList fields() const { return {edit(0)->text(), edit(1)->text(), edit(2)->text(), edit(3)->text()}; }
    // Gives a field the focus the way a click does, then lets its text be selected.
    void enter(int field) const
    {
        edit(field)->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    // Keys typed on the keyboard: they go to the widget that has the focus, and the event loop
    // runs between them.
    static void keys(const QString &text)
    {
        for (QChar c : text) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QCoreApplication::processEvents();
        }
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
        QCoreApplication::processEvents();
    }
};

} // namespace
