#include "ui/form1_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace harusem {
namespace {

const ControlLayout& Control(std::string_view name) {
  const ControlLayout* found = FindControl(kForm1, name);
  if (!found) ADD_FAILURE() << "no control named " << name;
  return found ? *found : kForm1.controls.front();
}

int Right(PixelRect rect) { return rect.left + rect.width; }
int Bottom(PixelRect rect) { return rect.top + rect.height; }

TEST(Form1Layout, FindControlFindsEachControlByItsNameAndNothingElse) {
  for (const ControlLayout& control : kForm1.controls) {
    EXPECT_EQ(FindControl(kForm1, control.name), &control) << control.name;
  }
  for (const std::string_view unknown : {"", "Text4", "text1", "Form1"}) {
    EXPECT_EQ(FindControl(kForm1, unknown), nullptr) << unknown;
  }
}

TEST(Form1Layout, FocusWalksTheBoxesThenTheButton) {
  std::vector<std::string_view> names;
  for (const ControlLayout* control : FocusOrder(kForm1)) names.push_back(control->name);
  EXPECT_EQ(names, (std::vector<std::string_view>{"Text1", "Text2", "Text3", "Command1"}));
}

TEST(Form1Layout, EachLabelNamesTheBoxBesideIt) {
  for (const ControlLayout& label : kForm1.controls) {
    if (label.kind != ControlKind::Label || label.names.empty()) continue;
    SCOPED_TRACE(label.name);
    const ControlLayout& box = Control(label.names);
    EXPECT_EQ(box.kind, ControlKind::TextBox);
    EXPECT_EQ(box.rect.top, label.rect.top);
    EXPECT_LT(Right(label.rect), box.rect.left);
  }
}

TEST(Form1Layout, Label1LiesBeneathLabel2AndCoversTheCorner) {
  const auto position = [](std::string_view name) {
    return &Control(name) - kForm1.controls.data();
  };
  EXPECT_LT(position("Label1"), position("Label2"));
  const PixelRect label1 = Control("Label1").rect;
  EXPECT_EQ(label1.left, 0);
  EXPECT_EQ(label1.top, 0);
  // The 16 x 16 corner of the window's background stays hidden beneath it.
  EXPECT_GE(label1.width, 16);
  EXPECT_GE(label1.height, 16);
}

TEST(Form1Layout, ScaledLengthRoundsToTheNearestPixel) {
  EXPECT_EQ(ScaledLength(17, 1.5), 26);     // 25.5
  EXPECT_EQ(ScaledLength(103, 1.25), 129);  // 128.75
  EXPECT_EQ(ScaledLength(200, 1.0), 200);
  EXPECT_EQ(Scaled(PixelRect{8, 80, 185, 17}, 1.5), (PixelRect{12, 120, 278, 26}));
}

class ScaledForm1 : public testing::TestWithParam<double> {};

TEST_P(ScaledForm1, KeepsEveryControlInsideAndEveryEdgeShared) {
  const double factor = GetParam();
  const PixelSize client = Scaled(kForm1.clientSize, factor);
  for (const ControlLayout& control : kForm1.controls) {
    SCOPED_TRACE(control.name);
    const PixelRect rect = Scaled(control.rect, factor);
    EXPECT_GE(rect.left, 0);
    EXPECT_GE(rect.top, 0);
    EXPECT_LE(Right(rect), client.width);
    EXPECT_LE(Bottom(rect), client.height);
    EXPECT_GT(rect.width, 0);
    EXPECT_GT(rect.height, 0);
  }
  // The boxes and the button end on one vertical line, and each label's row starts with its
  // box's, at 96 DPI and so at every scale.
  const int right = Right(Scaled(Control("Command1").rect, factor));
  for (const std::string_view box : {"Text1", "Text2", "Text3"}) {
    EXPECT_EQ(Right(Scaled(Control(box).rect, factor)), right) << box;
  }
  EXPECT_EQ(Scaled(Control("Label2").rect, factor).top, Scaled(Control("Text1").rect, factor).top);
}

TEST(ScaledForm1AtOne, IsTheLayoutItself) {
  EXPECT_EQ(Scaled(kForm1.clientSize, 1.0), kForm1.clientSize);
  for (const ControlLayout& control : kForm1.controls) {
    EXPECT_EQ(Scaled(control.rect, 1.0), control.rect) << control.name;
  }
}

// Rows named for their scale, in letters that a test's name may hold: 1.25 is Scale1_25.
std::string ScaleName(const testing::TestParamInfo<double>& info) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%g", info.param);
  std::string name = std::string("Scale") + digits;
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(DisplayScales, ScaledForm1,
                         testing::Values(1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 1.3333), ScaleName);

TEST(ShowsText, IsEveryBoxAndEachCaptionedControl) {
  std::vector<std::string_view> showing;
  for (const ControlLayout& control : kForm1.controls) {
    if (ShowsText(control)) showing.push_back(control.name);
  }
  EXPECT_EQ(showing, (std::vector<std::string_view>{"Text1", "Text2", "Text3", "Command1", "Label2",
                                                    "Label3", "Label4"}));
}

TEST(TextsToFit, AreTheCaptionsOfEachKindAndATypedYear) {
  using Texts = std::vector<std::string_view>;
  EXPECT_EQ(TextsToFit(kForm1, ControlKind::Label), (Texts{"년", "월", "일"}));
  EXPECT_EQ(TextsToFit(kForm1, ControlKind::PushButton), (Texts{"구하기"}));
  EXPECT_EQ(TextsToFit(kForm1, ControlKind::TextBox), (Texts{kTypedTextSample}));
}

TEST(FirstShowingText, IsTheControlThatStandsForItsKind) {
  // Label1 comes first but has no caption: the labels are measured on Label2.
  EXPECT_EQ(FirstShowingText(kForm1, ControlKind::Label)->name, "Label2");
  EXPECT_EQ(FirstShowingText(kForm1, ControlKind::TextBox)->name, "Text1");
  EXPECT_EQ(FirstShowingText(kForm1, ControlKind::PushButton)->name, "Command1");
}

TEST(UnionOfTextsToFit, MeasuresEachTextOfTheKindOnce) {
  std::vector<std::string_view> measured;
  const TextLineExtent line =
      UnionOfTextsToFit(kForm1, ControlKind::Label, [&measured](std::string_view text) {
        measured.push_back(text);
        // A wider line for each text after the first, and a deeper one for "월" alone.
        const double width = 10.0 * static_cast<double>(measured.size());
        return TextLineExtent{12, text == "월" ? 4.0 : 3.0, 10, 1, width};
      });
  EXPECT_EQ(measured, (std::vector<std::string_view>{"년", "월", "일"}));
  EXPECT_EQ(line, (TextLineExtent{12, 4, 10, 1, 30}));
}

TEST(MeasureEachKind, MeasuresTheControlThatStandsForEachKind) {
  std::vector<std::string_view> measured;
  const std::vector<TextRoom> rooms =
      MeasureEachKind(kForm1, [&measured](const ControlLayout& control) -> std::optional<TextRoom> {
        measured.push_back(control.name);
        // A window without labels to measure.
        if (control.kind == ControlKind::Label) return std::nullopt;
        return TextRoom{control.kind, {}, {}, LinePlacement::Centred};
      });
  EXPECT_EQ(measured, (std::vector<std::string_view>{"Text1", "Label2", "Command1"}));
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[0].kind, ControlKind::TextBox);
  EXPECT_EQ(rooms[1].kind, ControlKind::PushButton);
}

TEST(Between, IsWhatLiesBetweenTheEdgesOnEachSide) {
  EXPECT_EQ(Between({0, 0, 20, 10}, {2, 1, 15, 8}), (Insets{2, 1, 3, 1}));
  EXPECT_EQ(Between({5, 7, 20, 10}, {5, 7, 20, 10}), Insets{});
}

TEST(TextLineExtentUnion, TakesTheLargerOfEachLength) {
  const TextLineExtent digits{11.1, 2.8, 9, 0, 30.5};
  const TextLineExtent hangul{13.9, 3.5, 11, 1, 11};
  EXPECT_EQ(Union(digits, hangul), (TextLineExtent{13.9, 3.5, 11, 1, 30.5}));
  EXPECT_EQ(Union(hangul, digits), Union(digits, hangul));
  EXPECT_EQ(Union(digits, TextLineExtent{}), digits);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();

struct NeededSizeCase {
  const char* name;
  TextRoom room;
  PixelSize expected;
};

// Line and ink lengths as Qt measures "년" and "9999" with DejaVu Sans and Noto Sans CJK KR.
constexpr TextLineExtent kHangul12px{13.92, 3.45, 11, 1, 11.03};
constexpr TextLineExtent kHangul17px{19.72, 4.89, 15, 2, 15.62};
constexpr TextLineExtent kDigits12px{11.14, 2.83, 9, 0, 30.5};

const NeededSizeCase kNeededSizeCases[] = {
    // Centred in 12.47 pixels the ink just fits; half a pixel each way for the rounded baseline.
    {"CentredHangulIsOffCentreBelow",
     {ControlKind::Label, kHangul12px, {}, LinePlacement::Centred},
     {12, 14}},
    {"CentredLargerHangul",
     {ControlKind::Label, kHangul17px, {}, LinePlacement::Centred},
     {16, 20}},
    // 2 * 9 - 8.31 + 1 = 10.69 from the ascent side, 8.31 + 1 = 9.31 from the descent side.
    {"CentredDigitsNeedRoomAbove",
     {ControlKind::TextBox, kDigits12px, {}, LinePlacement::Centred},
     {31, 11}},
    // A line from the top: the ink ends inkDescent below the baseline.
    {"TopPlacedLineEndsAtItsInk",
     {ControlKind::Label, {12, 3, 9, 2, 20.2}, {}, LinePlacement::Top},
     {21, 14}},
    {"TopPlacedInkAboveTheLine",
     {ControlKind::Label, {12, 3, 13, 2, 20}, {}, LinePlacement::Top},
     {20, 15}},
    {"InsetsAreAddedOnEachSide",
     {ControlKind::PushButton, kHangul12px, {2, 1, 3, 4}, LinePlacement::Centred},
     {17, 19}},
    {"NegativeInsetsCountAsNone",
     {ControlKind::PushButton, kHangul12px, {-2, -1, -3, -4}, LinePlacement::Centred},
     {12, 14}},
    {"BrokenLengthsCountAsNothing",
     {ControlKind::Label,
      {kNaN, -4, kInfinity, -kInfinity, kNaN},
      {1, 1, 1, 1},
      LinePlacement::Top},
     {2, 2}},
    {"EmptyTextNeedsOnlyItsInsets",
     {ControlKind::TextBox, {}, {2, 2, 2, 2}, LinePlacement::Centred},
     {4, 5}},
    // A style that draws the frame only round a line of its font and two 6-pixel frames.
    {"BoxIsAtLeastWhatItsStyleFrames",
     {ControlKind::TextBox, kDigits12px, {}, LinePlacement::Centred, {0, 26}},
     {31, 26}},
    {"FrameWiderThanTheText",
     {ControlKind::TextBox, kDigits12px, {1, 1, 1, 1}, LinePlacement::Centred, {40, 3}},
     {40, 13}},
    {"FrameThatTheTextOutgrowsChangesNothing",
     {ControlKind::TextBox, kDigits12px, {1, 1, 1, 1}, LinePlacement::Centred, {5, 5}},
     {33, 13}},
    {"NegativeFrameCountsAsNone",
     {ControlKind::TextBox, kDigits12px, {}, LinePlacement::Centred, {-40, -26}},
     {31, 11}},
    {"HugeFrameIsBounded",
     {ControlKind::TextBox, kDigits12px, {}, LinePlacement::Centred, {kIntMax, kIntMax}},
     {1'000'000, 1'000'000}},
};

void PrintTo(const NeededSizeCase& c, std::ostream* out) { *out << c.name; }

class NeededSizeTest : public testing::TestWithParam<NeededSizeCase> {};

TEST_P(NeededSizeTest, HoldsTheInkOfTheText) {
  EXPECT_EQ(NeededSize(GetParam().room), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, NeededSizeTest, testing::ValuesIn(kNeededSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every control that shows a text, Scaled by `factor`, at least as large as its kind needs.
bool EveryTextFits(const std::vector<TextRoom>& rooms, double factor) {
  for (const TextRoom& room : rooms) {
    const PixelSize needed = NeededSize(room);
    for (const ControlLayout& control : kForm1.controls) {
      if (control.kind != room.kind || !ShowsText(control)) continue;
      const PixelRect rect = Scaled(control.rect, factor);
      if (rect.width < needed.width || rect.height < needed.height) return false;
    }
  }
  return true;
}

// Whether the client area Scaled by `factor` lies within `room`.
bool OnScreen(PixelSize room, double factor) {
  const PixelSize client = Scaled(kForm1.clientSize, factor);
  return client.width <= room.width && client.height <= room.height;
}

// The least fitting factor from `base` on, found by walking up in steps far finer than a
// pixel of the largest edge, independently of the rounding steps that FittingScale takes; at
// the screen's edge, the last factor that keeps the client area within `room`.
double LeastFittingFactorByWalking(const std::vector<TextRoom>& rooms, double base,
                                   PixelSize room) {
  constexpr double kStep = 1e-5;
  double factor = base;
  for (; OnScreen(room, factor + kStep); factor += kStep) {
    if (EveryTextFits(rooms, factor)) return factor;
  }
  return factor;
}

// A desktop's work area less a window frame, and a small one.
constexpr PixelSize kDesktopRoom{1918, 1020};
constexpr PixelSize kSmallRoom{1278, 770};

struct FittingCase {
  const char* name;
  std::vector<TextRoom> rooms;
  double baseScale;
  PixelSize screenRoom = kDesktopRoom;
};

// What Qt measures in Form1's controls (Fusion: a one-pixel frame on boxes and buttons) with
// DejaVu Sans and Noto Sans CJK KR as the Hangul fallback, at 12 (the default) and 21 pixels.
const std::vector<TextRoom> kQtDefaultFont = {
    {ControlKind::Label, kHangul12px, {}, LinePlacement::Centred},
    {ControlKind::PushButton, {13.92, 3.45, 11, 1, 33.09}, {1, 1, 1, 1}, LinePlacement::Centred},
    {ControlKind::TextBox, kDigits12px, {1, 1, 1, 1}, LinePlacement::Centred},
};
// The same under Breeze, which draws no frame round a box lower than its font's height of 14
// pixels and two frames of 6, and puts the text right at the box's edges.
const std::vector<TextRoom> kQtBreezeDefaultFont = {
    kQtDefaultFont[0],
    {ControlKind::PushButton, {13.92, 3.45, 11, 1, 33.09}, {5, 5, 5, 5}, LinePlacement::Centred},
    {ControlKind::TextBox, kDigits12px, {}, LinePlacement::Centred, {0, 26}},
};
const std::vector<TextRoom> kQt21px = {
    {ControlKind::Label, {24.36, 6.05, 18, 2, 19.31}, {}, LinePlacement::Centred},
    {ControlKind::PushButton, {24.36, 6.05, 18, 3, 57.94}, {1, 1, 1, 1}, LinePlacement::Centred},
    {ControlKind::TextBox, {19.5, 4.95, 16, 0, 53.44}, {1, 1, 1, 1}, LinePlacement::Centred},
};
// GDI at 144 DPI: the message font Segoe UI 9 pt has a line of 24 pixels there; the ink of
// Hangul, drawn from Malgun Gothic, reaches 14 pixels above the baseline.
const std::vector<TextRoom> kWin32At144Dpi = {
    {ControlKind::Label, {19, 5, 14, 1, 18}, {}, LinePlacement::Top},
    {ControlKind::PushButton, {19, 5, 14, 1, 54}, {3, 3, 3, 3}, LinePlacement::Centred},
    {ControlKind::TextBox, {19, 5, 13, 0, 40}, {3, 3, 3, 3}, LinePlacement::Top},
};
// The same with "make text bigger" at 150 %.
const std::vector<TextRoom> kWin32At144DpiLargerText = {
    {ControlKind::Label, {29, 7, 21, 2, 27}, {}, LinePlacement::Top},
    {ControlKind::PushButton, {29, 7, 21, 2, 81}, {3, 3, 3, 3}, LinePlacement::Centred},
    {ControlKind::TextBox, {29, 7, 20, 0, 60}, {3, 3, 3, 3}, LinePlacement::Top},
};

// A desktop font of 100 points: about eleven times Qt's default, in every length.
std::vector<TextRoom> Times(std::vector<TextRoom> rooms, double factor) {
  for (TextRoom& room : rooms) {
    TextLineExtent& t = room.text;
    t = {t.lineAscent * factor, t.lineDescent * factor, t.inkAscent * factor, t.inkDescent * factor,
         t.width * factor};
  }
  return rooms;
}
const std::vector<TextRoom> kQt100pt = Times(kQtDefaultFont, 11.1);

const FittingCase kFittingCases[] = {
    {"QtDefaultFont", kQtDefaultFont, 1.0},
    {"Qt21px", kQt21px, 1.0},
    {"OnlyTheButtonIsMeasured",
     {{ControlKind::PushButton, kHangul17px, {1, 1, 1, 1}, LinePlacement::Centred}},
     1.0},
    {"OnlyTheLabelsAreMeasured",
     {{ControlKind::Label, kHangul17px, {}, LinePlacement::Centred}},
     1.0},
    {"BoxesWithWideInsets",
     {{ControlKind::TextBox, kDigits12px, {30, 6, 30, 6}, LinePlacement::Centred}},
     1.0},
    {"QtBreezeDefaultFont", kQtBreezeDefaultFont, 1.0},
    {"QtBreezeOnAScreenJustTooSmall", kQtBreezeDefaultFont, 1.0, {280, 700}},
    {"Win32At144Dpi", kWin32At144Dpi, 1.5},
    {"Win32At144DpiLargerText", kWin32At144DpiLargerText, 1.5},
    {"NothingMeasured", {}, 1.25},
    // The screen caps the factor: the window stays on it, its texts cut.
    {"Qt100ptOnADesktop", kQt100pt, 1.0},
    {"Qt100ptOnASmallScreen", kQt100pt, 1.0, kSmallRoom},
    {"Qt21pxOnAScreenJustTooSmall", kQt21px, 1.0, {260, 700}},
    {"Win32At144DpiLargerTextOnASmallScreen", kWin32At144DpiLargerText, 1.5, {330, 1000}},
};

void PrintTo(const FittingCase& c, std::ostream* out) { *out << c.name; }

class FittingScaleTest : public testing::TestWithParam<FittingCase> {};

TEST_P(FittingScaleTest, IsTheLeastFactorAtWhichEveryTextFits) {
  const FittingCase& c = GetParam();
  const double factor = FittingScale(kForm1, c.rooms, c.baseScale, c.screenRoom);
  EXPECT_GE(factor, c.baseScale);
  EXPECT_TRUE(OnScreen(c.screenRoom, factor)) << factor;
  EXPECT_NEAR(factor, LeastFittingFactorByWalking(c.rooms, c.baseScale, c.screenRoom), 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Fonts, FittingScaleTest, testing::ValuesIn(kFittingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// FittingScale for a screen with room to spare.
double FittingScale(const FormLayout& form, std::span<const TextRoom> rooms,
                    double baseScale = 1.0) {
  return harusem::FittingScale(form, rooms, baseScale, kDesktopRoom);
}

TEST(FittingScale, IsExactlyTheBaseWhenTheTextsFitThere) {
  EXPECT_EQ(FittingScale(kForm1, kQtDefaultFont), 1.0);
  EXPECT_EQ(FittingScale(kForm1, kWin32At144Dpi, 1.5), 1.5);
  EXPECT_GT(FittingScale(kForm1, kQt21px), 1.5);
  // Fusion draws its frame round a box of any size.
  std::vector<TextRoom> fusionFramed = kQtDefaultFont;
  fusionFramed[2].framed = {3, 3};
  EXPECT_EQ(FittingScale(kForm1, fusionFramed), 1.0);
  // The boxes grow to the 26 pixels of their frames, and the form with them.
  const double breeze = FittingScale(kForm1, kQtBreezeDefaultFont);
  for (const char* box : {"Text1", "Text2", "Text3"}) {
    EXPECT_EQ(Scaled(FindControl(kForm1, box)->rect, breeze).height, 26) << box << " at " << breeze;
  }
  EXPECT_GT(FittingScale(kForm1, kWin32At144DpiLargerText, 1.5), 1.5);
}

TEST(FittingScale, IgnoresALabelWithoutCaption) {
  // Shrunk to a sliver, the captionless Label1 could hold no text at any sensible scale.
  FormLayout sliver = kForm1;
  std::ranges::find(sliver.controls, "Label1", &ControlLayout::name)->rect = {0, 0, 2, 2};
  const std::vector<TextRoom> labels = {
      {ControlKind::Label, kHangul17px, {}, LinePlacement::Centred}};
  EXPECT_EQ(FittingScale(sliver, labels), FittingScale(kForm1, labels));
  EXPECT_LT(FittingScale(sliver, labels), 1.5);
}

TEST(FittingScale, FillsTheScreenAtMostWhateverTheMeasurements) {
  const std::vector<TextRoom> huge = {
      {ControlKind::Label, {1e300, 0, 0, 0, 1e300}, {}, LinePlacement::Top}};
  const double factor = FittingScale(kForm1, huge);
  EXPECT_TRUE(OnScreen(kDesktopRoom, factor)) << factor;
  // The width is what the desktop's room bounds: 1918 / 200.
  EXPECT_EQ(Scaled(kForm1.clientSize, factor).width, kDesktopRoom.width);
  // A screen that cannot hold the form even at the display's own scale still gets that scale.
  EXPECT_EQ(harusem::FittingScale(kForm1, huge, 10.0, kDesktopRoom), 10.0);
  for (const PixelSize noRoom : {PixelSize{0, 0}, PixelSize{-5, 800}, PixelSize{150, 90}}) {
    EXPECT_EQ(harusem::FittingScale(kForm1, huge, 1.0, noRoom), 1.0)
        << noRoom.width << " x " << noRoom.height;
  }
  const std::vector<TextRoom> broken = {{ControlKind::PushButton,
                                         {kNaN, kInfinity, kNaN, -kInfinity, kInfinity},
                                         {},
                                         LinePlacement::Centred}};
  EXPECT_EQ(FittingScale(kForm1, broken), 1.0);
  for (const double badBase : {0.0, -2.0, kNaN, kInfinity}) {
    EXPECT_EQ(FittingScale(kForm1, kQtDefaultFont, badBase), 1.0) << badBase;
  }
}

TEST(FittingScale, KeepsTheDefaultSizeForAFontThatDrawsNothing) {
  // What Qt measures with QT_FONT_DPI=1, where the font rounds to nothing: no line, and ink
  // and widths of a broken glyph cache.
  constexpr TextLineExtent kNothing{0, 0, 0, 100000, 100000};
  const std::vector<TextRoom> atOneDpi = {
      {ControlKind::TextBox, kNothing, {1, 2, 1, 2}, LinePlacement::Centred},
      {ControlKind::Label, kNothing, {}, LinePlacement::Centred},
      {ControlKind::PushButton, kNothing, {1, 1, 1, 1}, LinePlacement::Centred},
  };
  EXPECT_EQ(FittingScale(kForm1, atOneDpi), 1.0);
  EXPECT_EQ(FittingScale(kForm1, atOneDpi, 1.5), 1.5);
  // A measured kind still counts beside it.
  std::vector<TextRoom> withLargeLabels = atOneDpi;
  withLargeLabels[1].text = kHangul17px;
  const std::vector<TextRoom> largeLabels = {withLargeLabels[1]};
  EXPECT_EQ(FittingScale(kForm1, withLargeLabels), FittingScale(kForm1, largeLabels));
  EXPECT_GT(FittingScale(kForm1, largeLabels), 1.0);
}

}  // namespace
}  // namespace harusem
