#pragma once

#include <span>
#include <vector>

#include "ui/form1_layout.h"

// How Form1's controls become Windows child windows: their order among siblings, their
// identifiers and the scale of the screen. No Windows header is needed here.
namespace harusem::win32 {

// The factor by which every length of Form1 at 96 DPI is multiplied on a screen of `dpi` dots
// per inch, as long as the texts fit: the least that FormScale gives.
//   ScaleFactor(96) == 1.0, ScaleFactor(144) == 1.5
double ScaleFactor(unsigned dpi);

// The factor by which every length of Form1 at 96 DPI is multiplied on a screen of `dpi` dots
// per inch when its controls show their texts as `rooms` says, in device pixels: ScaleFactor
// while the texts fit at it, else the least factor at which they do, as far as `screenRoom`,
// the client area that the screen's work area leaves, holds the window. The only place where
// the window's factor is worked out.
double FormScale(unsigned dpi, std::span<const TextRoom> rooms, PixelSize screenRoom);

// The controls in the order Windows keeps them as siblings, topmost first. The dialog keys
// (Tab, Shift+Tab) walk that order, so the controls that take the focus come in tab order,
// each right after the label that names it (screen readers name a box by the label before
// it); the other labels follow, in reverse painting order. Where the form's controls overlap,
// the one that the form paints later is the one above.
std::vector<const ControlLayout*> CreationOrder(const FormLayout& form);

// Child-window identifiers start above IDOK (1) and IDCANCEL (2), which the dialog keys send
// for Enter and Escape: those must never be taken for a press of a control.
inline constexpr int kFirstControlId = 100;

// The identifier of `control`, one of `form.controls`: kFirstControlId plus its place there.
int ControlId(const FormLayout& form, const ControlLayout& control);

}  // namespace harusem::win32
