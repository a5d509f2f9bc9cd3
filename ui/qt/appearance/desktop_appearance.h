#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

#include <optional>

namespace harusem::appearance {

// Which colours the desktop prefers programs to show.
enum class ColorScheme { NoPreference, Dark, Light };

// What the desktop asks of the program's colours, as its settings portal tells it. A setting
// the portal does not give, or gives in a form it should not, asks for nothing.
struct DesktopAppearance {
  ColorScheme colorScheme = ColorScheme::NoPreference;
  // The desktop-neutral contrast setting, and GNOME's switch for high contrast, which is all
  // that GNOME 43 offers: either asks for high contrast.
  bool contrastHigher = false;
  bool gnomeHighContrast = false;
  // For the focus and the selection; opaque.
  std::optional<QColor> accent{};

  bool highContrast() const { return contrastHigher || gnomeHighContrast; }
  friend bool operator==(const DesktopAppearance&, const DesktopAppearance&) = default;
};

// The settings' namespaces, as the portal names them.
inline constexpr char kAppearanceNamespace[] = "org.freedesktop.appearance";
inline constexpr char kGnomeAccessibilityNamespace[] = "org.gnome.desktop.a11y.interface";

// Takes one setting, as the portal's Read, ReadAll or SettingChanged gives it, into `appearance`:
//   color-scheme  uint 1 prefers dark, 2 light, 0 neither
//   contrast      uint 1 asks for higher contrast, 0 not
//   accent-color  (ddd), red, green and blue in sRGB, each in [0, 1]
//   high-contrast bool, in GNOME's namespace
// `value` may come wrapped in variants, a few deep. A known setting whose value has another
// type, or lies out of its range, is taken as not given (no preference, no accent); a setting
// of another name or namespace changes nothing. Returns whether `appearance` changed.
//   appearance.colorScheme == Light, then
//   TakeSetting(appearance, "org.freedesktop.appearance", "color-scheme", QVariant("dark"))
//   leaves appearance.colorScheme == NoPreference and returns true.
bool TakeSetting(DesktopAppearance& appearance, const QString& nameSpace, const QString& key,
                 const QVariant& value);

// The settings of a reply to ReadAll(["org.freedesktop.appearance",
// "org.gnome.desktop.a11y.interface"]), whose one argument is `reply`, of D-Bus type
// a{sa{sv}}. A reply of another type gives a DesktopAppearance that asks for nothing.
DesktopAppearance ReadAllReply(const QVariant& reply);

}  // namespace harusem::appearance
