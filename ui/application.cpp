#include "ui/application.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <string_view>

namespace harusem {

bool CanReachDisplay(int argc, char** argv) {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    if (!qEnvironmentVariableIsEmpty(variable)) return true;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-platform" || argument == "--platform") return true;
  }
  return false;
}

int ReportNoDisplay() {
  std::fputs("하루셈: 창을 띄울 화면이 없습니다 (DISPLAY와 WAYLAND_DISPLAY가 모두 비어 있습니다).\n",
             stderr);
  return 1;
}

void DescribeApplication() {
  // The display name follows the application name. Setting it as well would make Qt append
  // it to every window title, and the message boxes must read "정보" and "Error" alone.
  QCoreApplication::setApplicationName(QStringLiteral("하루셈"));
  QCoreApplication::setApplicationVersion(QStringLiteral(HARUSEM_VERSION));
}

}  // namespace harusem
