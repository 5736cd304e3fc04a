#pragma once
#include <QColor>
#include <QPalette>
#include <initializer_list>
#include <utility>

class QWidget;

// The widgets' colours, set through their palettes.
namespace colours {

// Sets the given roles of the widget's palette.
void set(QWidget *w, std::initializer_list<std::pair<QPalette::ColorRole, QColor>> roles);
// A control's fore colour on its text; its back colour filled when opaque, transparent otherwise.
void setForeBack(QWidget *w, const QColor &fore, const QColor &back, bool opaque);

} // namespace colours
