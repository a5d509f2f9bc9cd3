#include "ui/qt/toolkit.h"

#include <QCoreApplication>
#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTextLayout>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <string>

#include "ui/form1_layout.h"
#include "ui/qt/platform_choice.h"
#include "ui/qt/utf8_text.h"
#include "ui/qt/window_icon.h"

namespace harusem {
namespace {

// The toolkit whose messages are held: a message handler is a plain function.
Toolkit* starting = nullptr;

void HoldOrGiveUp(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    WriteLine(qFormatLogMessage(type, context, message));
    return;
  }
  // The toolkit found no platform to run on. Its own message lists plugins and advises a
  // reinstall, which helps no user whose display is simply not there, and it would abort and
  // dump core: say what was tried, and end as a program that cannot start does.
  starting->endWithNoDisplay();
}

// False when the toolkit started on a platform that offers no screen to show a window on.
bool HasScreen() { return QGuiApplication::primaryScreen() != nullptr; }

// True when `font`, or a font that the toolkit falls back on for it, has a glyph for each
// Hangul letter of the window. Without one, the labels, the button and the message boxes show
// empty boxes instead of letters.
bool CanDrawHangul(const QFont& font) {
  std::string hangul(kForm1.caption);
  for (const ControlLayout& control : kForm1.controls) hangul += control.caption;
  // Laid out as the window lays out its texts, so the check costs no more than finding the
  // fonts that drawing them needs anyway. A letter no font has gets glyph 0.
  QTextLayout layout(FromUtf8(hangul), font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  return !runs.isEmpty() && std::ranges::none_of(runs, [](const QGlyphRun& run) {
    return run.glyphIndexes().contains(0);
  });
}

// Says on standard error, in one line, that no installed font has Hangul glyphs and which
// package brings one.
void ReportNoHangulFont() {
  // In English as well: without a Hangul font the terminal, too, may show Korean as boxes.
  std::fputs(
      "하루셈: 한글 글꼴이 없어 한글이 빈 네모로 보입니다. No installed font has Hangul "
      "glyphs; install one, for example: sudo apt install fonts-noto-cjk\n",
      stderr);
}

}  // namespace

Toolkit::Toolkit(StartupStreams& streams, int& argc, char** argv) : streams_(streams) {
  const DisplayAsked asked = ReadDisplayAsked(argc, argv);
  noDisplayLine_ = NoDisplayLine(asked);
  starting = this;
  qInstallMessageHandler(HoldOrGiveUp);
  PreferX11InWaylandSessions(asked);
  app_.emplace(argc, argv);
  if (!HasScreen()) endWithNoDisplay();
  if (!CanDrawHangul(QApplication::font())) ReportNoHangulFont();
  DescribeApplication();
  UseKoreanToolkitTexts(*app_, ToolkitTranslationsDirectory());
}

Toolkit::~Toolkit() { releaseMessages(); }

void Toolkit::endWithNoDisplay() { streams_.endWithLine(noDisplayLine_); }

void Toolkit::releaseMessages() {
  if (starting != this) return;
  qInstallMessageHandler(nullptr);
  starting = nullptr;
  streams_.release();
}

void DescribeApplication() {
  // The program is named as its window is captioned. The display name follows the application
  // name; setting it as well would make Qt append it to every window title, and the message
  // boxes must read "정보" and "Error" alone.
  QCoreApplication::setApplicationName(FromUtf8(kForm1.caption));
  QCoreApplication::setApplicationVersion(QStringLiteral(HARUSEM_VERSION));
  // Lets a Wayland compositor match the window to its launcher.
  QGuiApplication::setDesktopFileName(QStringLiteral(HARUSEM_APP_ID));
  QGuiApplication::setWindowIcon(WindowIcon());
}

bool UseKoreanToolkitTexts(QCoreApplication& app, const QString& directory) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_ko"), directory)) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

QString ToolkitTranslationsDirectory() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

}  // namespace harusem
