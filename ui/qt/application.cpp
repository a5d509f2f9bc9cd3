#include "ui/qt/application.h"
#include "ui/qt/window_icon.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <string_view>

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
