#pragma once
#include <QColor>
#include <QString>
#include <QtGlobal>

// Colours are kept as the Windows program wrote them: 0x00BBGGRR.
namespace palette {

QColor fromBgr(quint32 bgr);
quint32 toBgr(const QColor &c);
// A colour held as decimal text (the theme colours); invalid when the text is not a number.
QColor fromDecimalText(const QString &text);

// Entry i (0..15) of the sixteen-colour palette.
QColor qb(int i);
quint32 qbBgr(int i);

// System colours (0x80000000 | index) that the program uses.
constexpr quint32 SysActiveTitle = 0x80000002;
constexpr quint32 SysMenu = 0x80000004;
constexpr quint32 SysWindowText = 0x80000008;
constexpr quint32 SysButtonFace = 0x8000000F;
constexpr quint32 SysHighlight = 0x8000000D;
constexpr quint32 Sys3DLight = 0x80000016;

// A palette colour or a system colour (resolved through QPalette defaults).
QColor resolve(quint32 value);

} // namespace palette
