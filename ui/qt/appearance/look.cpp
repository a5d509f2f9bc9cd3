/*
 * Works out the colours and frames for a desktop's wishes and returns them without touching the
 * application. LookFor() is the entry: it picks a full palette, an accent alone, or nothing. The
 * dark and high-contrast palettes both end in WithHighlight(), which chooses the text on the
 * highlight by ContrastRatio(), itself built on RelativeLuminance(). Nothing is kept between
 * calls, so their order does not matter.
 */
#include "ui/qt/appearance/look.h"

#include <algorithm>
#include <cmath>

namespace harusem::appearance {
namespace {

// GNOME's blue, for the focus and the selection where the desktop gives no accent.
constexpr QColor kDefaultHighlight(0x35, 0x84, 0xe4);

// The colours that both groups the user sees, the active window's and the others', share.
void SetSeen(QPalette& palette, QPalette::ColorRole role, QColor color) {
  // Disabled is not touched: setColor() without a group would set it too, and wipe out the greys
  // that the palette builders give a disabled selection.
  palette.setColor(QPalette::Active, role, color);
  palette.setColor(QPalette::Inactive, role, color);
}

// sRGB's transfer function undone, for a channel in [0, 1].
double Linear(float channel) {
  // The straight piece near black gives way to the power curve at 0.04045; a channel of 0.5 comes
  // out at about 0.214.
  return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(QColor color) {
  const QColor rgb = color.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

bool IsDark(const QPalette& palette) {
  // Compares HSL lightness, not relative luminance; equal values count as light.
  return palette.color(QPalette::WindowText).lightness() >
         palette.color(QPalette::Window).lightness();
}

QPalette DarkPalette(QColor highlight) {
  const QColor window(0x24, 0x24, 0x24);
  const QColor text(0xff, 0xff, 0xff);
  // Boxes and buttons a shade lighter than the window, as the desktops' dark themes draw
  // them, so that the style's frames, drawn darker than the window, set them off.
  const QColor control(0x3a, 0x3a, 0x3a);
  const QColor disabledText(0x8b, 0x8b, 0x8b);
  QPalette palette;
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool disabled = group == QPalette::Disabled;
    const QColor shownText = disabled ? disabledText : text;
    palette.setColor(group, QPalette::Window, window);
    palette.setColor(group, QPalette::WindowText, shownText);
    palette.setColor(group, QPalette::Base, disabled ? window : control);
    palette.setColor(group, QPalette::AlternateBase, control.darker(110));
    palette.setColor(group, QPalette::Text, shownText);
    palette.setColor(group, QPalette::Button, control);
    palette.setColor(group, QPalette::ButtonText, shownText);
    palette.setColor(group, QPalette::BrightText, QColor(0xff, 0x7b, 0x63));
    // The bevel's steps round the button's grey, in values of 255: Light about 81, Midlight 67,
    // the button 58, then Mid 31 and Dark 24, both below the window's 36.
    palette.setColor(group, QPalette::Light, control.lighter(140));
    palette.setColor(group, QPalette::Midlight, control.lighter(115));
    palette.setColor(group, QPalette::Mid, window.darker(115));
    palette.setColor(group, QPalette::Dark, window.darker(150));
    palette.setColor(group, QPalette::Shadow, QColor(0x00, 0x00, 0x00));
    palette.setColor(group, QPalette::ToolTipBase, control);
    palette.setColor(group, QPalette::ToolTipText, text);
    palette.setColor(group, QPalette::PlaceholderText, disabledText);
    palette.setColor(group, QPalette::Link, QColor(0x78, 0xae, 0xed));
    palette.setColor(group, QPalette::LinkVisited, QColor(0xc0, 0x61, 0xcb));
  }
  // WithHighlight() leaves the disabled group alone, so a disabled selection gets its greys here.
  palette.setColor(QPalette::Disabled, QPalette::Highlight, control.lighter(130));
  palette.setColor(QPalette::Disabled, QPalette::HighlightedText, disabledText);
  return WithHighlight(palette, highlight);
}

QPalette HighContrastPalette(bool dark) {
  const QColor ground = dark ? QColor(0x00, 0x00, 0x00) : QColor(0xff, 0xff, 0xff);
  const QColor ink = dark ? QColor(0xff, 0xff, 0xff) : QColor(0x00, 0x00, 0x00);
  // Each at least 7:1 against the ground, and unlike the ink: cyan on black, deep blue on white.
  const QColor vivid = dark ? QColor(0x1a, 0xeb, 0xff) : QColor(0x1c, 0x4e, 0xa6);
  const QColor disabledInk = dark ? QColor(0xa6, 0xa6, 0xa6) : QColor(0x59, 0x59, 0x59);
  QPalette palette;
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const QColor shownInk = group == QPalette::Disabled ? disabledInk : ink;
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button,
          QPalette::ToolTipBase, QPalette::Light, QPalette::Midlight}) {
      palette.setColor(group, role, ground);
    }
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
          QPalette::BrightText, QPalette::PlaceholderText, QPalette::Mid, QPalette::Dark,
          QPalette::Shadow}) {
      palette.setColor(group, role, shownInk);
    }
    palette.setColor(group, QPalette::Link, vivid);
    palette.setColor(group, QPalette::LinkVisited, vivid);
  }
  // A disabled selection swaps the disabled ink and the ground, so its text keeps their contrast:
  // about 8.6:1 with `dark`, 7:1 without.
  palette.setColor(QPalette::Disabled, QPalette::Highlight, disabledInk);
  palette.setColor(QPalette::Disabled, QPalette::HighlightedText, ground);
  return WithHighlight(palette, vivid);
}

QPalette WithHighlight(QPalette palette, QColor highlight) {
  const QColor opaque = highlight.toRgb();
  const QColor black(0x00, 0x00, 0x00);
  const QColor white(0xff, 0xff, 0xff);
  SetSeen(palette, QPalette::Highlight, opaque);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
  // The role that styles of newer toolkits draw the focus and checked marks in.
  SetSeen(palette, QPalette::Accent, opaque);
#endif
  // For the default blue, of luminance near 0.229, black gives about 5.6:1 and white 3.8:1, so the
  // text is black; on high contrast's deep blue white wins, 7.8 to 2.7. A tie goes to black.
  SetSeen(palette, QPalette::HighlightedText,
          ContrastRatio(opaque, black) >= ContrastRatio(opaque, white) ? black : white);
  return palette;
}

double ContrastRatio(QColor a, QColor b) {
  const double luminanceA = RelativeLuminance(a);
  const double luminanceB = RelativeLuminance(b);
  return (std::max(luminanceA, luminanceB) + 0.05) / (std::min(luminanceA, luminanceB) + 0.05);
}

Look LookFor(const DesktopAppearance& wanted, const QPalette& toolkits, bool stylesOwn) {
  const bool dark = wanted.colorScheme == ColorScheme::Dark;
  // Tested first, so high contrast applies whatever palette the toolkit has; the desktop's accent
  // is dropped for the vivid colour, whose contrast is known.
  if (wanted.highContrast()) return {HighContrastPalette(dark), true};
  if (dark && !IsDark(toolkits)) return {DarkPalette(wanted.accent.value_or(kDefaultHighlight))};
  // Starts from an empty palette, not from `toolkits`, so that roles other than the highlight's go
  // on following the toolkit. A wish for dark over an already dark toolkit palette gets here too.
  if (wanted.accent && stylesOwn) return {WithHighlight(QPalette(), *wanted.accent)};
  return {};
}

}  // namespace harusem::appearance
