/*
 * Applies a WindowLook to a widget, converting its twips to pixels, and turns a close event into
 * the closed() signal.
 */
#include "ui/toolwindow.h"

#include "pictures/geometry.h"
#include "ui/colours.h"

#include <QCloseEvent>

void dressWindow(QWidget &w, const WindowLook &look)
{
    w.setObjectName(QLatin1String(look.name));
    if (!look.title.isNull())
        w.setWindowTitle(look.title);
    w.setFixedSize(geometry::px(look.width), geometry::px(look.height));
    // Only x decides: a negative x leaves the window unplaced here, whatever y holds.
    if (look.place.x() >= 0)
        w.move(geometry::px(look.place.x()), geometry::px(look.place.y()));
    if (look.back.isValid())
        colours::set(&w, {{QPalette::Window, look.back}});
    if (look.filled || look.back.isValid())
        w.setAutoFillBackground(true);
}

ToolWindow::ToolWindow(QWidget *owner, const WindowLook &look, Qt::WindowFlags flags, CloseBox box)
    : QWidget(owner, flags)
    , m_box(box)
{
    dressWindow(*this, look);
}

void ToolWindow::closeEvent(QCloseEvent *e)
{
    if (m_box == CloseBox::Closes)
        e->accept();
    else
        e->ignore();
    // Sent in both cases, so with Stays the owner learns of the click though the window is still
    // open.
    emit closed();
}
