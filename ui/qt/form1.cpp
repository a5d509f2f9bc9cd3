#include "ui/qt/form1.h"

#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "daycount/count_days.h"
#include "ui/form1_layout.h"
#include "ui/qt/control_widget.h"
#include "ui/qt/paste/bounded_entry.h"
#include "ui/qt/text_rooms.h"
#include "ui/qt/utf8_text.h"

namespace harusem {
namespace {

QRect ToQRect(PixelRect rect) { return QRect(rect.left, rect.top, rect.width, rect.height); }

// What the window manager adds around `window`: nothing it has told yet before the window is
// first shown.
QSize FrameSize(const QWidget& window) { return window.frameGeometry().size() - window.size(); }

// The client area that the work area of the window's screen leaves it, its frame taken off.
PixelSize ScreenRoom(const QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return {};
  const QSize room = screen->availableGeometry().size() - FrameSize(window);
  return {room.width(), room.height()};
}

// The icon of a box that shows `icon`: the desktop's icon theme's where it has one, the
// style's own otherwise.
QIcon BoxIcon(QMessageBox::Icon icon, const QStyle& style) {
  const bool error = icon == QMessageBox::Critical;
  const QIcon themed = QIcon::fromTheme(error ? QStringLiteral("dialog-error")
                                              : QStringLiteral("dialog-information"));
  if (!themed.isNull()) return themed;
  return style.standardIcon(error ? QStyle::SP_MessageBoxCritical
                                  : QStyle::SP_MessageBoxInformation);
}

// `icon` as large as the style draws a message box's icon, in the pixels of the box's screen.
// The toolkit hands an icon over at its largest image short of the size it is asked for: Qt
// 6.4's own are 32 pixels where Fusion draws 48, and at a pixel ratio of 2 a theme's 48-pixel
// image would be stretched, where the theme has a sharp one of 96.
QPixmap MessageIconPixmap(const QIcon& icon, const QWidget& box) {
  const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
  const qreal ratio = box.devicePixelRatio();
  const QSize pixels = (QSizeF(size, size) * ratio).toSize();
  QPixmap pixmap = icon.pixmap(pixels, 1.0);
  if (pixmap.size() != pixels)
    pixmap = pixmap.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

// The message box, kept within the work area of its screen with its OK button: where the
// answer in a huge font wraps to more lines than the screen holds, its text is cut instead.
class MessageBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    // At each showing, for the screen of the moment. Set on the icon's label, as
    // QMessageBox::setIconPixmap would forget which icon the box shows.
    auto* iconLabel = findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    if (iconLabel && icon() != NoIcon) iconLabel->setPixmap(MessageIconPixmap(boxIcon(), *this));
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    // Each text is laid out afresh, not in the height the last one was cut to.
    if (label) label->setMaximumHeight(QWIDGETSIZE_MAX);
    // Sizes the box to its text.
    QMessageBox::showEvent(event);
    if (!label || !screen()) return;
    // The box's own frame is not known before it is first shown: the window's stands in for it.
    const QSize frame = parentWidget() ? FrameSize(*parentWidget()) : QSize();
    const int excess = height() + frame.height() - screen()->availableGeometry().height();
    if (excess <= 0) return;
    label->setMaximumHeight(std::max(label->height() - excess, 0));
    // Laid out again at once, so that the box is shown in its new size: resized once it is
    // shown, it would be put back where the toolkit first placed it, its title bar above the
    // screen.
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &relayout);
  }

 private:
  // The same icon at every showing while the theme and the style stay: the toolkit caches its
  // pixmaps by the icon they come from, and a new icon at each press would add a copy.
  const QIcon& boxIcon() {
    const QString source = QIcon::themeName() + QLatin1Char('/') + style()->name();
    if (source != iconSource_) {
      iconSource_ = source;
      icon_ = BoxIcon(icon(), *style());
    }
    return icon_;
  }

  QIcon icon_;
  QString iconSource_;
};

QLineEdit* MakeEntryBox(QWidget* window) {
  auto* box = new QLineEdit(window);
  // A number is expected; the hint lets an input method offer digits first, and filters
  // nothing: whatever is typed is taken and judged when the button is pressed.
  box->setInputMethodHints(Qt::ImhPreferNumbers);
  // Qt's own default would cut a long paste at 32767 characters.
  box->setMaxLength(kTextBoxCharacterLimit);
  BoundEntry(*box);
  return box;
}

QLabel* MakeLabel(QWidget* window, const ControlLayout& layout) {
  auto* label = new QLabel(FromUtf8(layout.caption), window);
  // Opaque in the window colour, so that Label1 hides the corner beneath it.
  label->setAutoFillBackground(true);
  return label;
}

QPushButton* MakePushButton(QWidget* window, const ControlLayout& layout) {
  auto* button = new QPushButton(FromUtf8(layout.caption), window);
  // Enter presses the button while it has the focus. Outside a dialog that makes it no
  // default button, so Enter in a box still presses nothing.
  button->setAutoDefault(true);
  return button;
}

QWidget* MakeControl(QWidget* window, const ControlLayout& layout) {
  switch (layout.kind) {
    case ControlKind::TextBox:
      return MakeEntryBox(window);
    case ControlKind::Label:
      return MakeLabel(window, layout);
    case ControlKind::PushButton:
      return MakePushButton(window, layout);
  }
  return nullptr;
}

QMessageBox::Icon MessageIcon(daycount::IconKind icon) {
  switch (icon) {
    case daycount::IconKind::Error:
      return QMessageBox::Critical;
    case daycount::IconKind::Information:
      return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

// The outcome's text for a Qt label, whose line break is a lone line feed: a carriage return
// left in would be drawn as a glyph of its own.
QString DisplayText(std::string_view text) {
  return FromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

std::chrono::year_month_day LocalToday() {
  const QDate today = QDate::currentDate();
  return std::chrono::year{today.year()} / today.month() / today.day();
}

template <typename Widget>
Widget* Form1::control(std::string_view name) const {
  auto* widget = ControlWidget<Widget>(*this, name);
  Q_ASSERT(widget);
  return widget;
}

Form1::Form1(TodayClock today, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      today_(std::move(today)) {
  setObjectName(FromUtf8(kForm1.name));
  setWindowTitle(FromUtf8(kForm1.caption));

  // Made in painting order: Qt draws a later sibling above an earlier one.
  for (const ControlLayout& layout : kForm1.controls) {
    QWidget* control = MakeControl(this, layout);
    control->setObjectName(FromUtf8(layout.name));
    // A font or style that changes while the program runs changes what the texts need.
    control->installEventFilter(this);
  }
  fitToFont();
  for (const ControlLayout& layout : kForm1.controls) {
    // As the box's buddy the label names it to screen readers.
    if (!layout.names.empty())
      control<QLabel>(layout.name)->setBuddy(control<QWidget>(layout.names));
  }
  const std::vector<const ControlLayout*> focusOrder = FocusOrder(kForm1);
  for (std::size_t i = 1; i < focusOrder.size(); ++i) {
    setTabOrder(control<QWidget>(focusOrder[i - 1]->name), control<QWidget>(focusOrder[i]->name));
  }
  control<QWidget>(focusOrder.front()->name)->setFocus();

  text1_ = control<QLineEdit>("Text1");
  text2_ = control<QLineEdit>("Text2");
  text3_ = control<QLineEdit>("Text3");
  connect(control<QPushButton>("Command1"), &QPushButton::clicked, this, &Form1::onCommand1Clicked);
}

void Form1::fitToFont() {
  fitPending_ = false;
  screenRoom_ = ScreenRoom(*this);
  const double factor = FittingScale(kForm1, MeasureTextRooms(*this), 1.0, screenRoom_);
  const PixelSize client = Scaled(kForm1.clientSize, factor);
  setFixedSize(client.width, client.height);
  for (const ControlLayout& layout : kForm1.controls) {
    control<QWidget>(layout.name)->setGeometry(ToQRect(Scaled(layout.rect, factor)));
  }
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  // Every control hears of a new application font, so the form is fitted once, after all of
  // them have taken it.
  const QEvent::Type type = event->type();
  if (type == QEvent::FontChange || type == QEvent::StyleChange) fitLater();
  return QWidget::eventFilter(watched, event);
}

void Form1::moveEvent(QMoveEvent* event) {
  // Moved onto another screen, or framed by the window manager once it is shown: the room
  // the window may take has changed.
  if (ScreenRoom(*this) != screenRoom_) fitLater();
  QWidget::moveEvent(event);
}

void Form1::fitLater() {
  if (fitPending_) return;
  fitPending_ = true;
  QMetaObject::invokeMethod(this, &Form1::fitToFont, Qt::QueuedConnection);
}

void Form1::onCommand1Clicked() {
  const daycount::DayCountOutcome outcome = daycount::CountDays(
      ToUtf8(text1_->text()), ToUtf8(text2_->text()), ToUtf8(text3_->text()), today_());

  answers_.push_back(
      {MessageIcon(outcome.icon), FromUtf8(outcome.title), DisplayText(outcome.text)});
  // Keys that come in one batch with the key that closes a box reach the window before that
  // box's event loop has returned, and a press of the button among them runs inside the loop:
  // the same box would refuse to run a second loop, leaving the press unanswered, and the other
  // icon's box would open nested in it. Such a press waits, answered once the loop has returned.
  if (answering_) return;
  answering_ = true;
  while (!answers_.empty()) {
    const Answer answer = std::move(answers_.front());
    answers_.pop_front();
    QMessageBox& box = messageBox(answer.icon);
    box.setWindowTitle(answer.title);
    box.setText(answer.text);
    box.exec();
  }
  answering_ = false;
}

QMessageBox& Form1::messageBox(QMessageBox::Icon icon) {
  // One box for each icon serves every press, and its icon is set once, when it is made. A new
  // box each time would leave the pixmaps of its button's icon in Qt's pixmap cache, which then
  // grows by about a kilobyte a press up to its limit; and Qt 6.8 keeps a new scaled copy of
  // the icon at each setIcon, some 11 KiB a press.
  QPointer<QMessageBox>& box = messageBoxes_[icon];
  if (!box) {
    box = new MessageBox(this);
    box->setIcon(icon);
    box->setTextFormat(Qt::PlainText);
    box->setStandardButtons(QMessageBox::Ok);
  }
  return *box;
}

}  // namespace harusem
