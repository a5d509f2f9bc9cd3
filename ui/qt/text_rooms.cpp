#include "ui/qt/text_rooms.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>
#include <optional>
#include <string_view>

#include "ui/qt/control_widget.h"
#include "ui/qt/utf8_text.h"

namespace harusem {
namespace {

PixelRect ToPixelRect(QRect rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

Insets Between(QRect outer, QRect inner) { return Between(ToPixelRect(outer), ToPixelRect(inner)); }

// A label draws its text in its contents rectangle less its margin, clipped there.
Insets LabelInsets(const QLabel& label) {
  const int margin = label.margin();
  return Between(label.rect(), label.contentsRect().adjusted(margin, margin, -margin, -margin));
}

// A push button's style draws the caption in, and clips it to, the button's contents.
Insets ButtonInsets(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  if (button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  if (button.isDefault()) option.features |= QStyleOptionButton::DefaultButton;
  return Between(option.rect,
                 button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button));
}

// The option a line edit paints its panel and frame with.
QStyleOptionFrame BoxOption(const QLineEdit& box) {
  QStyleOptionFrame option;
  option.initFrom(&box);
  option.lineWidth =
      box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
  option.state |= QStyle::State_Sunken;
  return option;
}

// A line edit draws its text inside the style's contents rectangle less its text margins.
Insets BoxInsets(const QLineEdit& box) {
  const QStyleOptionFrame option = BoxOption(box);
  const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
  // A line edit keeps a pixel above and below its text when it sizes itself. Kept here too, it
  // holds typed digits clear of the focus frame, which Fusion draws two pixels wide.
  constexpr QMargins kTextClearance(0, 1, 0, 1);
  return Between(option.rect, contents.marginsRemoved(box.textMargins() + kTextClearance));
}

// Whether the style paints the panel of `box` at `size` as more than one flat colour: Breeze,
// short of room, fills the box with its base colour and leaves out the frame, and with it the
// focus, which it draws as the frame in the highlight colour.
bool PaintsFrame(const QLineEdit& box, QStyleOptionFrame option, QSize size) {
  option.rect = QRect(QPoint(0, 0), size);
  QImage panel(size, QImage::Format_ARGB32_Premultiplied);
  panel.fill(Qt::transparent);
  QPainter painter(&panel);
  box.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &box);
  painter.end();
  const QRgb centre = panel.pixel(size.width() / 2, size.height() / 2);
  for (int y = 0; y < size.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(panel.constScanLine(y));
    if (std::any_of(line, line + size.width(), [centre](QRgb pixel) { return pixel != centre; }))
      return true;
  }
  return false;
}

// The least height in which the style paints the frame of `box`, `width` wide. No style is
// asked to frame a box higher than it sizes one for a line of the box's font; one that frames
// none up to there draws no frame to make room for.
PixelSize FramedSize(const QLineEdit& box, int width) {
  const QStyleOptionFrame option = BoxOption(box);
  const int asked = box.style()
                        ->sizeFromContents(QStyle::CT_LineEdit, &option,
                                           QSize(width, box.fontMetrics().height()), &box)
                        .height();
  for (int height = 1; height <= asked; ++height) {
    if (PaintsFrame(box, option, QSize(width, height))) return {0, height};
  }
  return {};
}

Insets InsetsOf(ControlKind kind, const QWidget& control) {
  switch (kind) {
    case ControlKind::Label:
      return LabelInsets(static_cast<const QLabel&>(control));
    case ControlKind::PushButton:
      return ButtonInsets(static_cast<const QPushButton&>(control));
    case ControlKind::TextBox:
      return BoxInsets(static_cast<const QLineEdit&>(control));
  }
  return {};
}

}  // namespace

TextLineExtent MeasureLine(const QString& text, const QFont& font) {
  // The laid-out line takes the ascent and descent of each font that draws a part of it, where
  // QFontMetrics knows only the font asked for, not its fallbacks.
  QTextLayout layout(text, font);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  const QFontMetricsF metrics(font);
  const QRectF ink = metrics.tightBoundingRect(text);
  return {line.ascent(), line.descent(), -ink.top(), ink.bottom(),
          std::max(metrics.horizontalAdvance(text), ink.right())};
}

std::vector<TextRoom> MeasureTextRooms(const QWidget& window) {
  return MeasureEachKind(kForm1, [&window](const ControlLayout& layout) -> std::optional<TextRoom> {
    const QWidget* control = ControlWidget(window, layout.name);
    if (!control) return std::nullopt;
    const TextLineExtent text =
        UnionOfTextsToFit(kForm1, layout.kind, [control](std::string_view caption) {
          return MeasureLine(FromUtf8(caption), control->font());
        });
    // Qt centres the line in each of them: labels and buttons by their alignment, line edits
    // by their font's height.
    TextRoom room{layout.kind, text, InsetsOf(layout.kind, *control), LinePlacement::Centred};
    if (layout.kind == ControlKind::TextBox)
      room.framed = FramedSize(static_cast<const QLineEdit&>(*control), layout.rect.width);
    return room;
  });
}

}  // namespace harusem
