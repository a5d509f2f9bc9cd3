#pragma once

#include <windows.h>

#include <string>

namespace harusem::win32 {

// The text of `window`: a control's text, or a window's title.
std::wstring WindowText(HWND window);

// The static control that shows the text of the message box `box`, or null where it has none.
HWND MessageBoxText(HWND box);

// Shows a modal message box owned by `owner`, as MessageBoxW(owner, text, title, style) does,
// and returns its answer. Where `font` is not null the box's text and buttons are drawn in it
// instead of the system's message font, and the box grows where its text needs more room in
// it: the window gives the font its own controls draw in, where the message font has no Hangul,
// so that the answer is not a row of empty boxes.
int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& title, UINT style,
                   HFONT font);

}  // namespace harusem::win32
