// The message boxes show the desktop's icon theme's dialog-information and dialog-error where
// the theme has them, and the toolkit's own icons where it has not, sharp at the box's pixel
// ratio. Run once at each scale that QT_SCALE_FACTOR gives.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <optional>

#include "ui/qt/control_widget.h"
#include "ui/qt/form1.h"

using namespace std::chrono;

namespace {

// The two icons as the test's themes draw them: one flat colour each, unlike any of the
// toolkit's own.
constexpr QRgb kInformationColour = 0xff2a7ae2;
constexpr QRgb kErrorColour = 0xffc01c28;

// Writes an icon theme `name` under `root` with the two icons in `format` ("svg" or "png"),
// or with none where `format` is empty.
void WriteTheme(const QString& root, const QString& name, const QString& format) {
  const bool scalable = format == QStringLiteral("svg");
  const QString folder =
      scalable ? QStringLiteral("scalable/status") : QStringLiteral("48x48/status");
  QDir(root).mkpath(name + QLatin1Char('/') + folder);
  QFile index(root + QLatin1Char('/') + name + QStringLiteral("/index.theme"));
  QVERIFY(index.open(QIODevice::WriteOnly));
  index.write(QStringLiteral("[Icon Theme]\nName=%1\nDirectories=%2\n\n[%2]\nSize=48\nType=%3\n")
                  .arg(name, folder,
                       scalable ? QStringLiteral("Scalable\nMinSize=8\nMaxSize=512")
                                : QStringLiteral("Fixed"))
                  .toUtf8());
  if (format.isEmpty()) return;
  for (const auto& [icon, colour] : {std::pair{"dialog-information", kInformationColour},
                                     std::pair{"dialog-error", kErrorColour}}) {
    const QString path =
        QStringLiteral("%1/%2/%3/%4.%5").arg(root, name, folder, QLatin1String(icon), format);
    if (scalable) {
      QFile svg(path);
      QVERIFY(svg.open(QIODevice::WriteOnly));
      svg.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" "
                               "height=\"48\"><rect width=\"48\" height=\"48\" fill=\"%1\"/></svg>")
                    .arg(QColor(colour).name())
                    .toUtf8());
    } else {
      QImage png(48, 48, QImage::Format_ARGB32);
      png.fill(colour);
      QVERIFY(png.save(path));
    }
  }
}

// The largest image that `icon` holds.
QImage LargestImage(const QIcon& icon) {
  const QList<QSize> sizes = icon.availableSizes();
  const auto largest = std::ranges::max_element(sizes, {}, [](QSize s) { return s.width(); });
  return largest == sizes.end() ? QImage() : icon.pixmap(*largest).toImage();
}

// How far `picture` lies from `original` drawn in its size: the mean difference of a channel,
// from 0 to 255.
double MeanDifference(const QImage& picture, const QImage& original) {
  if (original.isNull() || picture.isNull()) return 255;
  const QImage a = picture.convertToFormat(QImage::Format_ARGB32);
  const QImage b = original.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32);
  qint64 sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)) +
             qAbs(qAlpha(p) - qAlpha(q));
    }
  }
  return double(sum) / (4.0 * a.width() * a.height());
}

// What a message box showed as its icon.
struct ShownIcon {
  QPixmap pixmap;
  qreal boxPixelRatio = 0;
  int iconSize = 0;
};

}  // namespace

class MessageIconsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();

  void boxesShowTheThemesIcons_data();
  void boxesShowTheThemesIcons();

 private:
  // Presses 구하기 in a new window with `year` in the year box and the other boxes filled,
  // or all of them empty when `year` is, and notes the icon of the box that opens.
  std::optional<ShownIcon> iconOfTheAnswerTo(const QString& year);

  QTemporaryDir themes_;
};

void MessageIconsTest::initTestCase() {
  QVERIFY(themes_.isValid());
  WriteTheme(themes_.path(), QStringLiteral("scalable-icons"), QStringLiteral("svg"));
  WriteTheme(themes_.path(), QStringLiteral("fixed-icons"), QStringLiteral("png"));
  WriteTheme(themes_.path(), QStringLiteral("without-dialog-icons"), QString());
  // The test's themes alone, so that no icon comes from the machine's.
  QIcon::setThemeSearchPaths({themes_.path()});
  QIcon::setFallbackThemeName(QString());
}

std::optional<ShownIcon> MessageIconsTest::iconOfTheAnswerTo(const QString& year) {
  harusem::Form1 window([] { return 2007y / August / 16d; });
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return std::nullopt;
  if (!year.isEmpty()) {
    for (const auto& [name, text] : {std::pair{"Text1", year}, std::pair{"Text2", QString("5")},
                                     std::pair{"Text3", QString("3")}}) {
      harusem::ControlWidget<QLineEdit>(window, name)->setText(text);
    }
  }
  std::optional<ShownIcon> shown;
  QTimer::singleShot(0, [&shown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    shown = ShownIcon{box->iconPixmap(), box->devicePixelRatio(),
                      box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box)};
    box->button(QMessageBox::Ok)->click();
  });
  harusem::ControlWidget<QPushButton>(window, "Command1")->click();
  return shown;
}

void MessageIconsTest::boxesShowTheThemesIcons_data() {
  QTest::addColumn<QString>("theme");
  QTest::addColumn<QString>("year");
  QTest::addColumn<QMessageBox::Icon>("icon");
  // The colour of the theme's icon, or 0 for the toolkit's own.
  QTest::addColumn<QRgb>("themeColour");

  const QString counted = QStringLiteral("1990");
  const QString empty;
  // clang-format off
  QTest::newRow("SVG theme, answer") << "scalable-icons" << counted << QMessageBox::Information
                                     << kInformationColour;
  QTest::newRow("SVG theme, error") << "scalable-icons" << empty << QMessageBox::Critical
                                    << kErrorColour;
  QTest::newRow("PNG theme, answer") << "fixed-icons" << counted << QMessageBox::Information
                                     << kInformationColour;
  QTest::newRow("PNG theme, error") << "fixed-icons" << empty << QMessageBox::Critical
                                    << kErrorColour;
  QTest::newRow("theme without them, answer") << "without-dialog-icons" << counted
                                              << QMessageBox::Information << QRgb{0};
  QTest::newRow("theme without them, error") << "without-dialog-icons" << empty
                                             << QMessageBox::Critical << QRgb{0};
  // Named but not installed. (An empty name, the platform's own theme, leaves Qt 6.8 finding
  // no themed icon at all afterwards, in whatever theme is named next.)
  QTest::newRow("no theme, answer") << "not-installed" << counted << QMessageBox::Information
                                    << QRgb{0};
  QTest::newRow("no theme, error") << "not-installed" << empty << QMessageBox::Critical
                                   << QRgb{0};
  // clang-format on
}

void MessageIconsTest::boxesShowTheThemesIcons() {
  QFETCH(QString, theme);
  QFETCH(QString, year);
  QFETCH(QMessageBox::Icon, icon);
  QFETCH(QRgb, themeColour);
  QIcon::setThemeName(theme);

  const std::optional<ShownIcon> shown = iconOfTheAnswerTo(year);
  QVERIFY2(shown, "no message box opened");
  const QPixmap& pixmap = shown->pixmap;
  QVERIFY2(!pixmap.isNull(), "the box shows no icon");
  // As large as the style makes a box's icon, in as many pixels as the box's screen has.
  QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(shown->iconSize, shown->iconSize));
  QCOMPARE(pixmap.devicePixelRatio(), shown->boxPixelRatio);
  QCOMPARE(pixmap.size(), QSize(shown->iconSize, shown->iconSize) * shown->boxPixelRatio);

  const QImage shownImage = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  const QRgb centre = shownImage.pixel(shownImage.width() / 2, shownImage.height() / 2);
  if (themeColour) {
    QVERIFY2(centre == themeColour,
             qPrintable(QStringLiteral("expected the theme's icon, %1 at its centre; got %2")
                            .arg(QColor(themeColour).name(), QColor(centre).name())));
    return;
  }
  const QStyle::StandardPixmap own = icon == QMessageBox::Information
                                         ? QStyle::SP_MessageBoxInformation
                                         : QStyle::SP_MessageBoxCritical;
  const double difference =
      MeanDifference(shownImage, LargestImage(QApplication::style()->standardIcon(own)));
  QVERIFY2(difference < 4,
           qPrintable(QStringLiteral("expected the toolkit's own icon; the box shows one that "
                                     "differs from it by %1 in each channel on average")
                          .arg(difference)));
}

QTEST_MAIN(MessageIconsTest)
#include "message_icons_test.moc"
