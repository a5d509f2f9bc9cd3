// Another X client that does to a window what no window manager or well-behaved program
// does, as a broken or hostile one may; or that asks the window whether it still answers.
//
// Usage: hostile_client COMMAND WINDOW [ARGUMENTS]
//   resize WINDOW WIDTH HEIGHT   configures the window to that size, as only a window manager
//                                should, and prints "resized" once the server has done it
//   claim-size WINDOW WIDTH HEIGHT   tells the window, with a ConfigureNotify of its own
//                                making, that it has that size, which it keeps in fact
//   garbage WINDOW COUNT         sends COUNT client messages that the window does not
//                                understand, in turn: WM_PROTOCOLS naming a protocol the
//                                window does not take part in, WM_PROTOCOLS naming no atom at
//                                all, and a message of a type of its own; prints "sent" once
//                                the server has taken them all
//   ping WINDOW                  sends _NET_WM_PING, as window managers do to tell a hung
//                                program, and prints "answered after N ms" once the window
//                                answers; ends with status 1 after ten seconds without one
//   close WINDOW                 asks the window to close with WM_DELETE_WINDOW, as a window
//                                manager's close box does
//   pixels WINDOW                prints a checksum of the window's pixels as shown, which
//                                changes when it paints anew
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ui/qt/x11/tests/client_message.h"
#include "ui/qt/x11/xcb_helpers.h"

namespace {

using harusem::x11::InternAtom;
using harusem::x11::Owned;
using harusem::x11::tests::SendClientMessage;
using Clock = std::chrono::steady_clock;

// No atom the server has made: atoms are numbered from 1 upwards, far below this.
constexpr std::uint32_t kNoAtom = 0xFFFFFF00u;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "hostile_client: %s\n", what);
  std::exit(2);
}

xcb_connection_t* c = nullptr;

xcb_atom_t Atom(std::string_view name) {
  const xcb_atom_t atom = InternAtom(c, name);
  if (atom == XCB_ATOM_NONE) Fail("no atom");
  return atom;
}

// Waits until the server has handled every request sent so far.
void Sync() {
  const auto reply = Owned(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  if (!reply) Fail("the server did not answer");
}

int Resize(xcb_window_t window, std::uint32_t width, std::uint32_t height) {
  const std::uint32_t size[] = {width, height};
  xcb_configure_window(c, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
  Sync();
  std::printf("resized\n");
  return 0;
}

int ClaimSize(xcb_window_t window, std::uint16_t width, std::uint16_t height) {
  xcb_configure_notify_event_t notify{};
  notify.response_type = XCB_CONFIGURE_NOTIFY;
  notify.event = window;
  notify.window = window;
  notify.width = width;
  notify.height = height;
  xcb_send_event(c, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&notify));
  Sync();
  std::printf("claimed\n");
  return 0;
}

int Garbage(xcb_window_t window, long count) {
  const xcb_atom_t protocols = Atom("WM_PROTOCOLS");
  const xcb_atom_t unknownProtocol = Atom("HARUSEM_TEST_NO_SUCH_PROTOCOL");
  const xcb_atom_t unknownType = Atom("HARUSEM_TEST_NO_SUCH_MESSAGE");
  for (long i = 0; i < count; ++i) {
    switch (i % 3) {
      case 0:
        SendClientMessage(c, window, protocols, {unknownProtocol, XCB_CURRENT_TIME});
        break;
      case 1:
        SendClientMessage(c, window, protocols, {kNoAtom, XCB_CURRENT_TIME});
        break;
      default:
        SendClientMessage(c, window, unknownType, {1, 2, 3});
        break;
    }
  }
  Sync();
  std::printf("sent\n");
  return 0;
}

int Ping(xcb_window_t window) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  // The answer goes to the root window, to whoever hears of its structure.
  const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &events);
  const xcb_atom_t protocols = Atom("WM_PROTOCOLS");
  const xcb_atom_t ping = Atom("_NET_WM_PING");
  // A number of the ping's own in place of a time, so that its answer is told from others.
  const std::uint32_t cookie = static_cast<std::uint32_t>(Clock::now().time_since_epoch().count());
  const auto sent = Clock::now();
  SendClientMessage(c, window, protocols, {ping, cookie, window});
  xcb_flush(c);
  const auto deadline = sent + std::chrono::seconds(10);
  for (;;) {
    auto event = Owned(xcb_poll_for_event(c));
    if (!event) {
      if (xcb_connection_has_error(c)) Fail("the display is gone");
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) break;
      pollfd descriptor{xcb_get_file_descriptor(c), POLLIN, 0};
      poll(&descriptor, 1, static_cast<int>(left));
      continue;
    }
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) continue;
    const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
    if (answer->type == protocols && answer->data.data32[0] == ping &&
        answer->data.data32[1] == cookie && answer->data.data32[2] == window) {
      const std::chrono::duration<double, std::milli> took = Clock::now() - sent;
      std::printf("answered after %.1f ms\n", took.count());
      return 0;
    }
  }
  std::printf("no answer within ten seconds\n");
  return 1;
}

int Close(xcb_window_t window) {
  SendClientMessage(c, window, Atom("WM_PROTOCOLS"), {Atom("WM_DELETE_WINDOW"), XCB_CURRENT_TIME});
  Sync();
  return 0;
}

int Pixels(xcb_window_t window) {
  const auto geometry = Owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
  if (!geometry) Fail("no such window");
  const auto image =
      Owned(xcb_get_image_reply(c,
                                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                              geometry->width, geometry->height, ~0u),
                                nullptr));
  if (!image) Fail("the window's pixels cannot be read");
  // FNV-1a.
  std::uint64_t sum = 0xCBF29CE484222325u;
  const std::uint8_t* data = xcb_get_image_data(image.get());
  for (int i = 0; i < xcb_get_image_data_length(image.get()); ++i)
    sum = (sum ^ data[i]) * 0x100000001B3u;
  std::printf("%016llx\n", static_cast<unsigned long long>(sum));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) Fail("usage: hostile_client COMMAND WINDOW [ARGUMENTS]");
  const std::string_view command = argv[1];
  const auto window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
  c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) Fail("cannot open the display");
  if (command == "resize" && argc == 5)
    return Resize(window, static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 0)),
                  static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 0)));
  if (command == "claim-size" && argc == 5)
    return ClaimSize(window, static_cast<std::uint16_t>(std::strtoul(argv[3], nullptr, 0)),
                     static_cast<std::uint16_t>(std::strtoul(argv[4], nullptr, 0)));
  if (command == "garbage" && argc == 4) return Garbage(window, std::strtol(argv[3], nullptr, 0));
  if (command == "ping" && argc == 3) return Ping(window);
  if (command == "close" && argc == 3) return Close(window);
  if (command == "pixels" && argc == 3) return Pixels(window);
  Fail("usage: hostile_client COMMAND WINDOW [ARGUMENTS]");
}
