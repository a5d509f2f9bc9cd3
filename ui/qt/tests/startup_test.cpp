// The program's start-up as main runs it, in a process of its own: the application is made
// before the test runs, as in the program, and what each step leaves behind is checked.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <chrono>

#include "ui/qt/application.h"
#include "ui/qt/tests/compare_text.h"

using namespace std::chrono;

// Qt Test runs the slots in the order they are declared, and they share one application and one
// window with no reset between them. The slot that closes the window must therefore stay last.
class StartupTest : public QObject {
  Q_OBJECT

 public:
  explicit StartupTest(harusem::Application& app) : app_(app) {}

 private slots:
  void windowIsShownWithTheFocusInTheYearBox();
  void applicationIsDescribedAndSpeaksKorean();
  void buttonAnswersWithTheClockGiven();
  void closingTheWindowEndsTheLoopWithStatusZero();

 private:
  harusem::Application& app_;
};

void StartupTest::windowIsShownWithTheFocusInTheYearBox() {
  QVERIFY(QTest::qWaitForWindowExposed(&app_.window()));
  QVERIFY(harusem::IsShown(app_.window()));
  COMPARE_TEXT(app_.window().windowTitle(), QStringLiteral("하루셈"));
  QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text1"));
}

void StartupTest::applicationIsDescribedAndSpeaksKorean() {
  COMPARE_TEXT(QCoreApplication::applicationName(), QStringLiteral("하루셈"));
  QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("kr.harusem.harusem"));
  QVERIFY(!QGuiApplication::windowIcon().isNull());
  // Never shown; it is made just to read the label that its OK button gets in the application's
  // language.
  const QMessageBox box(QMessageBox::Information, QString(), QString(), QMessageBox::Ok);
  COMPARE_TEXT(box.button(QMessageBox::Ok)->text(), QStringLiteral("확인"));
}

void StartupTest::buttonAnswersWithTheClockGiven() {
  const auto box = [this](const char* name) {
    return app_.window().findChild<QLineEdit*>(QString::fromLatin1(name));
  };
  box("Text1")->setText(QStringLiteral("1990"));
  box("Text2")->setText(QStringLiteral("5"));
  box("Text3")->setText(QStringLiteral("3"));
  QString answer;
  // Queued before the click, which does not return until the box closes; the box's event loop runs
  // this.
  QTimer::singleShot(0, [&answer] {
    auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!shown) return;
    answer = shown->text();
    shown->button(QMessageBox::Ok)->click();
  });
  app_.window().findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  COMPARE_TEXT(answer, QStringLiteral("오늘은 단기 2007년 08월 16일이며,\n"
                                      "서기 1990년5월3일 부터 6315일째 되는 날입니다."));
}

void StartupTest::closingTheWindowEndsTheLoopWithStatusZero() {
  // Queued, so that the window closes once exec() has its loop running. Closing the last window
  // makes that loop quit, with status 0.
  QTimer::singleShot(0, &app_.window(), &QWidget::close);
  QCOMPARE(app_.exec(), 0);
}

// Takes the place of QTEST_MAIN, which would make an application object itself, while here that
// object is under test. The fixed clock is what makes the answer for 3 May 1990 come out as 6315,
// the first day counted.
int main(int argc, char* argv[]) {
  harusem::Application app(argc, argv, [] { return 2007y / August / 16d; });
  StartupTest test(app);
  return QTest::qExec(&test, argc, argv);
}

#include "startup_test.moc"
