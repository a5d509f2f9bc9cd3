#include "ui/qt/application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "ui/qt/wayland/attach.h"

#ifdef HARUSEM_X11
#include "ui/qt/x11/attach.h"
#endif

namespace harusem {
namespace {

// Adds what the program needs of the window system that shows `mainWindow` and that the
// toolkit leaves out: under Wayland and XWayland's window managers (wayland/attach.h), a
// fixed size that a maximise does not undo and a modal box that keeps the keyboard; on X11
// (x11/attach.h), titles that read right in every locale, an end when the window is destroyed
// from outside, and windows that other clients can neither resize nor use to fill the log.
// Call after making the main window and before showing it.
void AttachToWindowSystem([[maybe_unused]] QApplication& app, QWidget& mainWindow) {
  wayland::Attach(mainWindow);
#ifdef HARUSEM_X11
  x11::Attach(app, mainWindow);
#endif
}

}  // namespace

Application::Application(int& argc, char** argv, TodayClock today)
    : toolkit_(streams_, argc, argv), window_(std::move(today)) {
  AttachToWindowSystem(toolkit_.app(), window_);
  window_.show();
  if (!IsShown(window_)) toolkit_.endWithNoDisplay();
  toolkit_.releaseMessages();
}

int Application::exec() {
  const int status = QApplication::exec();
  // Qt 6.4's Wayland client can hang for good while it takes its connection down, its event
  // thread left waiting to read. Nothing is left to save: end without the toolkit's teardown.
  if (QGuiApplication::platformName().startsWith(u"wayland")) {
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}

bool IsShown(const QWidget& window) {
  return window.windowHandle() != nullptr && window.windowHandle()->handle() != nullptr;
}

}  // namespace harusem
