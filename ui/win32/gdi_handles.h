#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace harusem::win32 {

// Owners of the GDI and USER handles the window makes, which free them when they go.

struct FontDeleter {
  void operator()(HFONT font) const { DeleteObject(font); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

struct IconDeleter {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

}  // namespace harusem::win32
