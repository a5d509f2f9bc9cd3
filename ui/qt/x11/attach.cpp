#include "ui/qt/x11/attach.h"

#include <langinfo.h>

#include <QtGui/qguiapplication_platform.h>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <clocale>
#include <string_view>

#include <xcb/xcb.h>

#include "ui/qt/x11/drag_guard.h"
#include "ui/qt/x11/other_clients.h"

namespace harusem::x11 {
namespace {

// Xlib writes WM_NAME, the title that older window lists, pagers and tools read, in the C
// library's character set, which the toolkit leaves as the user's locale has it: in one that
// is not UTF-8 (C, POSIX, ko_KR.EUC-KR) "하루셈" ends up as UTF-8 bytes labelled Latin-1. The
// toolkit takes every 8-bit text as UTF-8 whatever the locale, so the character set is made
// UTF-8 to match, as later versions of the toolkit do themselves; the program itself reads no
// locale. Then Xlib writes each title right, and nothing watches the windows for it.
void UseUtf8CharacterSet() {
  if (std::string_view(nl_langinfo(CODESET)) == "UTF-8") return;
  std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Another X client can destroy the program's windows, which the toolkit does not notice: the
// program would linger with no window, or stay blocked behind a message box that is gone.
class DestroyedWindowWatcher : public QObject, public QAbstractNativeEventFilter {
 public:
  DestroyedWindowWatcher(QApplication& app, QWidget& mainWindow)
      : QObject(&app), mainWindow_(&mainWindow) {}

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
    // Each window hears of its own end; a window that the toolkit destroys itself no longer
    // belongs to any widget by the time the news comes.
    if (destroyed->window != destroyed->event) return false;
    QWidget* widget = QWidget::find(destroyed->window);
    if (!widget || !widget->isWindow()) return false;
    // Outside the toolkit's handling of the event, which closing and deleting could upset.
    QMetaObject::invokeMethod(
        this, [this, window = QPointer<QWidget>(widget)] { lost(window); }, Qt::QueuedConnection);
    return false;
  }

 private:
  void lost(QWidget* window) {
    if (!window) return;
    if (window == mainWindow_) {
      // Leaves every event loop, a modal box's as well, as closing the window would.
      QCoreApplication::exit(0);
      return;
    }
    window->close();
    window->deleteLater();
  }

  QPointer<QWidget> mainWindow_;
};

}  // namespace

void Attach(QApplication& app, QWidget& mainWindow) {
  const auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) return;
  UseUtf8CharacterSet();
  app.installNativeEventFilter(new DestroyedWindowWatcher(app, mainWindow));
  IgnoreDragsNamingOwnWindows(app);
  // Other platforms (offscreen) answer for X11 as well, with no connection to a server.
  if (xcb_connection_t* connection = x11->connection()) {
    KeepFixedSizes(app, connection);
    IgnoreUnknownClientMessages(app, connection);
  }
}

}  // namespace harusem::x11
