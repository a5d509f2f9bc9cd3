/*
 * Works out which display the user asked for, and words the failure to reach one. ReadDisplayAsked
 * gathers arguments and environment into a DisplayAsked, which the other two public functions only
 * read. PreferX11InWaylandSessions writes QT_QPA_PLATFORM, a variable ReadDisplayAsked reads, so a
 * reading made after it could show the program's own preference as the user's.
 */
#include "ui/qt/platform_choice.h"

#include <QStringList>
#include <QtGlobal>

#include <string_view>

namespace harusem {
namespace {

// The value that follows the toolkit's option `option` ("-display", also given with two
// dashes) among the arguments, which the toolkit prefers; else the environment's `variable`.
QString OptionValue(int argc, char** argv, std::string_view option, const char* variable) {
  // Stops one short of the end: an option given last has no value after it, so the environment
  // decides.
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string_view argument = argv[i];
    // "--display" less its first dash is "-display", which equals `option`.
    if (argument == option || (argument.starts_with('-') && argument.substr(1) == option))
      return QString::fromLocal8Bit(argv[i + 1]);
  }
  return qEnvironmentVariable(variable);
}

QString DescribeDisplayAsked(const DisplayAsked& asked) {
  QStringList tried;
  if (!asked.platform.isEmpty()) tried << QStringLiteral("플랫폼 %1").arg(asked.platform);
  if (!asked.xDisplay.isEmpty()) tried << QStringLiteral("X 화면 %1").arg(asked.xDisplay);
  if (!asked.waylandDisplay.isEmpty())
    tried << QStringLiteral("Wayland 화면 %1").arg(asked.waylandDisplay);
  // Also reached when only XDG_SESSION_TYPE marked the session as Wayland, since that names no
  // display.
  if (tried.isEmpty()) return QStringLiteral("DISPLAY와 WAYLAND_DISPLAY가 모두 비어 있습니다");
  return tried.join(QStringLiteral(", "));
}

}  // namespace

DisplayAsked ReadDisplayAsked(int argc, char** argv) {
  DisplayAsked asked;
  asked.platform = OptionValue(argc, argv, "-platform", "QT_QPA_PLATFORM");
  asked.xDisplay = OptionValue(argc, argv, "-display", "DISPLAY");
  asked.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
  asked.waylandSession =
      !asked.waylandDisplay.isEmpty() || qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland";
  return asked;
}

QString NoDisplayLine(const DisplayAsked& asked) {
  return QStringLiteral("하루셈: 창을 띄울 화면에 연결할 수 없습니다 (%1).")
      .arg(DescribeDisplayAsked(asked));
}

void PreferX11InWaylandSessions(const DisplayAsked& asked) {
  if (asked.platform.isEmpty() && !asked.xDisplay.isEmpty() && asked.waylandSession)
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

}  // namespace harusem
