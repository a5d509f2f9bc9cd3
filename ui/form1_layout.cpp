#include "ui/form1_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace harusem {

const ControlLayout* FindControl(const FormLayout& form, std::string_view name) {
  const auto found = std::ranges::find(form.controls, name, &ControlLayout::name);
  return found == form.controls.end() ? nullptr : &*found;
}

std::vector<const ControlLayout*> FocusOrder(const FormLayout& form) {
  std::vector<const ControlLayout*> order;
  for (const ControlLayout& control : form.controls) {
    if (control.kind != ControlKind::Label) order.push_back(&control);
  }
  std::ranges::sort(order, {}, &ControlLayout::tabIndex);
  return order;
}

int ScaledLength(int length, double factor) {
  return static_cast<int>(std::lround(length * factor));
}

PixelRect Scaled(PixelRect rect, double factor) {
  const int left = ScaledLength(rect.left, factor);
  const int top = ScaledLength(rect.top, factor);
  return {left, top, ScaledLength(rect.left + rect.width, factor) - left,
          ScaledLength(rect.top + rect.height, factor) - top};
}

PixelSize Scaled(PixelSize size, double factor) {
  return {ScaledLength(size.width, factor), ScaledLength(size.height, factor)};
}

namespace {

// A measured length as FittingScale takes it: what is negative or not finite counts as 0.
double Length(double measured) { return std::isfinite(measured) ? std::max(measured, 0.0) : 0.0; }

// Far above any font or screen, so that a huge measurement or room cannot overflow a pixel
// length.
constexpr int kLongest = 1'000'000;

int WholePixels(double length) {
  return static_cast<int>(std::ceil(std::min(length, double{kLongest})));
}

// A control that shows text, with the size its kind needs.
struct Need {
  PixelRect rect;
  PixelSize size;
};

// True when the room's line has a height: a font that draws nothing measures none.
bool IsMeasured(const TextRoom& room) {
  return Length(room.text.lineAscent) + Length(room.text.lineDescent) > 0;
}

std::vector<Need> Needs(const FormLayout& form, std::span<const TextRoom> rooms) {
  std::vector<Need> needs;
  for (const TextRoom& room : rooms) {
    if (!IsMeasured(room)) continue;
    const PixelSize size = NeededSize(room);
    for (const ControlLayout& control : form.controls) {
      if (control.kind == room.kind && ShowsText(control)) needs.push_back({control.rect, size});
    }
  }
  return needs;
}

bool Fits(const std::vector<Need>& needs, double factor) {
  return std::ranges::all_of(needs, [factor](const Need& need) {
    const PixelRect scaled = Scaled(need.rect, factor);
    return scaled.width >= need.size.width && scaled.height >= need.size.height;
  });
}

// The next factor above `factor` at which Scaled rounds one of the needy controls' edges to
// another pixel. Between two such factors every Scaled rectangle stays the same.
double NextRoundingStep(const std::vector<Need>& needs, double factor) {
  double next = std::numeric_limits<double>::infinity();
  for (const Need& need : needs) {
    const PixelRect r = need.rect;
    for (const int edge : {r.left, r.top, r.left + r.width, r.top + r.height}) {
      if (edge <= 0) continue;
      next = std::min(next, (std::floor(edge * factor + 0.5) + 0.5) / edge);
    }
  }
  // Where the quotient lands a hair below the half pixel, one step of the double moves on.
  return std::max(next, std::nextafter(factor, std::numeric_limits<double>::infinity()));
}

}  // namespace

Insets Between(PixelRect outer, PixelRect inner) {
  return {inner.left - outer.left, inner.top - outer.top,
          (outer.left + outer.width) - (inner.left + inner.width),
          (outer.top + outer.height) - (inner.top + inner.height)};
}

TextLineExtent Union(const TextLineExtent& a, const TextLineExtent& b) {
  return {std::max(a.lineAscent, b.lineAscent), std::max(a.lineDescent, b.lineDescent),
          std::max(a.inkAscent, b.inkAscent), std::max(a.inkDescent, b.inkDescent),
          std::max(a.width, b.width)};
}

PixelSize NeededSize(const TextRoom& room) {
  const TextLineExtent& text = room.text;
  const double lineAscent = Length(text.lineAscent);
  const double inkAscent = Length(text.inkAscent);
  const double inkDescent = Length(text.inkDescent);
  double textHeight = 0;
  switch (room.placement) {
    case LinePlacement::Top:
      textHeight = std::max(lineAscent, inkAscent) + inkDescent;
      break;
    case LinePlacement::Centred: {
      // The baseline of a line centred in height h lies at h / 2 + (ascent - descent) / 2.
      const double baselineBelowCentre = (lineAscent - Length(text.lineDescent)) / 2;
      constexpr double kBaselineRounding = 0.5;
      textHeight =
          2 * (std::max(inkAscent - baselineBelowCentre, inkDescent + baselineBelowCentre) +
               kBaselineRounding);
      break;
    }
  }
  const Insets& insets = room.insets;
  const int width =
      WholePixels(Length(text.width)) + std::max(insets.left, 0) + std::max(insets.right, 0);
  const int height = WholePixels(textHeight) + std::max(insets.top, 0) + std::max(insets.bottom, 0);
  return {std::max(width, std::min(room.framed.width, kLongest)),
          std::max(height, std::min(room.framed.height, kLongest))};
}

bool ShowsText(const ControlLayout& control) {
  return control.kind == ControlKind::TextBox || !control.caption.empty();
}

std::vector<std::string_view> TextsToFit(const FormLayout& form, ControlKind kind) {
  std::vector<std::string_view> texts;
  for (const ControlLayout& control : form.controls) {
    if (control.kind != kind || !ShowsText(control)) continue;
    const std::string_view text =
        control.kind == ControlKind::TextBox ? kTypedTextSample : control.caption;
    if (std::ranges::find(texts, text) == texts.end()) texts.push_back(text);
  }
  return texts;
}

const ControlLayout* FirstShowingText(const FormLayout& form, ControlKind kind) {
  const auto found = std::ranges::find_if(form.controls, [kind](const ControlLayout& control) {
    return control.kind == kind && ShowsText(control);
  });
  return found == form.controls.end() ? nullptr : &*found;
}

double FittingScale(const FormLayout& form, std::span<const TextRoom> rooms, double baseScale,
                    PixelSize screenRoom) {
  const double base = std::isfinite(baseScale) && baseScale > 0 ? baseScale : 1.0;
  const PixelSize client = form.clientSize;
  const PixelSize room{std::clamp(screenRoom.width, 0, kLongest),
                       std::clamp(screenRoom.height, 0, kLongest)};
  // The factor at which the client area, rounded, would first grow past the room.
  const double screenFactor =
      std::min((room.width + 0.5) / client.width, (room.height + 0.5) / client.height);
  const auto onScreen = [&](double factor) {
    const PixelSize scaled = Scaled(client, factor);
    return scaled.width <= room.width && scaled.height <= room.height;
  };
  const std::vector<Need> needs = Needs(form, rooms);
  if (Fits(needs, base) || !onScreen(base)) return base;
  // Rounding its two edges changes a length by less than a pixel, so no factor below this one
  // gives every control its size.
  double factor = base;
  for (const Need& need : needs) {
    factor = std::max({factor, (need.size.width - 1.0) / need.rect.width,
                       (need.size.height - 1.0) / need.rect.height});
  }
  while (factor < screenFactor && onScreen(factor) && !Fits(needs, factor)) {
    factor = NextRoundingStep(needs, factor);
  }
  // Where the texts need more than the screen has, the largest factor that the room holds.
  factor = std::min(factor, screenFactor);
  while (!onScreen(factor)) factor = std::nextafter(factor, 0.0);
  return std::max(factor, base);
}

}  // namespace harusem
