#pragma once

#include <QColor>
#include <QPalette>

#include "ui/qt/appearance/desktop_appearance.h"

namespace harusem::appearance {

// The colours, and for high contrast the frames, in which the program shows itself. A role that
// `palette` does not set is the toolkit's own, which follows the desktop as the toolkit does.
struct Look {
  QPalette palette;
  // Strong frames round every box and button and a focus that cannot be missed, which no
  // palette can ask of a style (strong_frames_style.h).
  bool strongFrames = false;

  // The same roles set, to the same colours: a palette that sets no role, the toolkit's own,
  // holds the colours of the program's palette when it was made, which may be another look's.
  friend bool operator==(const Look& a, const Look& b) {
    return a.strongFrames == b.strongFrames && a.palette.resolveMask() == b.palette.resolveMask() &&
           a.palette == b.palette;
  }
};

// True when `palette` draws its text lighter than the ground of its windows.
bool IsDark(const QPalette& palette);

// A dark palette in the manner of the desktops' own dark programs: dark grey windows and
// buttons, darker boxes, near-white text, and `highlight` for the focus and the selection.
QPalette DarkPalette(QColor highlight);

// Black on white, or with `dark` white on black, and one vivid colour for the focus and the
// selection that stands out from both.
QPalette HighContrastPalette(bool dark);

// `palette` with `highlight` for the focus and the selection, and on it whichever of black and
// white reads better.
QPalette WithHighlight(QPalette palette, QColor highlight);

// The relative luminance of `color`, 0 for black to 1 for white, as the accessibility
// guidelines for the web measure it.
double RelativeLuminance(QColor color);

// The ratio of the relative luminances of `a` and `b`, the lighter's over the darker's, in
// [1, 21], as the accessibility guidelines for the web measure contrast: black on white is 21.
double ContrastRatio(QColor a, QColor b);

// What the program shows for what the desktop asks (`wanted`), given the palette that the
// toolkit's platform gave it (`toolkits`) and whether that is only the style's own palette,
// which no desktop chose (`stylesOwn`):
// - high contrast: the high-contrast palette, white on black where dark is preferred, and
//   strong frames;
// - dark, where the toolkit's palette is light: the dark palette, in the accent where given;
// - otherwise the toolkit's palette, in the accent where given and `stylesOwn`. Colours that a
//   desktop gave (KDE's scheme, a GTK theme), dark or light, are left as they are: with them
//   come its highlight and palettes of their own for boxes and buttons, which a palette set
//   for the whole program, if only for its highlight, would replace.
Look LookFor(const DesktopAppearance& wanted, const QPalette& toolkits, bool stylesOwn);

}  // namespace harusem::appearance
