// Sends a window drag-and-drop messages that no real drag would send, as a hostile or broken
// client may, and ends at once: the window must not be left waiting for a drag that never
// goes on. Each message goes to the window itself, at root position X, Y; it prints "sent"
// once the server has taken them all.
//
// Usage: xdnd_forger WINDOW X Y SCENARIO
// Scenarios:
//   own-source      an enter and one position that name WINDOW itself as the drag's source
//   vanishing       an enter and one position from a window of the forger's own, no leave;
//                   the window goes with the forger
//   missing-source  an enter and one position that name a window that does not exist
//   flood           a thousand enters and positions from the forger's window, no leave
//   drop-only       a drop from the forger's window with no enter before it
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include "ui/qt/x11/tests/client_message.h"
#include "ui/qt/x11/xcb_helpers.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "xdnd_forger: %s\n", what);
  std::exit(2);
}

xcb_connection_t* c = nullptr;

xcb_atom_t Atom(std::string_view name) {
  const xcb_atom_t atom = harusem::x11::InternAtom(c, name);
  if (atom == XCB_ATOM_NONE) Fail("no atom");
  return atom;
}

// Asked for once, so that a flood goes out as fast as the connection takes it.
struct Atoms {
  xcb_atom_t enter = Atom("XdndEnter");
  xcb_atom_t position = Atom("XdndPosition");
  xcb_atom_t drop = Atom("XdndDrop");
  xcb_atom_t text = Atom("UTF8_STRING");
  xcb_atom_t copy = Atom("XdndActionCopy");
};

void Send(xcb_window_t to, xcb_atom_t type, std::initializer_list<uint32_t> data) {
  harusem::x11::tests::SendClientMessage(c, to, type, data);
}

// An enter of protocol version 5 offering text, and one position asking to copy it, as
// every drag begins; `source` is the window they say the drag comes from.
void EnterAndPosition(const Atoms& atoms, xcb_window_t target, xcb_window_t source, uint32_t x,
                      uint32_t y) {
  Send(target, atoms.enter, {source, 5u << 24, atoms.text, XCB_ATOM_NONE, XCB_ATOM_NONE});
  Send(target, atoms.position, {source, 0, (x << 16) | (y & 0xFFFF), XCB_CURRENT_TIME, atoms.copy});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) Fail("usage: xdnd_forger WINDOW X Y SCENARIO");
  const auto target = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
  const auto x = static_cast<uint32_t>(std::atoi(argv[2]));
  const auto y = static_cast<uint32_t>(std::atoi(argv[3]));
  const std::string_view scenario = argv[4];

  c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) Fail("cannot open the display");
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t own = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, own, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  const Atoms atoms;

  if (scenario == "own-source") {
    EnterAndPosition(atoms, target, target, x, y);
  } else if (scenario == "vanishing") {
    EnterAndPosition(atoms, target, own, x, y);
  } else if (scenario == "missing-source") {
    // An id of the forger's own range that no window was ever made with.
    EnterAndPosition(atoms, target, xcb_generate_id(c), x, y);
  } else if (scenario == "flood") {
    for (int i = 0; i < 1000; ++i) EnterAndPosition(atoms, target, own, x, y);
  } else if (scenario == "drop-only") {
    Send(target, atoms.drop, {own, 0, XCB_CURRENT_TIME});
  } else {
    Fail("no such scenario");
  }
  // A round trip: every message has reached the server before the forger goes.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  if (xcb_connection_has_error(c)) Fail("the display closed the connection");
  std::printf("sent\n");
  xcb_disconnect(c);
  return 0;
}
