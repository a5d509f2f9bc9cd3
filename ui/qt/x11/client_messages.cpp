#include "ui/qt/x11/other_clients.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "ui/qt/x11/xcb_helpers.h"

namespace harusem::x11 {
namespace {

// The protocols of WM_PROTOCOLS that the toolkit takes part in, from Qt 6.4 to 6.8 alike.
constexpr std::string_view kProtocolsSpoken[] = {"WM_DELETE_WINDOW", "WM_TAKE_FOCUS",
                                                 "_NET_WM_PING", "_NET_WM_SYNC_REQUEST",
                                                 "_NET_WM_CONTEXT_HELP"};
// The other types of client message that the toolkit handles, or drops without a word.
constexpr std::string_view kTypesKnown[] = {
    // Drag and drop.
    "XdndEnter", "XdndPosition", "XdndLeave", "XdndDrop", "XdndStatus", "XdndFinished",
    // Embedding, activation, and a window manager's news of states.
    "_XEMBED", "_NET_ACTIVE_WINDOW", "MANAGER", "_NET_WM_STATE", "WM_CHANGE_STATE",
    // Compiz's and GTK's.
    "_COMPIZ_DECOR_PENDING", "_COMPIZ_DECOR_REQUEST", "_COMPIZ_DECOR_DELETE_PIXMAP",
    "_COMPIZ_TOOLKIT_ACTION", "_GTK_LOAD_ICONTHEMES"};
// Enough of an atom's name to tell it by.
constexpr qsizetype kNameShown = 64;

bool Contains(const std::vector<xcb_atom_t>& atoms, xcb_atom_t atom) {
  return std::ranges::find(atoms, atom) != atoms.end();
}

// A window the toolkit shows, and would speak of: it says nothing of messages to others.
bool IsToolkitWindow(xcb_window_t window) {
  const QWindowList windows = QGuiApplication::allWindows();
  return std::ranges::any_of(windows, [window](const QWindow* candidate) {
    // Without its window-system window, asking for its id would make one.
    return candidate->handle() != nullptr && candidate->winId() == window;
  });
}

class UnknownMessageFilter : public QObject, public QAbstractNativeEventFilter {
 public:
  UnknownMessageFilter(QApplication& app, xcb_connection_t* connection)
      : QObject(&app),
        connection_(connection),
        wmProtocols_(InternAtom(connection, "WM_PROTOCOLS")),
        protocolsSpoken_(InternAtoms(connection, kProtocolsSpoken)),
        typesKnown_(InternAtoms(connection, kTypesKnown)) {}

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
    // The toolkit drops messages of other formats by itself.
    if (client->format != 32 || !IsToolkitWindow(client->window)) return false;
    const bool known = client->type == wmProtocols_
                           ? Contains(protocolsSpoken_, client->data.data32[0])
                           : Contains(typesKnown_, client->type);
    if (known) return false;
    if (!told_) tell(*client);
    return true;
  }

 private:
  // The atom's name, cut and with no control characters, that a client chose; else its number.
  QByteArray nameOf(xcb_atom_t atom) const {
    // Asked with an error of its own, which the toolkit would otherwise report.
    xcb_generic_error_t* error = nullptr;
    const auto reply =
        Owned(xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, atom), &error));
    std::free(error);
    if (!reply) return QByteArray::number(atom);
    QByteArray name(xcb_get_atom_name_name(reply.get()),
                    std::min<qsizetype>(xcb_get_atom_name_name_length(reply.get()), kNameShown));
    for (char& c : name) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return name;
  }

  void tell(const xcb_client_message_event_t& message) {
    told_ = true;
    const QByteArray what = message.type == wmProtocols_
                                ? "WM_PROTOCOLS " + nameOf(message.data.data32[0])
                                : nameOf(message.type);
    std::fprintf(stderr,
                 "하루셈: 다른 X 프로그램이 보낸, 창이 모르는 메시지(%s)를 무시합니다. 이 뒤로는 "
                 "알리지 않습니다. Ignoring messages that the window does not understand from "
                 "another X client (%s); no more are reported.\n",
                 what.constData(), what.constData());
  }

  xcb_connection_t* connection_;
  xcb_atom_t wmProtocols_;
  std::vector<xcb_atom_t> protocolsSpoken_;
  std::vector<xcb_atom_t> typesKnown_;
  bool told_ = false;
};

}  // namespace

void IgnoreUnknownClientMessages(QApplication& app, xcb_connection_t* connection) {
  app.installNativeEventFilter(new UnknownMessageFilter(app, connection));
}

}  // namespace harusem::x11
