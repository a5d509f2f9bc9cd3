#pragma once

#include <QProxyStyle>
#include <QString>

namespace harusem::appearance {

// A style as the named one draws, but with every box and button framed two pixels wide in its
// text colour, and the one that has the keyboard framed in the highlight colour instead: the
// frames and the focus of high contrast, which the toolkit's styles draw faint or not at all.
// The frames are drawn within the room that the named style gives its own, whose sizes and
// margins are kept: the form measured for one fits with the other.
class StrongFramesStyle : public QProxyStyle {
  Q_OBJECT

 public:
  explicit StrongFramesStyle(const QString& styleName);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

}  // namespace harusem::appearance
