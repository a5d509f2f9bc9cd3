// Reads a running 하루셈 window from outside, through the Windows API only, for the tests that
// drive the program with X key presses. Run under the same Wine server as the program.
//
// Usage: window_reader form TITLE      the window's client size, title-bar buttons and border
//        window_reader focus TITLE     the name of the control that has the keyboard focus
//        window_reader controls TITLE  each control, topmost first: name left top width height
//        window_reader limits TITLE    each box's name and the most characters it takes
//        window_reader paste TITLE BOX HEX...
//                                      puts the UTF-16 code units HEX... into the box, as a
//                                      paste would, lone surrogates included
//        window_reader fit TITLE       each control that shows a text: name, its size and the
//                                      least size that shows its kind's texts uncut in the
//                                      font the controls draw in
//        window_reader ink TITLE       each label with a caption: name, the width x height of
//                                      its caption's ink on the screen, and of the caption's
//                                      ink as drawn here in the font the controls draw in
//        window_reader message TITLE   the icon and the text of the message box titled TITLE
//        window_reader message_ink TITLE
//                                      the width x height of the ink of the text of the message
//                                      box titled TITLE on the screen, and of that text as drawn
//                                      here in the font the controls draw in
//        window_reader picture TITLE FILE
//                                      writes the window's client area as the screen shows
//                                      it to FILE, a binary PPM
//        window_reader message_picture TITLE FILE
//                                      the same for the message box titled TITLE, and prints
//                                      where its icon is: icon LEFT TOP WIDTH HEIGHT
//        window_reader exit TITLE      "watching" once it holds the process of the window, then
//                                      "exit STATUS" when that process ends, within ten seconds
// Waits up to ten seconds for the window; prints UTF-8; exits 1 when there is none.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/win32/control_plan.h"
#include "ui/win32/form1_window.h"
#include "ui/win32/message_box.h"
#include "ui/win32/tests/control_with_id.h"
#include "ui/win32/tests/running_window.h"
#include "ui/win32/text_conversion.h"
#include "ui/win32/text_rooms.h"

namespace {

using harusem::win32::ChildNamed;
using harusem::win32::Print;
using harusem::win32::ToUtf8;
using harusem::win32::WaitForWindow;

// A message box is a dialog of this class; the main window is of the program's own.
constexpr wchar_t kDialogClass[] = L"#32770";

std::string YesNo(bool value) { return value ? "yes" : "no"; }

int PrintForm(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  Print("client " + std::to_string(client.right) + "x" + std::to_string(client.bottom) + "\n");
  Print("close_box " + YesNo(style & WS_SYSMENU) + "\n");
  Print("minimize_box " + YesNo(style & WS_MINIMIZEBOX) + "\n");
  Print("maximize_box " + YesNo(style & WS_MAXIMIZEBOX) + "\n");
  Print("sizing_border " + YesNo(style & WS_THICKFRAME) + "\n");
  return 0;
}

int PrintFocus(HWND window) {
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread)) return 1;
  const harusem::ControlLayout* control =
      harusem::win32::ControlWithId(harusem::kForm1, GetDlgCtrlID(thread.hwndFocus));
  Print(control && GetParent(thread.hwndFocus) == window ? control->name : "(none)");
  Print("\n");
  return 0;
}

int PrintControls(HWND window) {
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const harusem::ControlLayout* control =
        harusem::win32::ControlWithId(harusem::kForm1, GetDlgCtrlID(child));
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    Print(std::string(control ? control->name : "(unknown)") + " " + std::to_string(rect.left) +
          " " + std::to_string(rect.top) + " " + std::to_string(rect.right - rect.left) + " " +
          std::to_string(rect.bottom - rect.top) + "\n");
  }
  return 0;
}

// The font the program gives its controls at `dpi`. A font is the program's own: its handle
// means nothing in another process, so it is made here the same way.
harusem::win32::UniqueFont ControlsFont(UINT dpi) {
  return harusem::win32::WithHangul(harusem::win32::MessageFont(dpi));
}

int PrintFit(HWND window) {
  const UINT dpi = GetDpiForWindow(window);
  const harusem::win32::UniqueFont font = ControlsFont(dpi);
  const std::vector<harusem::TextRoom> rooms =
      harusem::win32::MeasureTextRooms(window, font.get(), dpi);
  for (const harusem::ControlLayout& control : harusem::kForm1.controls) {
    const auto room = std::ranges::find(rooms, control.kind, &harusem::TextRoom::kind);
    if (!harusem::ShowsText(control) || room == rooms.end()) continue;
    RECT rect;
    GetWindowRect(GetDlgItem(window, harusem::win32::ControlId(harusem::kForm1, control)), &rect);
    const harusem::PixelSize needed = harusem::NeededSize(*room);
    Print(std::string(control.name) + " " + std::to_string(rect.right - rect.left) + "x" +
          std::to_string(rect.bottom - rect.top) + " needs " + std::to_string(needed.width) + "x" +
          std::to_string(needed.height) + "\n");
  }
  return 0;
}

// A picture of `size` in 32-bit colour that GDI can draw into.
class Picture {
 public:
  explicit Picture(SIZE size) : size_(size), dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    // Top row first.
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels_ = static_cast<const std::uint32_t*>(bits);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Picture() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  HDC dc() const { return dc_; }
  SIZE size() const { return size_; }
  // 0x00RRGGBB. Only once GdiFlush has let GDI finish drawing.
  std::uint32_t at(LONG x, LONG y) const { return pixels_ ? pixels_[y * size_.cx + x] : 0; }

 private:
  SIZE size_;
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  const std::uint32_t* pixels_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// The width and height of the box around the picture's ink: its pixels far darker than the
// background. The lightest, antialiased edges of the glyphs do not count.
SIZE InkBox(const Picture& picture, COLORREF background) {
  // The sum of the three channels, whichever order they come in.
  const auto lightness = [](std::uint32_t colour) {
    return (colour & 0xFF) + (colour >> 8 & 0xFF) + (colour >> 16 & 0xFF);
  };
  const std::uint32_t paper = lightness(background);
  GdiFlush();
  RECT ink{picture.size().cx, picture.size().cy, 0, 0};
  for (LONG y = 0; y < picture.size().cy; ++y) {
    for (LONG x = 0; x < picture.size().cx; ++x) {
      if (lightness(picture.at(x, y)) + 3 * 96 > paper) continue;
      ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
             std::max(ink.bottom, y + 1)};
    }
  }
  return {std::max(0L, ink.right - ink.left), std::max(0L, ink.bottom - ink.top)};
}

std::string SizeText(SIZE size) { return std::to_string(size.cx) + "x" + std::to_string(size.cy); }

// The screen's picture of the client area of `control`: another process's window gives nothing
// of what it drew.
void CopyFromScreen(HWND control, const Picture& picture) {
  POINT origin{0, 0};
  ClientToScreen(control, &origin);
  HDC screen = GetDC(nullptr);
  BitBlt(picture.dc(), 0, 0, picture.size().cx, picture.size().cy, screen, origin.x, origin.y,
         SRCCOPY);
  ReleaseDC(nullptr, screen);
}

// The width x height of the ink in the client area of `control` as the screen shows it, and of
// `text` drawn there in `font` with DrawTextW's `format`, both on the `background` colour, or on
// the colour of the area's top-left pixel where none is given.
std::string DrawnAndExpectedInk(HWND control, std::wstring_view text, HFONT font, UINT format,
                                std::optional<COLORREF> background = std::nullopt) {
  RECT client;
  GetClientRect(control, &client);
  const Picture drawn({client.right, client.bottom});
  CopyFromScreen(control, drawn);
  GdiFlush();
  const std::uint32_t corner = drawn.at(0, 0);
  const COLORREF paper =
      background.value_or(RGB(corner >> 16 & 0xFF, corner >> 8 & 0xFF, corner & 0xFF));

  const Picture expected({client.right, client.bottom});
  SetBkColor(expected.dc(), paper);
  ExtTextOutW(expected.dc(), 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
  SetTextColor(expected.dc(), GetSysColor(COLOR_WINDOWTEXT));
  const HGDIOBJ old = SelectObject(expected.dc(), font);
  DrawTextW(expected.dc(), text.data(), static_cast<int>(text.size()), &client, format);
  SelectObject(expected.dc(), old);
  return SizeText(InkBox(drawn, paper)) + " " + SizeText(InkBox(expected, paper));
}

// Writes `picture` to `path` as a binary PPM, which image viewers and scripts read alike.
bool WritePpm(const Picture& picture, const wchar_t* path) {
  const SIZE size = picture.size();
  std::string bytes = "P6\n" + std::to_string(size.cx) + " " + std::to_string(size.cy) + "\n255\n";
  GdiFlush();
  for (LONG y = 0; y < size.cy; ++y) {
    for (LONG x = 0; x < size.cx; ++x) {
      const std::uint32_t colour = picture.at(x, y);
      bytes += {static_cast<char>(colour >> 16 & 0xFF), static_cast<char>(colour >> 8 & 0xFF),
                static_cast<char>(colour & 0xFF)};
    }
  }
  HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool whole =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size();
  CloseHandle(file);
  return whole;
}

bool IsIcon(HWND control) {
  wchar_t className[32] = {};
  GetClassNameW(control, className, 32);
  return std::wstring_view(className) == L"Static" &&
         (GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
}

// Writes the screen's picture of the client area of `window` to `path`, and prints where each
// icon among its controls is in it: an icon keeps its own colours whatever the system's are.
int WritePicture(HWND window, const wchar_t* path) {
  RECT client;
  GetClientRect(window, &client);
  const Picture picture({client.right, client.bottom});
  CopyFromScreen(window, picture);
  if (!WritePpm(picture, path)) {
    Print("cannot write the picture\n");
    return 1;
  }
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsIcon(child)) continue;
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    Print("icon " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
          std::to_string(rect.right - rect.left) + " " + std::to_string(rect.bottom - rect.top) +
          "\n");
  }
  return 0;
}

int PrintInk(HWND window) {
  const harusem::win32::UniqueFont font = ControlsFont(GetDpiForWindow(window));
  for (const harusem::ControlLayout& control : harusem::kForm1.controls) {
    if (control.kind != harusem::ControlKind::Label || !harusem::ShowsText(control)) continue;
    Print(std::string(control.name) + " " +
          DrawnAndExpectedInk(ChildNamed(window, harusem::win32::ToWide(control.name)),
                              harusem::win32::ToWide(control.caption), font.get(),
                              DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER,
                              GetSysColor(COLOR_BTNFACE)) +
          "\n");
  }
  return 0;
}

int PrintLimits(HWND window) {
  for (const harusem::ControlLayout& control : harusem::kForm1.controls) {
    if (control.kind != harusem::ControlKind::TextBox) continue;
    const LRESULT limit = SendMessageW(ChildNamed(window, harusem::win32::ToWide(control.name)),
                                       EM_GETLIMITTEXT, 0, 0);
    Print(std::string(control.name) + " " + std::to_string(limit) + " of " +
          std::to_string(harusem::kTextBoxCharacterLimit) + "\n");
  }
  return 0;
}

int Paste(HWND window, std::wstring_view box, int count, wchar_t** codeUnits) {
  HWND control = ChildNamed(window, box);
  if (!control) return 1;
  std::wstring text;
  for (int i = 0; i < count; ++i)
    text.push_back(static_cast<wchar_t>(std::wcstoul(codeUnits[i], nullptr, 16)));
  SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  return 0;
}

// The message box's icon by its colours on the screen: Windows draws the error icon red and
// the information icon blue.
std::string IconKindOf(HWND icon) {
  RECT rect;
  GetWindowRect(icon, &rect);
  HDC screen = GetDC(nullptr);
  int reddish = 0;
  int bluish = 0;
  for (LONG y = rect.top; y < rect.bottom; ++y) {
    for (LONG x = rect.left; x < rect.right; ++x) {
      const COLORREF colour = GetPixel(screen, x, y);
      const int red = GetRValue(colour), green = GetGValue(colour), blue = GetBValue(colour);
      if (red > blue + 64 && red > green + 64) ++reddish;
      if (blue > red + 64) ++bluish;
    }
  }
  ReleaseDC(nullptr, screen);
  if (reddish > bluish) return "error";
  if (bluish > reddish) return "information";
  return "none";
}

int PrintMessageInk(HWND box) {
  HWND text = harusem::win32::MessageBoxText(box);
  if (!text) return 1;
  const harusem::win32::UniqueFont font = ControlsFont(GetDpiForWindow(box));
  Print(DrawnAndExpectedInk(text, harusem::win32::WindowText(text), font.get(),
                            DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK | DT_NOPREFIX) +
        "\n");
  return 0;
}

int PrintMessage(HWND box) {
  std::wstring text;
  std::string icon = "none";
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsIcon(child)) icon = IconKindOf(child);
  }
  if (HWND shown = harusem::win32::MessageBoxText(box)) text = harusem::win32::WindowText(shown);
  Print("icon " + icon + "\n");
  Print(ToUtf8(text));
  return 0;
}

int PrintExitStatus(HWND window) {
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  if (!process) return 1;
  Print("watching\n");
  DWORD status = 0;
  const bool ended =
      WaitForSingleObject(process, 10'000) == WAIT_OBJECT_0 && GetExitCodeProcess(process, &status);
  CloseHandle(process);
  Print(ended ? "exit " + std::to_string(status) + "\n" : "still running\n");
  return ended ? 0 : 1;
}

// Under Wine what a window has drawn reaches the X screen only once its thread next waits for
// messages: a message box whose thread had drawn it and already waited stayed black on the
// screen for seconds, with no icon to be seen, until a message woke the thread. Each reading
// of the screen first has the thread handle one, which shows what it drew a moment later.
void WakeToShowDrawing(HWND window) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2'000, &ignored);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  // Sizes in the screen's own pixels, as the program, which is aware of the DPI, lays them out.
  SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  const std::wstring_view command = argv[1];
  const bool message =
      command == L"message" || command == L"message_ink" || command == L"message_picture";
  HWND window = WaitForWindow(message ? kDialogClass : nullptr, argv[2]);
  if (!window) {
    Print("no window\n");
    return 1;
  }
  if (message || command == L"ink" || command == L"picture") WakeToShowDrawing(window);
  if (command == L"message_ink") return PrintMessageInk(window);
  if (command.ends_with(L"picture") && argc >= 4) return WritePicture(window, argv[3]);
  if (message) return PrintMessage(window);
  if (command == L"form") return PrintForm(window);
  if (command == L"focus") return PrintFocus(window);
  if (command == L"controls") return PrintControls(window);
  if (command == L"limits") return PrintLimits(window);
  if (command == L"fit") return PrintFit(window);
  if (command == L"ink") return PrintInk(window);
  if (command == L"exit") return PrintExitStatus(window);
  if (command == L"paste" && argc >= 4) return Paste(window, argv[3], argc - 4, argv + 4);
  return 2;
}
