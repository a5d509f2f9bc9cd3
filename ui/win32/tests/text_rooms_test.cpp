#include "ui/win32/text_rooms.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ui/win32/gdi_handles.h"
#include "ui/win32/text_conversion.h"

namespace harusem::win32 {
namespace {

// A message font as a system may give it.
struct MessageFontCase {
  const char* name;
  LONG height;
  BYTE charset;
  const wchar_t* face;
};

void PrintTo(const MessageFontCase& font, std::ostream* out) { *out << font.name; }

UniqueFont FontOf(const MessageFontCase& font) {
  LOGFONTW asked{};
  asked.lfHeight = font.height;
  asked.lfWeight = FW_NORMAL;
  asked.lfCharSet = font.charset;
  std::wstring_view(font.face).copy(asked.lfFaceName, LF_FACESIZE - 1);
  return UniqueFont(CreateFontIndirectW(&asked));
}

LOGFONTW Described(HFONT font) {
  LOGFONTW described{};
  GetObjectW(font, sizeof described, &described);
  return described;
}

// The characters of `text` for which the font selected into `dc` has no glyph of its own.
std::wstring Missing(HDC dc, const std::wstring& text) {
  std::vector<WORD> glyphs(text.size());
  GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                   GGI_MARK_NONEXISTING_GLYPHS);
  std::wstring missing;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (glyphs[i] == 0xFFFF) missing += text[i];
  return missing;
}

class AnyMessageFont : public testing::TestWithParam<MessageFontCase> {};

TEST_P(AnyMessageFont, GivesAFontOfItsSizeWithAGlyphForEveryTextOfTheForm) {
  const UniqueFont asked = FontOf(GetParam());
  ASSERT_TRUE(asked);
  const LOGFONTW wanted = Described(asked.get());
  const UniqueFont font = WithHangul(FontOf(GetParam()));
  ASSERT_TRUE(font);
  EXPECT_EQ(Described(font.get()).lfHeight, wanted.lfHeight);
  EXPECT_EQ(Described(font.get()).lfWeight, wanted.lfWeight);
  const FontDc dc(nullptr, font.get());
  for (const ControlKind kind : kControlKinds) {
    for (const std::string_view text : TextsToFit(kForm1, kind)) {
      SCOPED_TRACE(std::string(text));
      EXPECT_EQ(ToUtf8(Missing(dc.get(), ToWide(text))), "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    MessageFonts, AnyMessageFont,
    testing::Values(
        // Wine 8's Korean message font.
        MessageFontCase{"hangul_shell_dialog", -12, HANGUL_CHARSET, L"MS Shell Dlg"},
        // Wine 10's, with no Hangul of its own; and larger, as "make text bigger" makes it.
        MessageFontCase{"tahoma", -11, DEFAULT_CHARSET, L"Tahoma"},
        MessageFontCase{"large_tahoma", -21, DEFAULT_CHARSET, L"Tahoma"},
        // Windows' own, which Wine does not have.
        MessageFontCase{"segoe_ui", -12, DEFAULT_CHARSET, L"Segoe UI"},
        MessageFontCase{"latin_only_charset", -12, ANSI_CHARSET, L"Tahoma"}),
    [](const testing::TestParamInfo<MessageFontCase>& info) { return info.param.name; });

TEST(WithHangul, KeepsAMessageFontThatHasHangul) {
  UniqueFont font = FontOf({"hangul", -12, HANGUL_CHARSET, L"MS Shell Dlg"});
  const HFONT asked = font.get();
  EXPECT_EQ(WithHangul(std::move(font)).get(), asked);
}

TEST(WithHangul, GivesNoFontForNone) { EXPECT_FALSE(WithHangul(nullptr)); }

}  // namespace
}  // namespace harusem::win32
