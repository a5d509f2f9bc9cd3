#include "ui/qt/x11/other_clients.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QSize>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>

#include "ui/qt/x11/xcb_helpers.h"

namespace harusem::x11 {
namespace {

// Whether a configure of `window` by another client takes effect at once: no window manager
// redirects it, because none watches the window's parent for that (with none running, or with
// the window put back on the root by one that ended), or the window bypasses window managers
// (a menu). Else the configure went to the window manager, which decides.
bool OthersConfigureDirectly(xcb_connection_t* connection, xcb_window_t window) {
  const auto attributesAsked = xcb_get_window_attributes(connection, window);
  const auto tree =
      Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
  const auto attributes =
      Owned(xcb_get_window_attributes_reply(connection, attributesAsked, nullptr));
  // Gone: nothing to keep.
  if (!tree || !attributes) return false;
  if (attributes->override_redirect) return true;
  const auto parent = Owned(xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, tree->parent), nullptr));
  return parent && !(parent->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
}

// Sees each ConfigureNotify before the toolkit does, which takes the size in it as the
// window's own and allocates the buffer it paints into at the next paint.
class FixedSizeKeeper : public QObject, public QAbstractNativeEventFilter {
 public:
  FixedSizeKeeper(QApplication& app, xcb_connection_t* connection)
      : QObject(&app), connection_(connection) {}

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_CONFIGURE_NOTIFY) return false;
    const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
    // The toolkit gives the event to the window it is addressed to.
    const xcb_window_t window = configure->event;
    const QWidget* widget = QWidget::find(window);
    if (!widget || !widget->isWindow() || widget->minimumSize() != widget->maximumSize())
      return false;
    // The window system's pixels, as the toolkit scales them.
    const QSize fixed = widget->minimumSize() * widget->devicePixelRatio();
    if (QSize(configure->width, configure->height) == fixed) return false;
    // Sent by a client, not by the server: the window's size has not changed.
    if (event->response_type & 0x80) return true;
    if (!OthersConfigureDirectly(connection_, window)) return false;
    const std::uint32_t size[] = {static_cast<std::uint32_t>(fixed.width()),
                                  static_cast<std::uint32_t>(fixed.height())};
    xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         size);
    xcb_flush(connection_);
    // The toolkit hears of the window again when it is back at its size.
    return true;
  }

 private:
  xcb_connection_t* connection_;
};

}  // namespace

void KeepFixedSizes(QApplication& app, xcb_connection_t* connection) {
  app.installNativeEventFilter(new FixedSizeKeeper(app, connection));
}

}  // namespace harusem::x11
