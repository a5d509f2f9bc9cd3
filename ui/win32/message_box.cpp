#include "ui/win32/message_box.h"

#include <algorithm>
#include <string_view>

#include "ui/win32/gdi_handles.h"

namespace harusem::win32 {
namespace {

// The font for the box about to be shown on this thread, and the hook that gives it. A modal
// box lets no other box open on its thread before it closes.
struct PendingBox {
  HFONT font = nullptr;
  HHOOK hook = nullptr;
};
thread_local PendingBox pending;

bool IsClass(HWND window, std::wstring_view name) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  return name == className;
}

RECT RectInParent(HWND child) {
  RECT rect;
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The size of the static control `text`'s text laid out as the box lays it out, in `font`.
SIZE TextSize(HWND text, HFONT font) {
  const std::wstring content = WindowText(text);
  const FontDc dc(text, font);
  RECT rect{0, 0, GetSystemMetrics(SM_CXSCREEN), 0};
  DrawTextW(dc.get(), content.c_str(), static_cast<int>(content.size()), &rect,
            DT_CALCRECT | DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK | DT_NOPREFIX);
  return {rect.right, rect.bottom};
}

void Move(HWND window, LONG dx, LONG dy) {
  const RECT rect = RectInParent(window);
  SetWindowPos(window, nullptr, rect.left + dx, rect.top + dy, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Grow(HWND window, LONG dx, LONG dy) {
  RECT rect;
  GetWindowRect(window, &rect);
  SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left + dx, rect.bottom - rect.top + dy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Gives the box's text and buttons `font`, and makes the room the text needs in it: the text
// grows, the buttons under it move down and stay centred, and the box grows about its centre.
void Refont(HWND box, HFONT font) {
  HWND text = MessageBoxText(box);
  if (!text) return;
  const RECT old = RectInParent(text);
  const SIZE needed = TextSize(text, font);
  const LONG dx = std::max(0L, needed.cx - (old.right - old.left));
  const LONG dy = std::max(0L, needed.cy - (old.bottom - old.top));
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child != text && !IsClass(child, L"Button")) continue;
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (child != text) Move(child, dx / 2, dy);
  }
  Grow(text, dx, dy);
  RECT frame;
  GetWindowRect(box, &frame);
  SetWindowPos(box, nullptr, frame.left - dx / 2, frame.top - dy / 2, frame.right - frame.left + dx,
               frame.bottom - frame.top + dy, SWP_NOZORDER | SWP_NOACTIVATE);
  RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The box is laid out by the time it is first activated. Only that once: it is activated again
// each time the user comes back to it.
LRESULT CALLBACK BeforeActivation(int code, WPARAM wParam, LPARAM lParam) {
  const HHOOK hook = pending.hook;
  HWND window = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_ACTIVATE && IsClass(window, L"#32770")) {
    Refont(window, pending.font);
    UnhookWindowsHookEx(hook);
    pending = {};
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

HWND MessageBoxText(HWND box) {
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsClass(child, L"Static") && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON &&
        GetWindowTextLengthW(child) > 0)
      return child;
  }
  return nullptr;
}

int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& title, UINT style,
                   HFONT font) {
  if (font)
    pending = {font, SetWindowsHookExW(WH_CBT, &BeforeActivation, nullptr, GetCurrentThreadId())};
  const int answer = MessageBoxW(owner, text.c_str(), title.c_str(), style);
  // A box that could not be shown was never activated.
  if (pending.hook) UnhookWindowsHookEx(pending.hook);
  pending = {};
  return answer;
}

}  // namespace harusem::win32
