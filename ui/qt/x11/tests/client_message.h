#pragma once

// A client message sent as the test clients send them, in the window manager's and the drag
// source's place or in a hostile one's.
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace harusem::x11::tests {

// Sends window `to` a client message of `type` in 32-bit items, the first of them `data` and
// the rest zero. With no event mask it goes to the client that made the window, as window
// managers' and drag sources' messages do. It waits in the connection's buffer, with any that
// follow, until the caller flushes it or waits for a reply: a flood goes out as fast as the
// connection takes it.
inline void SendClientMessage(xcb_connection_t* c, xcb_window_t to, xcb_atom_t type,
                              std::initializer_list<std::uint32_t> data) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = to;
  message.type = type;
  std::copy(data.begin(), data.end(), message.data.data32);
  xcb_send_event(c, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
}

}  // namespace harusem::x11::tests
