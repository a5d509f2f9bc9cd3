#include "ui/form1_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace harusem {
namespace {

const ControlLayout& Control(std::string_view name) {
  const auto& controls = kForm1.controls;
  const auto* found = std::ranges::find(controls, name, &ControlLayout::name);
  EXPECT_NE(found, controls.end()) << name;
  return *found;
}

int Right(PixelRect rect) { return rect.left + rect.width; }
int Bottom(PixelRect rect) { return rect.top + rect.height; }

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
  const auto& controls = kForm1.controls;
  const auto position = [&](std::string_view name) {
    return std::ranges::find(controls, name, &ControlLayout::name) - controls.begin();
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

INSTANTIATE_TEST_SUITE_P(DisplayScales, ScaledForm1,
                         testing::Values(1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 1.3333));

}  // namespace
}  // namespace harusem
