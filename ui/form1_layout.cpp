#include "ui/form1_layout.h"

#include <algorithm>
#include <cmath>

namespace harusem {

std::vector<const ControlLayout*> FocusOrder(const FormLayout& form) {
  std::vector<const ControlLayout*> order;
  for (const ControlLayout& control : form.controls) {
    if (control.kind != ControlKind::Label) order.push_back(&control);
  }
  std::ranges::sort(order, {}, &ControlLayout::tabIndex);
  return order;
}

int ScaledLength(int length, double factor) {
  return static_cast<int>(std::lround(length * factor));
}

PixelRect Scaled(PixelRect rect, double factor) {
  const int left = ScaledLength(rect.left, factor);
  const int top = ScaledLength(rect.top, factor);
  return {left, top, ScaledLength(rect.left + rect.width, factor) - left,
          ScaledLength(rect.top + rect.height, factor) - top};
}

PixelSize Scaled(PixelSize size, double factor) {
  return {ScaledLength(size.width, factor), ScaledLength(size.height, factor)};
}

}  // namespace harusem
