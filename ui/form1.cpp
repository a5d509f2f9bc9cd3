#include "ui/form1.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <limits>
#include <utility>

#include "daycount/count_days.h"

namespace harusem {
namespace {

// A child at its place in the window's client area, with its object name.
template <typename Widget>
Widget* Place(QWidget* window, const char* objectName, QRect geometry) {
  auto* widget = new Widget(window);
  widget->setObjectName(QString::fromLatin1(objectName));
  widget->setGeometry(geometry);
  return widget;
}

QLineEdit* PlaceEntryBox(QWidget* window, const char* objectName, int top) {
  auto* box = Place<QLineEdit>(window, objectName, QRect(48, top, 145, 18));
  // A number is expected; the hint lets an input method offer digits first, and filters
  // nothing: whatever is typed is taken and judged when the button is pressed.
  box->setInputMethodHints(Qt::ImhPreferNumbers);
  // Qt's own default would cut a long paste at 32767 characters.
  box->setMaxLength(std::numeric_limits<int>::max());
  return box;
}

void PlaceCaption(QWidget* window, const char* objectName, int top, const QString& caption,
                  QLineEdit* box) {
  auto* label = Place<QLabel>(window, objectName, QRect(16, top, 17, 17));
  label->setText(caption);
  // As the box's buddy the label names it to screen readers.
  label->setBuddy(box);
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
QString DisplayText(const std::string& text) {
  return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

std::chrono::year_month_day LocalToday() {
  const QDate today = QDate::currentDate();
  return std::chrono::year{today.year()} / today.month() / today.day();
}

Form1::Form1(TodayClock today, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      today_(std::move(today)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("하루셈"));
  setFixedSize(200, 103);

  // Label1 is made first so that every later sibling, Label2 among them, is drawn above it.
  Place<QLabel>(this, "Label1", QRect(0, 0, 25, 17))->setAutoFillBackground(true);

  text1_ = PlaceEntryBox(this, "Text1", 8);
  text2_ = PlaceEntryBox(this, "Text2", 32);
  text3_ = PlaceEntryBox(this, "Text3", 56);
  command1_ = Place<QPushButton>(this, "Command1", QRect(8, 80, 185, 17));
  command1_->setText(QStringLiteral("구하기"));
  // Enter presses the button while it has the focus. Outside a dialog that makes it no
  // default button, so Enter in a box still presses nothing.
  command1_->setAutoDefault(true);

  PlaceCaption(this, "Label2", 8, QStringLiteral("년"), text1_);
  PlaceCaption(this, "Label3", 32, QStringLiteral("월"), text2_);
  PlaceCaption(this, "Label4", 56, QStringLiteral("일"), text3_);

  setTabOrder(text1_, text2_);
  setTabOrder(text2_, text3_);
  setTabOrder(text3_, command1_);
  text1_->setFocus();

  connect(command1_, &QPushButton::clicked, this, &Form1::onCommand1Clicked);
}

void Form1::onCommand1Clicked() {
  const daycount::DayCountOutcome outcome =
      daycount::CountDays(text1_->text().toStdString(), text2_->text().toStdString(),
                          text3_->text().toStdString(), today_());

  QMessageBox& box = messageBox();
  box.setIcon(MessageIcon(outcome.icon));
  box.setWindowTitle(QString::fromStdString(outcome.title));
  box.setText(DisplayText(outcome.text));
  box.exec();
}

QMessageBox& Form1::messageBox() {
  // One box serves every press. A new box each time would leave the pixmaps of its button's
  // icon in Qt's pixmap cache, which then grows by about a kilobyte a press up to its limit.
  if (!messageBox_) {
    messageBox_ = new QMessageBox(this);
    messageBox_->setTextFormat(Qt::PlainText);
    messageBox_->setStandardButtons(QMessageBox::Ok);
  }
  return *messageBox_;
}

}  // namespace harusem
