#pragma once

#include <QWidget>

#include <string_view>

#include "ui/qt/utf8_text.h"

namespace harusem {

// The child of `window` that stands for Form1's control named `name`, as a `Widget`, or
// nullptr when `window` has no such child of that type.
template <typename Widget = QWidget>
Widget* ControlWidget(const QWidget& window, std::string_view name) {
  return window.findChild<Widget*>(FromUtf8(name), Qt::FindDirectChildrenOnly);
}

}  // namespace harusem
