#pragma once

#include <windows.h>

#include <array>

#include "ui/form1_layout.h"
#include "ui/today.h"
#include "ui/win32/gdi_handles.h"

namespace harusem::win32 {

// The system's message font at `dpi`, which the controls draw in where it has Hangul, or null
// when Windows has none to give.
UniqueFont MessageFont(UINT dpi);

// The resource identifier of the program's icon, the one Explorer shows for the file too.
inline constexpr int kIconResourceId = 1;

// The program's one window: three boxes for the year, month and day of birth, and the button
// "구하기" that answers in a modal message box. Its client area is Form1's 200 x 103 at 96 DPI,
// scaled with the screen it is on, and further, as a whole, where the system's message font
// would not fit in it; it cannot be resized and its only title-bar button is the
// close box. Closing it ends the message loop with status 0.
class Form1 {
 public:
  // Creates the window, still hidden, with its controls in the system's message font, or in
  // the Korean face of its size where it has no Hangul. On failure handle() is null.
  Form1(HINSTANCE instance, TodayClock today);
  ~Form1();
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  HWND handle() const { return window_; }
  void Show(int showCommand);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  bool OnCreate();
  void OnCommand(int id, HWND control, UINT code);
  void OnActivate(UINT state);
  void OnDpiChanged(UINT dpi, const RECT& suggested);
  // Tells the controls that the system's colours have changed.
  void OnColoursChanged();
  // Fits the window to the message font anew, keeping its place.
  void OnFontChanged();
  void OnDestroy();

  void OnCommand1Click();
  // Gives every control the system's message font at `dpi` WithHangul, places and sizes them
  // all by the factor at which their texts fit in that font, as far as the work area of
  // `monitor` holds the window, and sets the icons for that screen. Returns the factor.
  double FitToFont(UINT dpi, HMONITOR monitor);
  void PlaceControls(double factor);
  // The control of that name, or null when Form1 has none.
  HWND Control(std::string_view name) const;

  HINSTANCE instance_;
  TodayClock today_;
  HWND window_ = nullptr;
  // In the order of kForm1.controls.
  std::array<HWND, std::tuple_size_v<decltype(FormLayout::controls)>> controls_{};
  // Where the focus goes back to when the window is active again.
  HWND focus_ = nullptr;
  UniqueFont font_;
  // Whether font_ is the system's message font, which the message boxes draw in too; else the
  // boxes are given font_.
  bool messageFontHasHangul_ = true;
  UniqueIcon smallIcon_;
  UniqueIcon bigIcon_;
};

// Runs the message loop with the dialog keys (Tab, Shift+Tab, Space, Enter) working in
// `window`, until the program is asked to quit; returns the exit status it was given.
int RunMessageLoop(HWND window);

// The program: Form1 shown as `showCommand` asks, counting from the days that `today` tells,
// until it is closed. Returns the exit status: 0 once the window is closed, 1 where it could
// not be made.
int RunForm1(HINSTANCE instance, int showCommand, TodayClock today);

}  // namespace harusem::win32
