/*
 * Derives scale, stacking order and identifiers purely from the layout; the order's pointers and
 * the identifiers both refer to elements inside the FormLayout passed in, which must outlive them.
 */
#include "ui/win32/control_plan.h"

#include <algorithm>
#include <ranges>

namespace harusem::win32 {

// Dividing by a double keeps the fraction: 120 gives 1.25, not 1.
double ScaleFactor(unsigned dpi) { return dpi / 96.0; }

double FormScale(unsigned dpi, std::span<const TextRoom> rooms, PixelSize screenRoom) {
  return FittingScale(kForm1, rooms, ScaleFactor(dpi), screenRoom);
}

std::vector<const ControlLayout*> CreationOrder(const FormLayout& form) {
  std::vector<const ControlLayout*> order;
  for (const ControlLayout* focusable : FocusOrder(form)) {
    for (const ControlLayout& label : form.controls) {
      if (label.names == focusable->name) order.push_back(&label);
    }
    order.push_back(focusable);
  }
  for (const ControlLayout& control : form.controls | std::views::reverse) {
    // Skips labels and focusable controls already placed, so no control is listed twice.
    if (std::ranges::find(order, &control) == order.end()) order.push_back(&control);
  }
  return order;
}

int ControlId(const FormLayout& form, const ControlLayout& control) {
  // Pointer subtraction needs the element itself, not a copy; the third control gets 102.
  return kFirstControlId + static_cast<int>(&control - form.controls.data());
}

}  // namespace harusem::win32
