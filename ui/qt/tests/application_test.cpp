/*
 * Checks the name, version, icon and toolkit texts of the one QApplication that QTEST_MAIN makes.
 * Qt Test runs the private slots in the order they are declared, and they share that application.
 * Nothing here takes a translation away again, so the English check has to stay ahead of the
 * Korean one.
 */
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/qt/tests/compare_text.h"
#include "ui/qt/toolkit.h"

namespace {

// Makes a new box on each call, so the button takes its text from the translation installed at
// that moment.
QString OkButtonText() {
  QMessageBox box(QMessageBox::Information, QStringLiteral("정보"), QStringLiteral("본문"),
                  QMessageBox::Ok);
  return box.button(QMessageBox::Ok)->text();
}

}  // namespace

class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  void describesItselfAsHarusem();
  void windowIconComesInEverySize();
  void toolkitTextsStayEnglishWithoutTheTranslation();
  void toolkitTextsTurnKorean();
};

void ApplicationTest::describesItselfAsHarusem() {
  harusem::DescribeApplication();
  COMPARE_TEXT(QCoreApplication::applicationName(), QStringLiteral("하루셈"));
  COMPARE_TEXT(QGuiApplication::applicationDisplayName(), QStringLiteral("하루셈"));
  QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.00"));
  QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("kr.harusem.harusem"));
}

void ApplicationTest::windowIconComesInEverySize() {
  harusem::DescribeApplication();
  const QIcon icon = QGuiApplication::windowIcon();
  for (const int size : {16, 32, 48, 128}) {
    const QImage image = icon.pixmap(size, size).toImage();
    // QIcon may hand back a smaller pixmap than it was asked for, which the next check would
    // catch.
    QCOMPARE(image.size(), QSize(size, size));
    // The page is white at its centre line and the corners around it are transparent.
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    // Samples (8, 2) at size 16 and (64, 16) at size 128.
    QVERIFY(image.pixelColor(size / 2, size / 8).lightness() > 200);
  }
}

void ApplicationTest::toolkitTextsStayEnglishWithoutTheTranslation() {
  const QTemporaryDir empty;
  QVERIFY(!harusem::UseKoreanToolkitTexts(*qApp, empty.path()));
  // The button's text may carry an '&' that marks its shortcut key, so it is removed before
  // comparing.
  QCOMPARE(OkButtonText().remove(QLatin1Char('&')), QStringLiteral("OK"));
}

void ApplicationTest::toolkitTextsTurnKorean() {
  QVERIFY(harusem::UseKoreanToolkitTexts(*qApp, harusem::ToolkitTranslationsDirectory()));
  COMPARE_TEXT(OkButtonText(), QStringLiteral("확인"));
}

QTEST_MAIN(ApplicationTest)
#include "application_test.moc"
