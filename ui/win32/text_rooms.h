#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

#include "ui/form1_layout.h"

namespace harusem::win32 {

// How `text`, drawn in the font selected into `dc`, lays out as one line: the font's line, the
// ink of every glyph, Hangul drawn from the font Windows falls back to included. GDI keeps the
// line of the font asked for and draws the linked font's glyphs on its baseline.
TextLineExtent MeasureLine(HDC dc, std::wstring_view text);

// How each kind of Form1's controls in `window` shows its texts in `font`, the font they draw
// in, at `dpi`: the line of TextsToFit measured in that font, and the frame and margins of the
// control's window class around it. A kind of which `window` has no control is left out.
std::vector<TextRoom> MeasureTextRooms(HWND window, HFONT font, UINT dpi);

}  // namespace harusem::win32
