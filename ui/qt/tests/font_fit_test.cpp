#include <QApplication>
#include <QFont>
#include <QGlyphRun>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

#include <optional>

#include "ui/form1_layout.h"
#include "ui/qt/control_widget.h"
#include "ui/qt/form1.h"
#include "ui/qt/utf8_text.h"

using namespace std::chrono;
using harusem::ControlLayout;
using harusem::Form1;
using harusem::FromUtf8;
using harusem::kForm1;

namespace {

// The ink that a control's text puts on it: where the control drawn with the text differs from
// the control drawn without it.
struct Ink {
  QRect bounds;
  // The summed change of grey over the ink, so that a cut row or column shows.
  qint64 weight = 0;
};

Ink InkBetween(const QImage& with, const QImage& without) {
  Ink ink;
  for (int y = 0; y < with.height(); ++y) {
    for (int x = 0; x < with.width(); ++x) {
      const int change = qAbs(qGray(with.pixel(x, y)) - qGray(without.pixel(x, y)));
      if (change == 0) continue;
      ink.bounds |= QRect(x, y, 1, 1);
      ink.weight += change;
    }
  }
  return ink;
}

// The ink of `text` on `control` when it is `size` large. The control gets its own size and
// text back.
Ink TextInk(QWidget* control, const QString& text, QSize size) {
  const QRect geometry = control->geometry();
  const QString original = control->property("text").toString();
  control->resize(size);
  control->setProperty("text", text);
  const QImage with = control->grab().toImage();
  control->setProperty("text", QString());
  const QImage without = control->grab().toImage();
  control->setProperty("text", original);
  control->setGeometry(geometry);
  return InkBetween(with, without);
}

// What each control of Form1 shows: its caption, or for a box what a user types.
QString TextShownIn(const ControlLayout& layout) {
  return FromUtf8(layout.kind == harusem::ControlKind::TextBox ? harusem::kTypedTextSample
                                                               : layout.caption);
}

// The family that draws `text` in `font`, be it the font's own or a fallback.
QString DrawingFamily(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  return runs.isEmpty() ? QString() : runs.front().rawFont().familyName();
}

}  // namespace

// Run once per Hangul font: the test's fontconfig set holds DejaVu and that one font, named in
// HARUSEM_HANGUL_FONT.
class FontFitTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanup();

  void hangulComesFromTheFontUnderTest();
  void everyTextShowsWhole_data();
  void everyTextShowsWhole();
  void defaultFontKeepsTheExactGeometry();
  void windowFollowsAFontChange();
  void windowFollowsAStyleChange();
  void hugeFontKeepsWindowAndAnswerOnTheScreen();
  void fontThatDrawsNothingKeepsTheDefaultSize();

 private:
  void openWindow() {
    window_.emplace([] { return 2007y / August / 16d; });
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(&*window_));
    // Neither a box's cursor nor the button's focus frame: the ink of the texts alone is
    // compared.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  }
  QWidget* child(std::string_view name) const {
    auto* widget = harusem::ControlWidget(*window_, name);
    if (!widget) qFatal("no child named %s", std::string(name).c_str());
    return widget;
  }
  void verifyNoTextIsCut();
  void verifyExactGeometry();

  QFont defaultFont_;
  QString defaultStyle_;
  QString hangulFamily_;
  std::optional<Form1> window_;
};

void FontFitTest::initTestCase() {
  defaultFont_ = QApplication::font();
  defaultStyle_ = QApplication::style()->name();
  hangulFamily_ = qEnvironmentVariable("HARUSEM_HANGUL_FONT");
  QVERIFY2(!hangulFamily_.isEmpty(), "HARUSEM_HANGUL_FONT names no font");
}

void FontFitTest::cleanup() {
  window_.reset();
  if (QApplication::style()->name() != defaultStyle_) QApplication::setStyle(defaultStyle_);
  QApplication::setFont(defaultFont_);
  QApplication::setFont(defaultFont_, "QPushButton");
}

void FontFitTest::hangulComesFromTheFontUnderTest() {
  QCOMPARE(DrawingFamily(QStringLiteral("구하기"), defaultFont_), hangulFamily_);
}

void FontFitTest::verifyNoTextIsCut() {
  for (const ControlLayout& layout : kForm1.controls) {
    if (!harusem::ShowsText(layout)) continue;
    QWidget* control = child(layout.name);
    const QString text = TextShownIn(layout);
    const Ink shown = TextInk(control, text, control->size());
    // Grown by an even number of pixels, a centred text moves by whole pixels and so is
    // drawn with the very same pixels.
    const Ink whole = TextInk(control, text, control->size() + QSize(60, 60));
    const QByteArray where = QByteArray(layout.name.data(), qsizetype(layout.name.size())) +
                             " at " + QByteArray::number(control->width()) + "x" +
                             QByteArray::number(control->height());
    QVERIFY2(!whole.bounds.isEmpty(), where + ": the text left no ink");
    QVERIFY2(shown.bounds.size() == whole.bounds.size(),
             where + ": ink " + QByteArray::number(shown.bounds.width()) + "x" +
                 QByteArray::number(shown.bounds.height()) + " of " +
                 QByteArray::number(whole.bounds.width()) + "x" +
                 QByteArray::number(whole.bounds.height()));
    QVERIFY2(qAbs(shown.weight - whole.weight) * 50 <= whole.weight,
             where + ": ink weight " + QByteArray::number(shown.weight) + " of " +
                 QByteArray::number(whole.weight));
    QVERIFY2(window_->rect().contains(control->geometry()), where + ": outside the window");
  }
  QCOMPARE(window_->minimumSize(), window_->size());
  QCOMPARE(window_->maximumSize(), window_->size());
}

void FontFitTest::verifyExactGeometry() {
  QCOMPARE(window_->size(), QSize(kForm1.clientSize.width, kForm1.clientSize.height));
  for (const ControlLayout& layout : kForm1.controls) {
    const harusem::PixelRect r = layout.rect;
    QCOMPARE(child(layout.name)->geometry(), QRect(r.left, r.top, r.width, r.height));
  }
}

void FontFitTest::everyTextShowsWhole_data() {
  QTest::addColumn<bool>("hangulFamily");
  QTest::addColumn<int>("pixelSize");
  QTest::addColumn<int>("pointSize");
  for (const bool hangulFamily : {false, true}) {
    const QByteArray family = hangulFamily ? "Hangul font, " : "default family, ";
    QTest::newRow(family + "default size") << hangulFamily << 0 << 0;
    for (const int pixelSize : {13, 15, 16, 17, 19, 21}) {
      QTest::newRow(family + QByteArray::number(pixelSize) + " px")
          << hangulFamily << pixelSize << 0;
    }
    // As desktops set them: whole points, at 96 DPI a third of a pixel off the grid.
    for (const int pointSize : {10, 11, 13, 14, 16}) {
      QTest::newRow(family + QByteArray::number(pointSize) + " pt")
          << hangulFamily << 0 << pointSize;
    }
  }
}

void FontFitTest::everyTextShowsWhole() {
  QFETCH(bool, hangulFamily);
  QFETCH(int, pixelSize);
  QFETCH(int, pointSize);
  QFont font = defaultFont_;
  if (hangulFamily) font.setFamily(hangulFamily_);
  if (pixelSize) font.setPixelSize(pixelSize);
  if (pointSize) font.setPointSize(pointSize);
  QApplication::setFont(font);
  openWindow();
  verifyNoTextIsCut();
}

void FontFitTest::defaultFontKeepsTheExactGeometry() {
  openWindow();
  verifyExactGeometry();
}

void FontFitTest::windowFollowsAFontChange() {
  openWindow();
  QFont large = defaultFont_;
  large.setPixelSize(21);
  QApplication::setFont(large);
  QTRY_VERIFY(window_->width() > kForm1.clientSize.width);
  verifyNoTextIsCut();
  const QSize largeSize = window_->size();

  QApplication::setFont(defaultFont_);
  QTRY_COMPARE(window_->size(), QSize(kForm1.clientSize.width, kForm1.clientSize.height));
  verifyExactGeometry();

  // A font given to one class of control alone, as a desktop may give one to buttons.
  QApplication::setFont(large, "QPushButton");
  QTRY_VERIFY(window_->width() > kForm1.clientSize.width);
  QVERIFY(window_->width() <= largeSize.width());
  verifyNoTextIsCut();
}

void FontFitTest::windowFollowsAStyleChange() {
  openWindow();
  // The Windows style draws frames two pixels wide, where Fusion draws one.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
  QTRY_VERIFY(window_->height() > kForm1.clientSize.height);
  verifyNoTextIsCut();
}

void FontFitTest::hugeFontKeepsWindowAndAnswerOnTheScreen() {
  QFont huge = defaultFont_;
  huge.setPointSize(100);
  QApplication::setFont(huge);
  openWindow();
  const QRect screen = window_->screen()->availableGeometry();
  const QSize framed = window_->frameGeometry().size();
  const QByteArray size = QByteArray::number(framed.width()) + "x" +
                          QByteArray::number(framed.height()) + " with its frame";
  QVERIFY2(framed.width() <= screen.width() && framed.height() <= screen.height(), size);
  // It takes the room there is: one side fills the screen, give or take the rounding.
  QVERIFY2(framed.width() >= screen.width() - 1 || framed.height() >= screen.height() - 1, size);

  qobject_cast<QLineEdit*>(child("Text1"))->setText(QStringLiteral("1990"));
  qobject_cast<QLineEdit*>(child("Text2"))->setText(QStringLiteral("5"));
  qobject_cast<QLineEdit*>(child("Text3"))->setText(QStringLiteral("3"));
  QRect box;
  QRect okButton;
  QTimer::singleShot(0, [&] {
    auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!shown) return;
    // Once the box has laid itself out to the screen.
    QTest::qWait(50);
    box = shown->geometry();
    QAbstractButton* ok = shown->button(QMessageBox::Ok);
    okButton = QRect(ok->mapTo(shown, QPoint(0, 0)), ok->size());
    ok->click();
  });
  qobject_cast<QPushButton*>(child("Command1"))->click();
  QVERIFY2(!box.isNull(), "no message box opened");
  // Qt's message box keeps its width within the screen's itself; its height is the window's.
  QVERIFY2(box.top() >= screen.top() && box.bottom() <= screen.bottom(),
           QByteArray::number(box.height()) + " pixels high at " + QByteArray::number(box.top()));
  QVERIFY(QRect(QPoint(0, 0), box.size()).contains(okButton));
}

void FontFitTest::fontThatDrawsNothingKeepsTheDefaultSize() {
  // A font so small that it rounds to nothing, as a font DPI of 1 makes the default one.
  QFont nothing = defaultFont_;
  nothing.setPointSizeF(0.1);
  QApplication::setFont(nothing);
  openWindow();
  verifyExactGeometry();
}

QTEST_MAIN(FontFitTest)
#include "font_fit_test.moc"
