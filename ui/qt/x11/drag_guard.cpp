/*
 * Drops X drag messages whose source lies in this connection's own id range, before the toolkit
 * acts on them. The installed filter stores that range and the message atoms once, so testing an
 * event needs no request to the server.
 */
#include "ui/qt/x11/drag_guard.h"

#include <QtGui/qguiapplication_platform.h>
#include <QAbstractNativeEventFilter>
#include <QApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "ui/qt/x11/xcb_helpers.h"

namespace harusem::x11 {
namespace {

// The messages a drag's source sends the window under the pointer, each naming the source in
// its first value.
constexpr std::array<std::string_view, 4> kSourceMessages = {"XdndEnter", "XdndPosition",
                                                             "XdndLeave", "XdndDrop"};

class OwnSourceFilter : public QObject, public QAbstractNativeEventFilter {
 public:
  OwnSourceFilter(QApplication& app, xcb_connection_t* connection) : QObject(&app) {
    // Every window the toolkit makes takes its number from this connection's range.
    const xcb_setup_t* setup = xcb_get_setup(connection);
    idBase_ = setup->resource_id_base;
    idMask_ = setup->resource_id_mask;
    std::ranges::transform(kSourceMessages, messages_.begin(), [connection](std::string_view name) {
      return InternAtom(connection, name);
    });
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by a client, as these messages are; unmasked, the comparison
    // would miss them.
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    const auto* sent = reinterpret_cast<const xcb_client_message_event_t*>(event);
    return std::ranges::find(messages_, sent->type) != messages_.end() &&
           isOwn(sent->data.data32[0]);
  }

 private:
  // With base 0x04A00000 and mask 0x001FFFFF, 0x04A00007 reduces to the base and is own;
  // 0x04C00007 reduces to 0x04C00000 and is not.
  bool isOwn(xcb_window_t window) const { return (window & ~idMask_) == idBase_; }

  std::uint32_t idBase_ = 0;
  std::uint32_t idMask_ = 0;
  std::array<xcb_atom_t, kSourceMessages.size()> messages_{};
};

}  // namespace

void IgnoreDragsNamingOwnWindows(QApplication& app) {
  const auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
  // The filter's constructor reads the connection's setup, so a null connection must stop here.
  if (!x11 || !x11->connection()) return;
  // The application, as QObject parent, deletes the filter.
  app.installNativeEventFilter(new OwnSourceFilter(app, x11->connection()));
}

}  // namespace harusem::x11
