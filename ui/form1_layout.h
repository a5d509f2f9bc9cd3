#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The program's one window, Form1, as data: what each front-end builds it from.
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
  // A single-line text box with no input filter, holding at most kTextBoxCharacterLimit.
  TextBox,
  // A caption that takes no focus, with an opaque background in the window colour.
  Label,
  // A push button that is neither the window's default nor its cancel button.
  PushButton,
};

inline constexpr std::array kControlKinds = {ControlKind::TextBox, ControlKind::Label,
                                             ControlKind::PushButton};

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

// The most characters (UTF-16 code units) a text box takes, and so the most of a paste that
// is fetched and inserted. Room for any entry a person could mean: a number with the blanks,
// line ends, invisible marks and padding that a copied cell, a terminal line or a web page
// brings along. A longer paste is cut here; what remains of a megabyte of digits is still a
// number far out of range, and gets its box's error. Small enough that a full box costs no
// more to lay out, type into or leave idle than a short one.
inline constexpr int kTextBoxCharacterLimit = 1'024;

// The control of `form` named `name`, or nullptr when it has none of that name.
//   FindControl(kForm1, "Text2")->tabIndex == 1
const ControlLayout* FindControl(const FormLayout& form, std::string_view name);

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

// ---- Fitting the form to its font ----
//
// The form keeps its pixel geometry while its texts fit, and grows as a whole when they do
// not: every rectangle and the client size are Scaled by one factor, so that the form keeps
// its proportions and its shared edges. A front-end measures how its controls draw their
// texts, with the fonts they really draw in, and FittingScale finds the factor.
//
// Every length below is in the pixels the front-end places the form in: device-independent
// pixels where the toolkit scales for the display itself, device pixels where the front-end
// does, measuring its fonts at the display's DPI.

// One line of text as the front-end lays it out and draws it.
struct TextLineExtent {
  // From the line's top to its baseline, and from the baseline to its bottom, as the line is
  // laid out: with the fonts that draw its Hangul where the toolkit lets those set the line.
  double lineAscent = 0;
  double lineDescent = 0;
  // How far the glyphs' ink reaches above and below the baseline.
  double inkAscent = 0;
  double inkDescent = 0;
  // From the line's start to the farther of its advance and its ink's right edge.
  double width = 0;

  friend constexpr bool operator==(const TextLineExtent&, const TextLineExtent&) = default;
};

// An extent that holds both lines: each length the larger of the two.
TextLineExtent Union(const TextLineExtent& a, const TextLineExtent& b);

// Where a control puts its line of text in the height it has for it.
enum class LinePlacement {
  // At the top, as some edit boxes draw it.
  Top,
  // Centred in the height. The baseline is rounded to a whole pixel, which moves the ink by up
  // to half a pixel.
  Centred,
};

// What lies between a control's edges and the area its text is drawn and clipped in: frame,
// border and margins, on each side.
struct Insets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  friend constexpr bool operator==(const Insets&, const Insets&) = default;
};

// What lies between the edges of `outer` and those of `inner`, a rectangle inside it.
//   Between({0, 0, 20, 10}, {2, 1, 15, 8}) == {2, 1, 3, 1}
Insets Between(PixelRect outer, PixelRect inner);

// How one kind of control shows its texts.
struct TextRoom {
  ControlKind kind;
  // The Union of the extents of every text in TextsToFit for this kind.
  TextLineExtent text;
  Insets insets;
  LinePlacement placement;
  // The least size in which the control's style draws its frame, and the focus with it: some
  // styles draw a smaller control without them, however little its text needs. Nothing where
  // the style draws them at any size.
  PixelSize framed{};
};

// The smallest control of that kind that shows the text with none of its ink cut, in whole
// pixels, and that is `framed` at least. Lengths that are negative or not finite count as 0.
//   Top:     height = insets + max(lineAscent, inkAscent) + inkDescent
//   Centred: height = insets + 1 + max(2 inkAscent - (lineAscent - lineDescent),
//                                      2 inkDescent + (lineAscent - lineDescent))
//   NeededSize({Label, {14, 3.5, 11, 1, 11}, {}, Centred}) == {11, 14}
//   NeededSize({TextBox, {14, 3.5, 11, 1, 11}, {}, Centred, {0, 28}}) == {11, 28}
PixelSize NeededSize(const TextRoom& room);

// What a user is expected to type into a box, and so what a box must show uncut: the widest
// year the day count takes. Digits only, as the boxes ask for numbers.
inline constexpr std::string_view kTypedTextSample = "9999";

// True for the controls whose text must fit them: every text box, and each label and button
// with a caption. Label1, which has none, is free.
bool ShowsText(const ControlLayout& control);

// The texts that the controls of `kind` must show in full: their captions, and for text boxes
// kTypedTextSample. Empty when no control of that kind shows a text.
std::vector<std::string_view> TextsToFit(const FormLayout& form, ControlKind kind);

// The first control of `kind` that shows a text, or nullptr when none does. The others of its
// kind share its class, font and style, so a front-end measures that one for all of them.
const ControlLayout* FirstShowingText(const FormLayout& form, ControlKind kind);

// The Union of `measure(text)` over the TextsToFit of `kind`: how the one line that every one
// of those texts fits in lays out. `measure` takes a UTF-8 std::string_view and gives its
// TextLineExtent as the front-end draws it.
template <typename Measure>
TextLineExtent UnionOfTextsToFit(const FormLayout& form, ControlKind kind, Measure measure) {
  TextLineExtent line;
  for (const std::string_view text : TextsToFit(form, kind)) line = Union(line, measure(text));
  return line;
}

// The TextRoom of each kind of control that shows a text, measured on the control that stands
// for its kind (FirstShowingText): `measure` takes that ControlLayout and gives the kind's
// std::optional<TextRoom>, or nothing when the window has no such control to measure.
template <typename Measure>
std::vector<TextRoom> MeasureEachKind(const FormLayout& form, Measure measure) {
  std::vector<TextRoom> rooms;
  for (const ControlKind kind : kControlKinds) {
    const ControlLayout* control = FirstShowingText(form, kind);
    if (!control) continue;
    if (const std::optional<TextRoom> room = measure(*control)) rooms.push_back(*room);
  }
  return rooms;
}

// The one factor by which every rectangle of `form` and its client size are Scaled: the least
// factor, never below `baseScale`, at which each control that shows a text is at least its
// kind's NeededSize after Scaled rounds its edges. A kind that `rooms` does not name is not
// measured, and neither is one whose line has no height: a font too small to draw, or one
// whose metrics are broken, tells nothing of what its texts need, and the form keeps its
// default size. `baseScale` is the display scale the front-end applies itself (DPI / 96; 1
// where the toolkit scales), so the result is exactly `baseScale` whenever the texts fit at
// it: the form then keeps its exact geometry.
//
// The screen bounds the factor: the scaled client size never exceeds `screenRoom`, the client
// area that the screen's work area leaves once the window's frame is taken off. At that cap
// the texts may be cut, but the whole window stays on the screen. Only a screen too small for
// the form at `baseScale` gets it at `baseScale` all the same.
//   Labels that need 20 x 24, Centred:
//   FittingScale(kForm1, {{Label, {24.36, 6.05, 18, 2, 19.31}, {}, Centred}}, 1, {1278, 770})
//   == 1.38, which makes Label2 {22, 11, 24, 24} and the client area 276 x 142; a screenRoom
//   of {250, 700} caps it at the factor that makes the client area 250 x 129.
double FittingScale(const FormLayout& form, std::span<const TextRoom> rooms, double baseScale,
                    PixelSize screenRoom);

}  // namespace harusem
