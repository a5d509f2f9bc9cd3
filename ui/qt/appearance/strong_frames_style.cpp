#include "ui/qt/appearance/strong_frames_style.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace harusem::appearance {
namespace {

constexpr int kFrameWidth = 2;

// Fills `rect` with `ground` inside an edge kFrameWidth wide: in the highlight colour where the
// control has the keyboard, in `ink` elsewhere.
void DrawFramedPanel(QPainter& painter, const QStyleOption& option, QPalette::ColorRole ground,
                     QPalette::ColorRole ink) {
  const bool focused = option.state.testFlag(QStyle::State_HasFocus);
  painter.fillRect(option.rect, option.palette.color(focused ? QPalette::Highlight : ink));
  painter.fillRect(option.rect.adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth),
                   option.palette.color(ground));
}

}  // namespace

StrongFramesStyle::StrongFramesStyle(const QString& styleName)
    : QProxyStyle(QStyleFactory::create(styleName)) {}

void StrongFramesStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                      QPainter* painter, const QWidget* widget) const {
  switch (element) {
    case PE_PanelLineEdit:
    case PE_FrameLineEdit:
      DrawFramedPanel(*painter, *option, QPalette::Base, QPalette::Text);
      return;
    case PE_PanelButtonCommand:
      DrawFramedPanel(*painter, *option, QPalette::Button, QPalette::ButtonText);
      return;
    case PE_FrameFocusRect:
      // The frame in the highlight colour is the focus.
      return;
    default:
      QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
}

void StrongFramesStyle::drawControl(ControlElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  // Styles draw a button's bevel in their own manner, not always through its panel.
  if (element == CE_PushButtonBevel) {
    DrawFramedPanel(*painter, *option, QPalette::Button, QPalette::ButtonText);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace harusem::appearance
