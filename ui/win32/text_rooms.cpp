#include "ui/win32/text_rooms.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/win32/control_plan.h"
#include "ui/win32/gdi_handles.h"
#include "ui/win32/text_conversion.h"

namespace harusem::win32 {
namespace {

struct GlyphInk {
  double ascent = 0;
  double descent = 0;
  // From the glyph's origin to its ink's right edge.
  double right = 0;
  double advance = 0;
};

GlyphInk InkOf(HDC dc, wchar_t character) {
  constexpr MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS metrics{};
  if (GetGlyphOutlineW(dc, character, GGO_METRICS, &metrics, 0, nullptr, &kIdentity) == GDI_ERROR)
    return {};
  return {static_cast<double>(metrics.gmptGlyphOrigin.y),
          static_cast<double>(metrics.gmBlackBoxY) - metrics.gmptGlyphOrigin.y,
          static_cast<double>(metrics.gmptGlyphOrigin.x) + metrics.gmBlackBoxX,
          static_cast<double>(metrics.gmCellIncX)};
}

// Whether the selected font has a glyph of its own for every character of `text`.
bool HasEveryGlyph(HDC dc, std::wstring_view text) {
  std::vector<WORD> glyphs(text.size());
  return GetGlyphIndicesW(dc, text.data(), static_cast<int>(text.size()), glyphs.data(),
                          GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR &&
         std::ranges::find(glyphs, WORD{0xFFFF}) == glyphs.end();
}

// Every text Form1's controls show, in one string: the characters a font must have.
std::wstring Form1Texts() {
  std::wstring texts;
  for (const ControlKind kind : kControlKinds) {
    for (const std::string_view text : TextsToFit(kForm1, kind)) texts += ToWide(text);
  }
  return texts;
}

Insets Between(const RECT& outer, const RECT& inner) {
  const auto pixels = [](const RECT& r) {
    return PixelRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
  };
  return harusem::Between(pixels(outer), pixels(inner));
}

// The frame between the control's edges and its client area.
Insets FrameOf(HWND control) {
  RECT window;
  RECT client;
  GetWindowRect(control, &window);
  GetClientRect(control, &client);
  MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return Between(window, client);
}

Insets Plus(Insets a, Insets b) {
  return {a.left + b.left, a.top + b.top, a.right + b.right, a.bottom + b.bottom};
}

// An edit box draws its line in its formatting rectangle: its client area less the margins,
// which follow the font. Its text may reach down to the bottom of its client area.
Insets BoxInsets(HWND box) {
  RECT client;
  RECT format;
  GetClientRect(box, &client);
  SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  Insets text = Between(client, format);
  text.bottom = 0;
  return Plus(FrameOf(box), text);
}

// A push button's caption must stay clear of its raised edge. A visual style pads its content
// area further, but draws the caption into that padding uncut: Wine's style asks 3 pixels at
// 96 DPI where the edge is 2, and the default font's Hangul fills the 17-pixel button's height
// less the edge exactly.
Insets ButtonInsets(UINT dpi) {
  const int x = GetSystemMetricsForDpi(SM_CXEDGE, dpi);
  const int y = GetSystemMetricsForDpi(SM_CYEDGE, dpi);
  return {x, y, x, y};
}

TextRoom RoomOf(ControlKind kind, HWND control, UINT dpi) {
  switch (kind) {
    case ControlKind::TextBox:
      return {kind, {}, BoxInsets(control), LinePlacement::Top};
    case ControlKind::PushButton:
      return {kind, {}, ButtonInsets(dpi), LinePlacement::Centred};
    case ControlKind::Label:
      // A label draws its one line in its whole client area, centred from top to bottom.
      break;
  }
  return {kind, {}, FrameOf(control), LinePlacement::Centred};
}

}  // namespace

UniqueFont WithHangul(UniqueFont font) {
  if (!font) return font;
  const std::wstring texts = Form1Texts();
  if (HasEveryGlyph(FontDc(nullptr, font.get()).get(), texts)) return font;
  LOGFONTW korean{};
  GetObjectW(font.get(), sizeof korean, &korean);
  korean.lfCharSet = HANGUL_CHARSET;
  korean.lfFaceName[0] = L'\0';
  UniqueFont hangul(CreateFontIndirectW(&korean));
  if (!hangul || !HasEveryGlyph(FontDc(nullptr, hangul.get()).get(), texts)) return font;
  return hangul;
}

TextLineExtent MeasureLine(HDC dc, std::wstring_view text) {
  TEXTMETRICW font{};
  GetTextMetricsW(dc, &font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  TextLineExtent line{static_cast<double>(font.tmAscent), static_cast<double>(font.tmDescent), 0, 0,
                      static_cast<double>(size.cx)};
  double origin = 0;
  for (const wchar_t character : text) {
    const GlyphInk ink = InkOf(dc, character);
    line.inkAscent = std::max(line.inkAscent, ink.ascent);
    line.inkDescent = std::max(line.inkDescent, ink.descent);
    line.width = std::max(line.width, origin + ink.right);
    origin += ink.advance;
  }
  return line;
}

std::vector<TextRoom> MeasureTextRooms(HWND window, HFONT font, UINT dpi) {
  return MeasureEachKind(kForm1, [=](const ControlLayout& layout) -> std::optional<TextRoom> {
    HWND control = GetDlgItem(window, ControlId(kForm1, layout));
    if (!control) return std::nullopt;
    TextRoom room = RoomOf(layout.kind, control, dpi);
    const FontDc dc(control, font);
    room.text = UnionOfTextsToFit(kForm1, layout.kind, [&dc](std::string_view text) {
      return MeasureLine(dc.get(), ToWide(text));
    });
    return room;
  });
}

}  // namespace harusem::win32
