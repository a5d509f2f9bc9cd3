#include "ui/qt/application.h"
#include "ui/qt/window_icon.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTextLayout>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "ui/form1_layout.h"

namespace harusem {

bool CanReachDisplay(int argc, char** argv) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    if (!qEnvironmentVariableIsEmpty(variable)) return true;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-platform" || argument == "--platform") return true;
  }
  return false;
#else
  Q_UNUSED(argc);
  Q_UNUSED(argv);
  return true;
#endif
}

int ReportNoDisplay() {
  std::fputs(
      "하루셈: 창을 띄울 화면이 없습니다 (DISPLAY와 WAYLAND_DISPLAY가 모두 비어 있습니다).\n",
      stderr);
  return 1;
}

bool CanDrawHangul(const QFont& font) {
  std::string hangul(kForm1.caption);
  for (const ControlLayout& control : kForm1.controls) hangul += control.caption;
  // Laid out as the window lays out its texts, so the check costs no more than finding the
  // fonts that drawing them needs anyway. A letter no font has gets glyph 0.
  QTextLayout layout(QString::fromStdString(hangul), font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  return !runs.isEmpty() && std::ranges::none_of(runs, [](const QGlyphRun& run) {
    return run.glyphIndexes().contains(0);
  });
}

void ReportNoHangulFont() {
  // In English as well: without a Hangul font the terminal, too, may show Korean as boxes.
  std::fputs(
      "하루셈: 한글 글꼴이 없어 한글이 빈 네모로 보입니다. No installed font has Hangul "
      "glyphs; install one, for example: sudo apt install fonts-noto-cjk\n",
      stderr);
}

void DescribeApplication() {
  // The display name follows the application name. Setting it as well would make Qt append
  // it to every window title, and the message boxes must read "정보" and "Error" alone.
  QCoreApplication::setApplicationName(QStringLiteral("하루셈"));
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
