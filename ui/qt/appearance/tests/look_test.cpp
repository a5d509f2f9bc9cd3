// What the program shows for each thing the desktop asks, over each kind of colours that the
// toolkit may already have, and whether what it shows can be read.

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QTest>

#include "ui/qt/appearance/look.h"

using harusem::appearance::ColorScheme;
using harusem::appearance::ContrastRatio;
using harusem::appearance::DarkPalette;
using harusem::appearance::DesktopAppearance;
using harusem::appearance::HighContrastPalette;
using harusem::appearance::IsDark;
using harusem::appearance::Look;
using harusem::appearance::LookFor;
using harusem::appearance::WithHighlight;

Q_DECLARE_METATYPE(DesktopAppearance)

namespace {

// The toolkit's colours before the program shows any look.
enum class Toolkits { StylesOwn, DesktopsLight, DesktopsDark };

QPalette PaletteOf(Toolkits toolkits) {
  switch (toolkits) {
    case Toolkits::StylesOwn:
      return QApplication::style()->standardPalette();
    case Toolkits::DesktopsLight:
      // As a GTK theme gives it: Adwaita's window.
      return QPalette(QColor(0x00, 0x00, 0x00), QColor(0xfa, 0xf9, 0xf8));
    case Toolkits::DesktopsDark:
      // As KDE's Breeze Dark gives it.
      return QPalette(QColor(0xfc, 0xfc, 0xfc), QColor(0x20, 0x23, 0x26));
  }
  return {};
}

// A look in words: "the toolkit's own", or the window's and the highlight's colours that it
// sets, and whether it frames strongly.
QString Describe(const Look& look) {
  const auto set = [&](QPalette::ColorRole role) {
    return (look.palette.resolveMask() & (QPalette::ResolveMask(1) << role)) != 0;
  };
  QStringList parts;
  if (set(QPalette::Window))
    parts << QStringLiteral("window ") + look.palette.window().color().name();
  if (set(QPalette::Highlight)) {
    parts << QStringLiteral("highlight ") + look.palette.highlight().color().name();
  }
  if (look.strongFrames) parts << QStringLiteral("strong frames");
  return parts.isEmpty() ? QStringLiteral("the toolkit's own") : parts.join(u", ");
}

const QColor kOrange(0xe6, 0x61, 0x00);

}  // namespace

class LookTest : public QObject {
  Q_OBJECT

 private slots:
  void whatIsShown_data();
  void whatIsShown();
  void textReads_data();
  void textReads();
  void textOnTheAccentReads_data();
  void textOnTheAccentReads();
  void contrastIsMeasured();
  void theToolkitsOwnIsUnlikeTheLookShown();
};

void LookTest::whatIsShown_data() {
  QTest::addColumn<DesktopAppearance>("wanted");
  QTest::addColumn<int>("toolkits");
  QTest::addColumn<QString>("shown");
  const auto row = [](const char* name, DesktopAppearance wanted, Toolkits toolkits,
                      const char* shown) {
    QTest::newRow(name) << wanted << int(toolkits) << QString::fromUtf8(shown);
  };
  const DesktopAppearance nothing;
  const DesktopAppearance light{.colorScheme = ColorScheme::Light};
  const DesktopAppearance dark{.colorScheme = ColorScheme::Dark};
  const DesktopAppearance darkInOrange{.colorScheme = ColorScheme::Dark, .accent = kOrange};
  const DesktopAppearance orange{.accent = kOrange};
  const DesktopAppearance higher{.contrastHigher = true};
  const DesktopAppearance gnomeHigh{.colorScheme = ColorScheme::Light, .gnomeHighContrast = true};
  const DesktopAppearance darkHigh{
      .colorScheme = ColorScheme::Dark, .contrastHigher = true, .accent = kOrange};
  row("nothing asked", nothing, Toolkits::StylesOwn, "the toolkit's own");
  row("light", light, Toolkits::StylesOwn, "the toolkit's own");
  row("dark", dark, Toolkits::StylesOwn, "window #242424, highlight #3584e4");
  row("dark in the accent", darkInOrange, Toolkits::StylesOwn, "window #242424, highlight #e66100");
  row("dark over a light GTK theme", dark, Toolkits::DesktopsLight,
      "window #242424, highlight #3584e4");
  row("dark over KDE's dark colours", darkInOrange, Toolkits::DesktopsDark, "the toolkit's own");
  row("light over KDE's dark colours", light, Toolkits::DesktopsDark, "the toolkit's own");
  row("the accent", orange, Toolkits::StylesOwn, "highlight #e66100");
  row("the accent over a GTK theme", orange, Toolkits::DesktopsLight, "the toolkit's own");
  row("higher contrast", higher, Toolkits::StylesOwn,
      "window #ffffff, highlight #1c4ea6, "
      "strong frames");
  row("GNOME's high contrast", gnomeHigh, Toolkits::DesktopsLight,
      "window #ffffff, highlight #1c4ea6, strong frames");
  row("high contrast, dark, in the accent", darkHigh, Toolkits::DesktopsDark,
      "window #000000, highlight #1aebff, strong frames");
}

void LookTest::whatIsShown() {
  QFETCH(DesktopAppearance, wanted);
  QFETCH(int, toolkits);
  QFETCH(QString, shown);
  const Toolkits kind = Toolkits(toolkits);
  QCOMPARE(Describe(LookFor(wanted, PaletteOf(kind), kind == Toolkits::StylesOwn)), shown);
}

// Text on its ground, in every palette the program shows, at least as the accessibility
// guidelines ask: 4.5:1, and 7:1 for high contrast.
void LookTest::textReads_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::addColumn<double>("least");
  QTest::newRow("dark") << DarkPalette(kOrange) << 4.5;
  QTest::newRow("high contrast") << HighContrastPalette(false) << 7.0;
  QTest::newRow("high contrast, dark") << HighContrastPalette(true) << 7.0;
}

void LookTest::textReads() {
  QFETCH(QPalette, palette);
  QFETCH(double, least);
  const QList<std::pair<QPalette::ColorRole, QPalette::ColorRole>> pairs = {
      {QPalette::WindowText, QPalette::Window},
      {QPalette::Text, QPalette::Base},
      {QPalette::ButtonText, QPalette::Button},
      {QPalette::HighlightedText, QPalette::Highlight},
      {QPalette::ToolTipText, QPalette::ToolTipBase}};
  for (const auto& [text, ground] : pairs) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      const double ratio = ContrastRatio(palette.color(group, text), palette.color(group, ground));
      QVERIFY2(ratio >= least, qPrintable(QStringLiteral("%1 on %2: %3:1, expected %4:1 at least")
                                              .arg(palette.color(group, text).name(),
                                                   palette.color(group, ground).name())
                                              .arg(ratio, 0, 'f', 2)
                                              .arg(least)));
    }
  }
  QVERIFY2(IsDark(palette) == (palette.window().color().lightness() < 128),
           "IsDark tells a dark palette from a light one");
}

// GNOME's accent colours, and the extremes: whichever of black and white reads better on each.
void LookTest::textOnTheAccentReads_data() {
  QTest::addColumn<QColor>("accent");
  for (const char* name :
       {"#3584e4", "#2190a4", "#3a944a", "#c88800", "#ed5b00", "#e62d42", "#d56199", "#9141ac",
        "#6f8396", "#777777", "#000000", "#ffffff", "#ffff00", "#0000ff"}) {
    QTest::newRow(name) << QColor(QLatin1StringView(name));
  }
}

void LookTest::textOnTheAccentReads() {
  QFETCH(QColor, accent);
  const QPalette palette = WithHighlight(QPalette(), accent);
  const QColor text = palette.highlightedText().color();
  const QColor other = text == QColor(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
  QCOMPARE(palette.highlight().color(), accent);
  QVERIFY2(ContrastRatio(text, accent) >= ContrastRatio(other, accent),
           qPrintable(text.name() + QStringLiteral(" was chosen over the better ") + other.name()));
  QVERIFY2(ContrastRatio(text, accent) >= 4.5,
           qPrintable(QStringLiteral("%1 on %2: %3:1")
                          .arg(text.name(), accent.name())
                          .arg(ContrastRatio(text, accent), 0, 'f', 2)));
}

void LookTest::contrastIsMeasured() {
  QCOMPARE(ContrastRatio(Qt::black, Qt::white), 21.0);
  QCOMPARE(ContrastRatio(Qt::white, Qt::black), 21.0);
  QCOMPARE(ContrastRatio(kOrange, kOrange), 1.0);
  // The guidelines' own example: #767676 on white is the lightest grey that reaches 4.5:1.
  QVERIFY(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white) >= 4.5);
  QVERIFY(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white) < 4.5);
}

// Made while the dark look is shown, the toolkit's own look holds its colours, and must still
// be told from it, or the program would stay dark when the desktop asks for light again.
void LookTest::theToolkitsOwnIsUnlikeTheLookShown() {
  const DesktopAppearance dark{.colorScheme = ColorScheme::Dark};
  const QPalette toolkits = QApplication::palette();
  const Look darkLook = LookFor(dark, toolkits, true);
  QApplication::setPalette(darkLook.palette);
  const Look toolkitsOwn = LookFor(DesktopAppearance{}, toolkits, true);
  QApplication::setPalette(QPalette());
  QVERIFY2(!(toolkitsOwn == darkLook), "the toolkit's own look compares equal to the dark one");
  QVERIFY2(toolkitsOwn.palette.resolveMask() == 0, "the toolkit's own look sets a role");
}

QTEST_MAIN(LookTest)
#include "look_test.moc"
