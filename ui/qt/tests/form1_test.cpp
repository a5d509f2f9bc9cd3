/*
 * Drives the date window as a user would, with typed text, mouse clicks and key presses, and
 * checks its look, its focus order and the message box that answers its button. Every test
 * function and data row gets a window of its own, built by init and dropped by cleanup, whose idea
 * of today comes from today_ in the fixture. A modal box blocks the code that opens it, so a timer
 * set before the press reads the box and closes it from inside the box's own event loop.
 */
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <optional>

#include "ui/form1_layout.h"
#include "ui/qt/control_widget.h"
#include "ui/qt/form1.h"
#include "ui/qt/tests/compare_text.h"

using namespace std::chrono;
using harusem::Form1;
using harusem::testing::ShownText;

namespace {

constexpr year_month_day kAnswerDay = 2007y / August / 16d;

// What a message box showed while it was open.
struct ShownBox {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  Qt::TextFormat textFormat;
  QMessageBox::StandardButtons buttons;
  // Counts custom buttons too, which standardButtons() leaves out, so a stray extra button shows
  // up here.
  int buttonCount;
  QWidget* parent;
  bool modal;
};

// Runs `press`, and if it opens a message box, notes what the box shows and dismisses it with
// its OK button, as a user would. Returns nothing when no box opened.
template <typename Press>
std::optional<ShownBox> PressAndDismiss(Press press) {
  std::optional<ShownBox> shown;
  // Queued before the press, because a press that opens a box does not return until the box
  // closes. The box's own event loop fires this timer, and the click on OK ends that loop and lets
  // press() go on.
  QTimer::singleShot(0, [&shown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    shown = ShownBox{box->windowTitle(),
                     box->text(),
                     box->icon(),
                     box->textFormat(),
                     box->standardButtons(),
                     static_cast<int>(box->buttons().size()),
                     box->parentWidget(),
                     box->isModal()};
    box->button(QMessageBox::Ok)->click();
  });
  press();
  // When nothing opened a box, the check above still has to run before the next press.
  QCoreApplication::processEvents();
  return shown;
}

}  // namespace

class Form1Test : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void windowIsFixedWithCloseBoxOnly();
  void controlsStandWhereTheyBelong_data();
  void controlsStandWhereTheyBelong();
  void label1CoversTheCornerBeneathLabel2();
  void boxesTakeAnyTextAndHintNumbers();
  void labelsNameTheirBoxesToScreenReaders_data();
  void labelsNameTheirBoxesToScreenReaders();
  void focusStartsInYearBoxAndCyclesInTabOrder();
  void keysThatPressTheButton_data();
  void keysThatPressTheButton();
  void messageBoxShowsTheOutcome_data();
  void messageBoxShowsTheOutcome();
  void boxesKeepTheirTextsAndTodayIsReadAtEachPress();
  void aPressWhileABoxClosesIsAnsweredAfterIt();

 private:
  // Looks a control up by object name in the current window. A missing one ends the whole run
  // through qFatal, so callers use the result without a null check.
  QWidget* child(const char* objectName) const {
    auto* widget = harusem::ControlWidget(*window_, objectName);
    if (!widget) qFatal("no child named %s", objectName);
    return widget;
  }
  QLineEdit* box(const char* objectName) const {
    return qobject_cast<QLineEdit*>(child(objectName));
  }
  void typeDate(const QString& year, const QString& month, const QString& day) {
    box("Text1")->setText(year);
    box("Text2")->setText(month);
    box("Text3")->setText(day);
  }
  std::optional<ShownBox> clickCommand1() {
    return PressAndDismiss([this] { QTest::mouseClick(child("Command1"), Qt::LeftButton); });
  }

  // Read by the window's clock at each call, so a test can change the day under an open window.
  // Declared before window_, so it is destroyed after it.
  year_month_day today_ = kAnswerDay;
  std::optional<Form1> window_;
};

// The date is put back first because a test may have moved it. The window must be active before a
// test starts: keyboard focus belongs to the active window, and QApplication::focusWidget() is
// null without one.
void Form1Test::init() {
  today_ = kAnswerDay;
  window_.emplace([this] { return today_; });
  window_->show();
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&*window_));
}

void Form1Test::cleanup() { window_.reset(); }

void Form1Test::windowIsFixedWithCloseBoxOnly() {
  COMPARE_TEXT(window_->windowTitle(), QStringLiteral("하루셈"));
  QCOMPARE(window_->size(), QSize(200, 103));
  QCOMPARE(window_->minimumSize(), QSize(200, 103));
  QCOMPARE(window_->maximumSize(), QSize(200, 103));
  const Qt::WindowFlags flags = window_->windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  // CustomizeWindowHint switches off the default title bar hints, so the frame gets just those set
  // by name.
  QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
}

void Form1Test::controlsStandWhereTheyBelong_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("className");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("takesFocus");

  // clang-format off
  QTest::newRow("Text1") << "Text1" << "QLineEdit" << QRect(48, 8, 145, 18) << "" << true;
  QTest::newRow("Text2") << "Text2" << "QLineEdit" << QRect(48, 32, 145, 18) << "" << true;
  QTest::newRow("Text3") << "Text3" << "QLineEdit" << QRect(48, 56, 145, 18) << "" << true;
  QTest::newRow("Command1") << "Command1" << "QPushButton" << QRect(8, 80, 185, 17)
                            << "구하기" << true;
  // Label1 spans x 0 to 24 and y 0 to 16, and Label2 starts at 16, 8, so the two share a corner of
  // 9 by 9 pixels. label1CoversTheCornerBeneathLabel2 checks which one is on top there.
  QTest::newRow("Label1") << "Label1" << "QLabel" << QRect(0, 0, 25, 17) << "" << false;
  QTest::newRow("Label2") << "Label2" << "QLabel" << QRect(16, 8, 17, 17) << "년" << false;
  QTest::newRow("Label3") << "Label3" << "QLabel" << QRect(16, 32, 17, 17) << "월" << false;
  QTest::newRow("Label4") << "Label4" << "QLabel" << QRect(16, 56, 17, 17) << "일" << false;
  // clang-format on
}

void Form1Test::controlsStandWhereTheyBelong() {
  QFETCH(QString, name);
  QFETCH(QString, className);
  QFETCH(QRect, geometry);
  QFETCH(QString, text);
  QFETCH(bool, takesFocus);

  QWidget* widget = child(name.toLatin1().constData());
  QCOMPARE(widget->parentWidget(), &*window_);
  QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
  QCOMPARE(widget->geometry(), geometry);
  // Read as a property because QLineEdit, QPushButton and QLabel each have a text but share no
  // base class that does.
  COMPARE_TEXT(widget->property("text").toString(), text);
  QCOMPARE(widget->focusPolicy() != Qt::NoFocus, takesFocus);
  QVERIFY(widget->isVisible());
}

void Form1Test::label1CoversTheCornerBeneathLabel2() {
  auto* label1 = qobject_cast<QLabel*>(child("Label1"));
  // With its background filled, Label1 hides whatever was painted before it within its rectangle,
  // so the order checked below matters.
  QVERIFY(label1->autoFillBackground());
  // Children are painted in order, so the later one is drawn on top where they overlap.
  const QObjectList& children = window_->children();
  QVERIFY(children.indexOf(label1) < children.indexOf(child("Label2")));
}

void Form1Test::boxesTakeAnyTextAndHintNumbers() {
  for (const char* name : {"Text1", "Text2", "Text3"}) {
    QLineEdit* entry = box(name);
    // This hint asks an on-screen keyboard for digits first but forbids nothing, unlike
    // ImhDigitsOnly, a validator or an input mask.
    QVERIFY(entry->inputMethodHints().testFlag(Qt::ImhPreferNumbers));
    QVERIFY(!entry->inputMethodHints().testFlag(Qt::ImhDigitsOnly));
    QCOMPARE(entry->validator(), nullptr);
    QCOMPARE(entry->inputMask(), QString());
    // Anything is typed, up to the layout's bound and no further.
    const QString nearlyFull(harusem::kTextBoxCharacterLimit - 4, QLatin1Char('7'));
    entry->setText(nearlyFull);
    // Five characters go into room for four: the a, hyphen, comma and space fit, and the 9 is
    // dropped.
    QTest::keyClicks(entry, QStringLiteral("a-, 9"));
    QCOMPARE(entry->text(), nearlyFull + QStringLiteral("a-, "));
  }
}

void Form1Test::labelsNameTheirBoxesToScreenReaders_data() {
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("name");
  // clang-format off
  QTest::newRow("year") << "Label2" << "Text1" << "년";
  QTest::newRow("month") << "Label3" << "Text2" << "월";
  QTest::newRow("day") << "Label4" << "Text3" << "일";
  // clang-format on
}

void Form1Test::labelsNameTheirBoxesToScreenReaders() {
  QFETCH(QString, label);
  QFETCH(QString, box);
  QFETCH(QString, name);
  QWidget* entry = child(box.toLatin1().constData());
  // Qt names a line edit that has no accessible name of its own after the label whose buddy it is.
  QCOMPARE(qobject_cast<QLabel*>(child(label.toLatin1().constData()))->buddy(), entry);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(entry);
  QVERIFY(accessible);
  COMPARE_TEXT(accessible->text(QAccessible::Name), name);
}

void Form1Test::focusStartsInYearBoxAndCyclesInTabOrder() {
  QCOMPARE(QApplication::focusWidget(), child("Text1"));
  // The third Tab reaches the button and the fourth wraps to the year box. Each key goes to
  // whatever holds the focus at that moment, as the keyboard would send it.
  for (const char* next : {"Text2", "Text3", "Command1", "Text1"}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child(next));
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QCOMPARE(QApplication::focusWidget(), child("Command1"));
}

void Form1Test::keysThatPressTheButton_data() {
  QTest::addColumn<QString>("focus");
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("presses");

  // clang-format off
  QTest::newRow("Space on the button") << "Command1" << int{Qt::Key_Space} << true;
  // Key_Return is the main key and Key_Enter the one on the numeric keypad. Qt reports them apart,
  // so each has its own row.
  QTest::newRow("Return on the button") << "Command1" << int{Qt::Key_Return} << true;
  QTest::newRow("Enter on the button") << "Command1" << int{Qt::Key_Enter} << true;
  QTest::newRow("Escape on the button") << "Command1" << int{Qt::Key_Escape} << false;
  QTest::newRow("Return in a box") << "Text1" << int{Qt::Key_Return} << false;
  QTest::newRow("Enter in a box") << "Text3" << int{Qt::Key_Enter} << false;
  QTest::newRow("Escape in a box") << "Text2" << int{Qt::Key_Escape} << false;
  QTest::newRow("Space in a box") << "Text1" << int{Qt::Key_Space} << false;
  // clang-format on
}

void Form1Test::keysThatPressTheButton() {
  QFETCH(QString, focus);
  QFETCH(int, key);
  QFETCH(bool, presses);

  QWidget* focused = child(focus.toLatin1().constData());
  focused->setFocus();
  QCOMPARE(QApplication::focusWidget(), focused);
  const auto shown = PressAndDismiss([&] { QTest::keyClick(focused, static_cast<Qt::Key>(key)); });
  QCOMPARE(shown.has_value(), presses);
}

// The first day counts as day 1: 16 August 2007 is 6314 days after 3 May 1990, so the answer is
// 6315. The 05 typed for the month comes back as 5, while today's month is padded to 08.
void Form1Test::messageBoxShowsTheOutcome_data() {
  QTest::addColumn<QString>("year");
  QTest::addColumn<QString>("month");
  QTest::addColumn<QString>("day");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("icon");

  // clang-format off
  QTest::newRow("counted") << "1990" << "05" << "3" << "정보"
                           << "오늘은 단기 2007년 08월 16일이며,\n"
                              "서기 1990년5월3일 부터 6315일째 되는 날입니다."
                           << int{QMessageBox::Information};
  QTest::newRow("untouched boxes") << "" << "" << "" << "Error" << "입력해주세요~>_<"
                                   << int{QMessageBox::Critical};
  QTest::newRow("one box empty") << "1990" << "5" << "" << "Error" << "입력해주세요~>_<"
                                 << int{QMessageBox::Critical};
  // 2007 is no leap year, so the upper bound in the message is 28.
  QTest::newRow("no such day") << "2007" << "2" << "29" << "Error"
                               << "일 칸에는 1부터 28까지의 정수를 입력해주세요~>_<"
                               << int{QMessageBox::Critical};
  QTest::newRow("markup is no number") << "<b>1990</b>" << "5" << "3" << "Error"
                                       << "년 칸에는 1부터 9999까지의 정수를 입력해주세요~>_<"
                                       << int{QMessageBox::Critical};
  // clang-format on
}

void Form1Test::messageBoxShowsTheOutcome() {
  QFETCH(QString, year);
  QFETCH(QString, month);
  QFETCH(QString, day);
  QFETCH(QString, title);
  QFETCH(QString, text);
  QFETCH(int, icon);

  typeDate(year, month, day);
  const auto shown = clickCommand1();
  QVERIFY(shown);
  COMPARE_TEXT(shown->title, title);
  COMPARE_TEXT(shown->text, text);
  QCOMPARE(int{shown->icon}, icon);
  // Plain text keeps Qt from guessing whether the message is rich text, as its automatic format
  // would.
  QCOMPARE(shown->textFormat, Qt::PlainText);
  QCOMPARE(shown->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(shown->buttonCount, 1);
  QCOMPARE(shown->parent, &*window_);
  QVERIFY(shown->modal);
}

// The entered day and today are the same at first, which counts as 1; with today a day later the
// same entry gives 2. The texts are typed once, so the second answer also depends on the first
// press leaving them in place.
void Form1Test::boxesKeepTheirTextsAndTodayIsReadAtEachPress() {
  typeDate(QStringLiteral("2007"), QStringLiteral("8"), QStringLiteral("16"));
  const auto first = clickCommand1();
  QVERIFY(first);
  QVERIFY2(first->text.endsWith(QStringLiteral("부터 1일째 되는 날입니다.")),
           ShownText(first->text).c_str());

  today_ = 2007y / August / 17d;
  const auto second = clickCommand1();
  QVERIFY(second);
  QVERIFY2(second->text.startsWith(QStringLiteral("오늘은 단기 2007년 08월 17일이며,")),
           ShownText(second->text).c_str());
  QVERIFY2(second->text.endsWith(QStringLiteral("부터 2일째 되는 날입니다.")),
           ShownText(second->text).c_str());

  QCOMPARE(box("Text1")->text(), QStringLiteral("2007"));
  QCOMPARE(box("Text2")->text(), QStringLiteral("8"));
  QCOMPARE(box("Text3")->text(), QStringLiteral("16"));
}

void Form1Test::aPressWhileABoxClosesIsAnsweredAfterIt() {
  typeDate(QStringLiteral("1990"), QStringLiteral("5"), QStringLiteral("3"));
  QStringList answers;
  // Closes each box that opens with its OK button, and after the first presses the button at
  // once, while that box's event loop still runs, as keys that come in one batch with the key
  // that closes it do.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    answers << box->text();
    box->button(QMessageBox::Ok)->click();
    // Only the first closing presses again. The second box brings the size to 2, so the chain ends
    // there.
    if (answers.size() == 1) QTest::mouseClick(child("Command1"), Qt::LeftButton);
  });
  // An interval of zero fires on each pass of whichever event loop runs, so the same timer serves
  // both boxes.
  closer.start(0);
  QTest::mouseClick(child("Command1"), Qt::LeftButton);
  closer.stop();
  // No events run between the outer click and this check, so both boxes must have opened and
  // closed before that click returned. A press lost while the first box closed would leave 1.
  QCOMPARE(answers.size(), 2);
  COMPARE_TEXT(answers.back(), answers.front());
}

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
