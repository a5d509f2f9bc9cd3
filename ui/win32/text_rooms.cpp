#include "ui/win32/text_rooms.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "ui/win32/control_plan.h"
#include "ui/win32/gdi_handles.h"
#include "ui/win32/text_conversion.h"

namespace harusem::win32 {
namespace {

// A device context of `window` with `font` selected, given back with the old font in place.
class FontDc {
 public:
  FontDc(HWND window, HFONT font)
      : window_(window), dc_(GetDC(window)), old_(SelectObject(dc_, font)) {}
  ~FontDc() {
    SelectObject(dc_, old_);
    ReleaseDC(window_, dc_);
  }
  FontDc(const FontDc&) = delete;
  FontDc& operator=(const FontDc&) = delete;

  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
  HGDIOBJ old_;
};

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

bool HasGlyph(HDC dc, wchar_t character) {
  WORD glyph = 0;
  return GetGlyphIndicesW(dc, &character, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR &&
         glyph != 0xFFFF;
}

// The font that draws the Hangul the selected font lacks: the same size and weight, from the
// faces the system offers for Korean.
UniqueFont HangulFallback(HDC dc) {
  LOGFONTW font{};
  GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
  font.lfCharSet = HANGUL_CHARSET;
  font.lfFaceName[0] = L'\0';
  return UniqueFont(CreateFontIndirectW(&font));
}

// The glyph's ink as it is drawn. Where the selected font lacks the character, the system
// draws it from a linked font; which one is its own choice, so the ink of both candidates
// counts: the selected font's own answer, which already follows the link where the system
// does, and the Hangul face of the same size.
GlyphInk DrawnInkOf(HDC dc, wchar_t character) {
  const GlyphInk own = InkOf(dc, character);
  if (HasGlyph(dc, character)) return own;
  const UniqueFont fallback = HangulFallback(dc);
  const HGDIOBJ old = SelectObject(dc, fallback.get());
  const GlyphInk linked = InkOf(dc, character);
  SelectObject(dc, old);
  return {std::max(own.ascent, linked.ascent), std::max(own.descent, linked.descent),
          std::max(own.right, linked.right), std::max(own.advance, linked.advance)};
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

TextLineExtent MeasureLine(HDC dc, std::wstring_view text) {
  TEXTMETRICW font{};
  GetTextMetricsW(dc, &font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  TextLineExtent line{static_cast<double>(font.tmAscent), static_cast<double>(font.tmDescent), 0, 0,
                      static_cast<double>(size.cx)};
  double origin = 0;
  for (const wchar_t character : text) {
    const GlyphInk ink = DrawnInkOf(dc, character);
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
