/*
 * Converts between 0x00BBGGRR numbers and QColor, red being the lowest byte. The top bit splits
 * the work: fromBgr passes a value that carries it to resolve, and resolve passes one without it
 * back, so the two cannot loop and callers may use either.
 */
#include "chart/palette.h"

#include <QGuiApplication>
#include <QPalette>

namespace palette {

namespace {
constexpr quint32 kQb[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                             0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
}

QColor fromBgr(quint32 bgr)
{
    if (bgr & 0x80000000u)
        return resolve(bgr);
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QColor fromDecimalText(const QString &text)
{
    bool ok = false;
    // Negative or non-numeric text leaves ok false and gives an invalid QColor; "255" gives pure
    // red.
    const quint32 v = text.toUInt(&ok);
    return ok ? fromBgr(v) : QColor();
}

quint32 toBgr(const QColor &c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

quint32 qbBgr(int i)
{
    // An index outside 0..15 reads as black.
    return (i >= 0 && i < 16) ? kQb[i] : 0;
}

QColor qb(int i)
{
    return fromBgr(qbBgr(i));
}

QColor resolve(quint32 value)
{
    if (!(value & 0x80000000u))
        return fromBgr(value);
    // QGuiApplication::palette belongs to a GUI application; without one, a default QPalette
    // answers instead.
    const bool gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    const QPalette pal = gui ? QGuiApplication::palette() : QPalette();
    switch (value) {
    case SysActiveTitle:
        return pal.color(QPalette::Active, QPalette::Highlight);
    case SysMenu:
        return pal.color(QPalette::Window);
    case SysWindowText:
        return pal.color(QPalette::WindowText);
    case SysButtonFace:
        return pal.color(QPalette::Button);
    case SysHighlight:
        return pal.color(QPalette::Highlight);
    case Sys3DLight:
        return pal.color(QPalette::Light);
    default:
        return pal.color(QPalette::Window);
    }
}

} // namespace palette
