#pragma once

#include "ui/form1_layout.h"
#include "ui/win32/control_plan.h"

namespace harusem::win32 {

// The control of `form` with that identifier, or nullptr when there is none: what a reader
// of the running window needs to name the child windows it finds.
inline const ControlLayout* ControlWithId(const FormLayout& form, int id) {
  const int index = id - kFirstControlId;
  if (index < 0 || index >= static_cast<int>(form.controls.size())) return nullptr;
  return &form.controls[static_cast<std::size_t>(index)];
}

}  // namespace harusem::win32
