#pragma once

#include <array>
#include <string_view>
#include <vector>

// The program's one window, Form1, as data: what both front-ends, Qt and Win32, build it from.
// No toolkit is known here; every size is in pixels at 96 dots per inch.
namespace harusem {

// A rectangle in the window's client area, origin at its top-left corner.
struct PixelRect {
  int left;
  int top;
  int width;
  int height;

  friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct PixelSize {
  int width;
  int height;

  friend constexpr bool operator==(const PixelSize&, const PixelSize&) = default;
};

enum class ControlKind {
  // A single-line text box with no length limit and no input filter.
  TextBox,
  // A caption that takes no focus, with an opaque background in the window colour.
  Label,
  // A push button that is neither the window's default nor its cancel button.
  PushButton,
};

struct ControlLayout {
  std::string_view name;
  ControlKind kind;
  PixelRect rect;
  // UTF-8; empty for the boxes, which start empty, and for Label1.
  std::string_view caption;
  // Position in the tab order; labels have one too but take no focus.
  int tabIndex;
  // For a label: the box it names, to screen readers and for its mnemonic. Empty otherwise.
  std::string_view names;
};

struct FormLayout {
  std::string_view name;
  // UTF-8.
  std::string_view caption;
  PixelSize clientSize;
  // In painting order: a later control is drawn above an earlier one where they overlap.
  std::array<ControlLayout, 8> controls;
};

// Form1: three rows of a one-letter label ("년", "월", "일") and a box, and under them the wide
// button "구하기". Label1 covers the top-left corner and lies beneath Label2.
inline constexpr FormLayout kForm1{
    .name = "Form1",
    .caption = "하루셈",
    .clientSize = {200, 103},
    .controls = {{
        {"Label1", ControlKind::Label, {0, 0, 25, 17}, "", 4, ""},
        {"Text1", ControlKind::TextBox, {48, 8, 145, 18}, "", 0, ""},
        {"Text2", ControlKind::TextBox, {48, 32, 145, 18}, "", 1, ""},
        {"Text3", ControlKind::TextBox, {48, 56, 145, 18}, "", 2, ""},
        {"Command1", ControlKind::PushButton, {8, 80, 185, 17}, "구하기", 3, ""},
        {"Label2", ControlKind::Label, {16, 8, 17, 17}, "년", 5, "Text1"},
        {"Label3", ControlKind::Label, {16, 32, 17, 17}, "월", 6, "Text2"},
        {"Label4", ControlKind::Label, {16, 56, 17, 17}, "일", 7, "Text3"},
    }},
};

// The most characters (UTF-16 code units) a text box takes. Far above any date, and high
// enough that a megabyte of digits still reaches the day count and gets its answer. A larger
// paste is cut here, before it is fetched whole, so that it can neither stall the window nor
// exhaust memory: a box this full still takes input again within about a third of a second
// and the program stays near 125 MB at its peak, while a line edit's layout of the text grows
// with its length in both.
inline constexpr int kTextBoxCharacterLimit = 1'048'576;

// The controls that take the keyboard focus, in tab order: Text1, Text2, Text3, Command1.
std::vector<const ControlLayout*> FocusOrder(const FormLayout& form);

// A length at 96 DPI scaled by `factor`, rounded to the nearest pixel.
//   ScaledLength(17, 1.5) == 26
int ScaledLength(int length, double factor);

// The rectangle scaled by `factor`. Its edges are scaled and rounded, not its size, so that
// controls that share an edge at 96 DPI share it at every scale. A factor of 1 changes nothing.
//   Scaled({8, 80, 185, 17}, 1.5) == {12, 120, 278, 26}
PixelRect Scaled(PixelRect rect, double factor);
PixelSize Scaled(PixelSize size, double factor);

}  // namespace harusem
