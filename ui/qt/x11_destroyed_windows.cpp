#include "ui/qt/x11_destroyed_windows.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#if __has_include(<xcb/xcb.h>)
#define HARUSEM_X11_DESTROYED_WINDOWS 1
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#endif

namespace harusem {
namespace {

#ifdef HARUSEM_X11_DESTROYED_WINDOWS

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

#endif

}  // namespace

void EndWhenDestroyedFromOutside(QApplication& app, QWidget& mainWindow) {
#ifdef HARUSEM_X11_DESTROYED_WINDOWS
  if (!app.nativeInterface<QNativeInterface::QX11Application>()) return;
  app.installNativeEventFilter(new DestroyedWindowWatcher(app, mainWindow));
#else
  Q_UNUSED(app);
  Q_UNUSED(mainWindow);
#endif
}

}  // namespace harusem
