/*
 * Hands the application and main window to each window-system layer in turn; X11's is compiled in
 * only with HARUSEM_X11.
 */
#include "ui/qt/window_system/attach.h"

#include <QApplication>
#include <QWidget>

#include "ui/qt/wayland/attach.h"
#include "ui/qt/window_system/keep_fixed_size.h"

#ifdef HARUSEM_X11
#include "ui/qt/x11/attach.h"
#endif

namespace harusem::window_system {

void Attach(QApplication& app, QWidget& mainWindow) {
  // The keeper made here is the window's child, so it is deleted with it.
  KeepFixedSize(mainWindow);
  wayland::Attach(app);
#ifdef HARUSEM_X11
  x11::Attach(app, mainWindow);
#endif
}

}  // namespace harusem::window_system
