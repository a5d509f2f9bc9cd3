#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "ui/form1_layout.h"
#include "ui/win32/control_plan.h"
#include "ui/win32/text_conversion.h"

// What the test programs that reach a running 하루셈 from another process share: finding its
// window and controls, and writing what they see.
namespace harusem::win32 {

// Writes UTF-8 to standard output as it is, with no conversion by the C runtime.
inline void Print(std::string_view text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written,
            nullptr);
}

// The visible top-level window of that class (any where null) and title, waited for up to ten
// seconds; null when none appears.
inline HWND WaitForWindow(const wchar_t* windowClass, const wchar_t* title) {
  for (int attempt = 0; attempt < 500; ++attempt) {
    if (HWND window = FindWindowW(windowClass, title); window && IsWindowVisible(window))
      return window;
    Sleep(20);
  }
  return nullptr;
}

// The control of Form1 named `name` in the running `window`, or null when Form1 has none.
inline HWND ChildNamed(HWND window, std::wstring_view name) {
  const ControlLayout* control = FindControl(kForm1, ToUtf8(name));
  return control ? GetDlgItem(window, ControlId(kForm1, *control)) : nullptr;
}

}  // namespace harusem::win32
