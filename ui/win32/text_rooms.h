#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

#include "ui/form1_layout.h"
#include "ui/win32/gdi_handles.h"

namespace harusem::win32 {

// `font` itself where it has a glyph for every text of Form1's controls; otherwise a font of
// its size, weight and style from the face the system offers for Korean, or `font` again where
// there is none. A message font without Hangul (Segoe UI; Tahoma in Wine's Korean prefixes
// from Wine 10 on) would leave the Hangul to font linking: Windows draws it from a linked face
// the window cannot measure, Wine draws an empty box. The controls draw in this font instead,
// so what the window measures is what it draws.
UniqueFont WithHangul(UniqueFont font);

// How `text`, drawn in the font selected into `dc`, lays out as one line: the font's line and
// the ink of every glyph.
TextLineExtent MeasureLine(HDC dc, std::wstring_view text);

// How each kind of Form1's controls in `window` shows its texts in `font`, the font they draw
// in, at `dpi`: the line of TextsToFit measured in that font, and the frame and margins of the
// control's window class around it. A kind of which `window` has no control is left out.
std::vector<TextRoom> MeasureTextRooms(HWND window, HFONT font, UINT dpi);

}  // namespace harusem::win32
