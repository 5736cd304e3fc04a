/*
 * Recolours widgets through a copy of their palette, so roles that are not named keep their
 * colours.
 */
#include "ui/colours.h"

#include <QWidget>

namespace colours {

void set(QWidget *w, std::initializer_list<std::pair<QPalette::ColorRole, QColor>> roles)
{
    QPalette pal = w->palette();
    for (const auto &[role, colour] : roles)
        pal.setColor(role, colour);
    w->setPalette(pal);
}

void setForeBack(QWidget *w, const QColor &fore, const QColor &back, bool opaque)
{
    // Both role pairs are set because labels draw with WindowText and Window, entry fields with
    // Text and Base.
    if (opaque)
        set(w,
            {{QPalette::WindowText, fore}, {QPalette::Text, fore}, {QPalette::Window, back}, {QPalette::Base, back}});
    else
        set(w, {{QPalette::WindowText, fore}, {QPalette::Text, fore}});
    w->setAutoFillBackground(opaque);
}

} // namespace colours
