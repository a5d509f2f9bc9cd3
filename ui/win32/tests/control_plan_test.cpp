/*
 * Tests the order in which Form1's controls are created, the identifiers that lead back to them,
 * and the factor the form is scaled by. The order tests compare names or positions in the list
 * from CreationOrder, while the overlap test takes its expectation from the rectangles in kForm1
 * itself. The scale tests run over tables of screens and label measurements, so a new case is a
 * new row.
 */
#include "ui/win32/control_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ui/win32/tests/control_with_id.h"

namespace harusem::win32 {
namespace {

std::vector<std::string_view> Names(const std::vector<const ControlLayout*>& controls) {
  std::vector<std::string_view> names;
  for (const ControlLayout* control : controls) names.push_back(control->name);
  return names;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: with a.left 0,
// a.width 10 and b.left 10, the test 10 < 10 fails.
bool Overlap(PixelRect a, PixelRect b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// Searches by address, so `c` must be an element of the same form the order was made from. A
// control that is not in the order gets order.size(), a place after all the others.
std::ptrdiff_t PlaceIn(const std::vector<const ControlLayout*>& order, const ControlLayout& c) {
  return std::ranges::find(order, &c) - order.begin();
}

TEST(CreationOrder, HoldsEveryControlOnce) {
  // Both lists are sorted, so the order does not matter here, but a control left out or listed
  // twice still makes them differ.
  std::vector<std::string_view> names = Names(CreationOrder(kForm1));
  std::ranges::sort(names);
  std::vector<std::string_view> expected;
  for (const ControlLayout& control : kForm1.controls) expected.push_back(control.name);
  std::ranges::sort(expected);
  EXPECT_EQ(names, expected);
}

TEST(CreationOrder, PutsEachBoxAfterItsLabelAndTheFocusInTabOrder) {
  EXPECT_EQ(Names(CreationOrder(kForm1)),
            (std::vector<std::string_view>{"Label2", "Text1", "Label3", "Text2", "Label4", "Text3",
                                           "Command1", "Label1"}));
}

TEST(CreationOrder, StacksOverlappingControlsAsTheFormPaintsThem) {
  const std::vector<const ControlLayout*> order = CreationOrder(kForm1);
  int overlaps = 0;
  for (std::size_t below = 0; below < kForm1.controls.size(); ++below) {
    // Starting at below + 1 visits each pair once, with the control later in kForm1.controls,
    // which is painted over the earlier one, as `upper`.
    for (std::size_t above = below + 1; above < kForm1.controls.size(); ++above) {
      const ControlLayout& lower = kForm1.controls[below];
      const ControlLayout& upper = kForm1.controls[above];
      if (!Overlap(lower.rect, upper.rect)) continue;
      ++overlaps;
      SCOPED_TRACE(std::string(upper.name) + " over " + std::string(lower.name));
      // Topmost first: the control painted later must come earlier.
      EXPECT_LT(PlaceIn(order, upper), PlaceIn(order, lower));
    }
  }
  // Label1 under Label2 at least; a form without overlaps would test nothing here.
  EXPECT_GE(overlaps, 1);
}

TEST(ControlId, StaysClearOfTheDialogKeysAndFindsItsControl) {
  for (const ControlLayout& control : kForm1.controls) {
    SCOPED_TRACE(std::string(control.name));
    const int id = ControlId(kForm1, control);
    EXPECT_GT(id, 2);  // IDOK and IDCANCEL
    // Compares addresses: the identifier must lead back to this very element, not to one that
    // looks like it.
    EXPECT_EQ(ControlWithId(kForm1, id), &control);
  }
}

TEST(ControlWithId, FindsNothingOutsideTheForm) {
  EXPECT_EQ(ControlWithId(kForm1, 1), nullptr);
  // The identifiers just before the first control and just after the last, where an off-by-one in
  // the range check would show.
  EXPECT_EQ(ControlWithId(kForm1, kFirstControlId - 1), nullptr);
  EXPECT_EQ(ControlWithId(kForm1, kFirstControlId + static_cast<int>(kForm1.controls.size())),
            nullptr);
}

struct Screen {
  const char* name;
  unsigned dpi;
  double factor;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of the struct's bytes.
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

const Screen kScreens[] = {
    {"standard", 96, 1.0},
    {"one_and_a_quarter", 120, 1.25},
    {"one_and_a_half", 144, 1.5},
    {"double", 192, 2.0},
};

class ScaleFactors : public testing::TestWithParam<Screen> {};

TEST_P(ScaleFactors, FollowTheScreensDpi) {
  // The factor is the DPI over 96, so 120 gives 120 / 96 = 1.25.
  EXPECT_DOUBLE_EQ(ScaleFactor(GetParam().dpi), GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaleFactors, testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

struct FontCase {
  const char* name;
  unsigned dpi;
  TextLineExtent labels;
  double factor;
  // The client area the screen's work area leaves: a desktop's, unless a row says otherwise.
  PixelSize screenRoom = {1918, 1020};
};

void PrintTo(const FontCase& font, std::ostream* out) { *out << font.name; }

// The labels' line as the default font draws it at 96 DPI, and as "년" drawn in a CJK font of
// 21 pixels.
constexpr TextLineExtent kDefaultLabels{11, 3, 9, 2, 11};
constexpr TextLineExtent kLargeLabels{24.36, 6.05, 18, 2, 19.31};

const FontCase kFontCases[] = {
    {"default_font_standard_screen", 96, kDefaultLabels, 1.0},
    {"default_font_one_and_a_half", 144, kDefaultLabels, 1.5},
    {"large_font_standard_screen", 96, kLargeLabels, 1.38},
    {"large_font_fits_at_one_and_a_half", 144, kLargeLabels, 1.5},
    {"large_font_on_a_screen_too_small_for_it", 96, kLargeLabels, 1.25, {250, 700}},
};

class FormScales : public testing::TestWithParam<FontCase> {};

TEST_P(FormScales, AreTheScreensFactorUnlessTheTextsNeedMore) {
  const TextRoom labels{ControlKind::Label, GetParam().labels, {}, LinePlacement::Centred};
  // The tolerance matches factors written to two decimals: 1.38 accepts about 1.375 to 1.385.
  EXPECT_NEAR(FormScale(GetParam().dpi, {&labels, 1}, GetParam().screenRoom), GetParam().factor,
              0.005);
}

INSTANTIATE_TEST_SUITE_P(Fonts, FormScales, testing::ValuesIn(kFontCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace harusem::win32
