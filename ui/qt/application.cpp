#include "ui/qt/application.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "ui/qt/appearance/follow_desktop.h"
#include "ui/qt/wayland/platform.h"
#include "ui/qt/window_system/attach.h"

namespace harusem {

Application::Application(int& argc, char** argv, TodayClock today)
    : toolkit_(streams_, argc, argv), window_(std::move(today)) {
  window_system::Attach(toolkit_.app(), window_);
  appearance::FollowDesktopAppearance(toolkit_.app());
  window_.show();
  if (!IsShown(window_)) toolkit_.endWithNoDisplay();
  toolkit_.releaseMessages();
}

int Application::exec() {
  const int status = QApplication::exec();
  // Qt 6.4's Wayland client can hang for good while it takes its connection down, its event
  // thread left waiting to read. Nothing is left to save: end without the toolkit's teardown.
  if (wayland::IsCurrentPlatform()) {
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}

bool IsShown(const QWidget& window) {
  return window.windowHandle() != nullptr && window.windowHandle()->handle() != nullptr;
}

}  // namespace harusem
