#include "ui/qt/appearance/desktop_appearance.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QMetaType>
#include <QVariantMap>

namespace harusem::appearance {
namespace {

// The portal wraps each value in a variant, its first versions' Read in two; deeper than this
// the value is not one that the portal sent as a setting.
constexpr int kMostVariantsDeep = 4;

// `value` out of the variants it came in; invalid when it came wrapped too deep.
QVariant Unwrapped(QVariant value) {
  for (int depth = 0; value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth) {
    if (depth == kMostVariantsDeep) return {};
    value = value.value<QDBusVariant>().variant();
  }
  return value;
}

std::optional<uint> UnsignedOf(const QVariant& value) {
  if (value.metaType() != QMetaType::fromType<uint>()) return std::nullopt;
  return value.toUInt();
}

bool IsTrue(const QVariant& value) {
  return value.metaType() == QMetaType::fromType<bool>() && value.toBool();
}

ColorScheme ColorSchemeOf(const QVariant& value) {
  switch (UnsignedOf(value).value_or(0)) {
    case 1:
      return ColorScheme::Dark;
    case 2:
      return ColorScheme::Light;
    default:
      return ColorScheme::NoPreference;
  }
}

// A D-Bus structure (ddd) arrives still in its message's encoding, which is read only after
// its signature has been checked: reading another type would read nonsense.
std::optional<QColor> AccentOf(const QVariant& value) {
  if (value.metaType() != QMetaType::fromType<QDBusArgument>()) return std::nullopt;
  const QDBusArgument structure = value.value<QDBusArgument>();
  if (structure.currentSignature() != QStringLiteral("(ddd)")) return std::nullopt;
  double red = 0, green = 0, blue = 0;
  structure.beginStructure();
  structure >> red >> green >> blue;
  structure.endStructure();
  // Written so that NaN, which compares false with everything, is out of range too.
  const auto inRange = [](double channel) { return channel >= 0.0 && channel <= 1.0; };
  if (!inRange(red) || !inRange(green) || !inRange(blue)) return std::nullopt;
  return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green),
                          static_cast<float>(blue));
}

}  // namespace

bool TakeSetting(DesktopAppearance& appearance, const QString& nameSpace, const QString& key,
                 const QVariant& value) {
  const DesktopAppearance before = appearance;
  const QVariant unwrapped = Unwrapped(value);
  if (nameSpace == QLatin1StringView(kAppearanceNamespace)) {
    if (key == u"color-scheme") {
      appearance.colorScheme = ColorSchemeOf(unwrapped);
    } else if (key == u"contrast") {
      appearance.contrastHigher = UnsignedOf(unwrapped) == 1u;
    } else if (key == u"accent-color") {
      appearance.accent = AccentOf(unwrapped);
    }
  } else if (nameSpace == QLatin1StringView(kGnomeAccessibilityNamespace) &&
             key == u"high-contrast") {
    appearance.gnomeHighContrast = IsTrue(unwrapped);
  }
  return appearance != before;
}

DesktopAppearance ReadAllReply(const QVariant& reply) {
  DesktopAppearance appearance;
  if (reply.metaType() != QMetaType::fromType<QDBusArgument>()) return appearance;
  const QDBusArgument namespaces = reply.value<QDBusArgument>();
  if (namespaces.currentSignature() != QStringLiteral("a{sa{sv}}")) return appearance;
  namespaces.beginMap();
  while (!namespaces.atEnd()) {
    QString nameSpace;
    QVariantMap settings;
    namespaces.beginMapEntry();
    namespaces >> nameSpace >> settings;
    namespaces.endMapEntry();
    for (auto setting = settings.cbegin(); setting != settings.cend(); ++setting) {
      TakeSetting(appearance, nameSpace, setting.key(), setting.value());
    }
  }
  namespaces.endMap();
  return appearance;
}

}  // namespace harusem::appearance
