// An X selection owner that behaves as a test asks: well, slowly, falsely or not at all; or
// the source of a drag that it drops on a window. It prints "ready" once it owns the
// selection, and ends when it loses it, when a drop is finished, or when it is killed.
//
// Usage: selection_owner [--primary] [--file FILE] BEHAVIOUR
//        selection_owner --file FILE drop X Y     (the root coordinates to drop at)
// Behaviours, each for requests of UTF8_STRING (and STRING where said):
//   serve     FILE whole, in pieces of 64 KiB (INCR) when longer, as owners of large texts do
//   stall     never answers
//   trickle   "1990" in pieces of one byte, one a second
//   endless   pieces of 64 KiB of digits that never end
//   invalid   pieces of 64 KiB of the byte 0x80, which makes no character, that never end
//   liar      FILE, announced as four gigabytes long
//   dies      three pieces of 100 digits, then ends before the last piece
//   latin1    refuses UTF8_STRING; FILE as STRING, taken to be Latin-1
//   wide      FILE whole as 32-bit items, four bytes each, which text never is
//   wide-pieces   FILE in one piece of 16-bit items and the empty last piece (INCR)
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ui/qt/x11/tests/client_message.h"

namespace {

using harusem::x11::tests::SendClientMessage;

constexpr std::size_t kPiece = 64 * 1024;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "selection_owner: %s\n", what);
  std::exit(2);
}

xcb_connection_t* c = nullptr;
xcb_window_t window = 0;

xcb_atom_t Atom(std::string_view name) {
  const auto reply = std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)>(
      xcb_intern_atom_reply(
          c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr),
      &std::free);
  if (!reply) Fail("no atom");
  return reply->atom;
}

using Event = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;

Event WaitForEvent() {
  Event event(xcb_wait_for_event(c), &std::free);
  if (!event) std::exit(0);  // the display is gone
  return event;
}

void SetProperty(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type, int format,
                 const void* data, std::size_t units) {
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, type,
                      static_cast<uint8_t>(format), static_cast<uint32_t>(units), data);
}

void Notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
  xcb_selection_notify_event_t notify{};
  notify.response_type = XCB_SELECTION_NOTIFY;
  notify.time = request.time;
  notify.requestor = request.requestor;
  notify.selection = request.selection;
  notify.target = request.target;
  notify.property = property;
  xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&notify));
  xcb_flush(c);
}

// Requests and messages that came in the middle of a transfer, handled after it.
std::deque<Event> pending;

// Waits until the requestor has deleted `property` of its window, as it does with each piece
// it has read; false when the requestor's window is gone meanwhile.
bool AwaitDeleted(xcb_window_t requestor, xcb_atom_t property) {
  for (;;) {
    Event event = WaitForEvent();
    const uint8_t type = event->response_type & 0x7F;
    if (type == XCB_SELECTION_CLEAR) std::exit(0);
    if (type == XCB_SELECTION_REQUEST || type == XCB_CLIENT_MESSAGE) {
      pending.push_back(std::move(event));
      continue;
    }
    if (type == XCB_DESTROY_NOTIFY &&
        reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get())->window == requestor)
      return false;
    if (type != XCB_PROPERTY_NOTIFY) continue;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
    if (notify->window == requestor && notify->atom == property &&
        notify->state == XCB_PROPERTY_DELETE)
      return true;
  }
}

// The next request put off by a transfer, else the next event.
Event NextEvent() {
  if (pending.empty()) return WaitForEvent();
  Event event = std::move(pending.front());
  pending.pop_front();
  return event;
}

struct Behaviour {
  std::string name;
  std::string text;
};

// The size in bits of the items that the text is sent in: bytes, as text is, but for the
// behaviours that send it in wider items.
int ItemBits(const Behaviour& behaviour) {
  if (behaviour.name == "wide") return 32;
  if (behaviour.name == "wide-pieces") return 16;
  return 8;
}

// Sets `property` to `text` in items of `bits` bits; bytes that do not fill a last item are
// left out.
void SetText(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type, int bits,
             std::string_view text) {
  SetProperty(requestor, property, type, bits, text.data(), text.size() / (bits / 8));
}

// One piece of an incremental transfer, and the requestor's reading of it; false when the
// requestor is gone.
bool SendPiece(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type, int bits,
               std::string_view piece) {
  SetText(requestor, property, type, bits, piece);
  xcb_flush(c);
  return AwaitDeleted(requestor, property);
}

void ServeIncrementally(const xcb_selection_request_event_t& request, xcb_atom_t type,
                        const Behaviour& behaviour) {
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, request.requestor, XCB_CW_EVENT_MASK, &events);
  const uint32_t size =
      behaviour.name == "liar"
          ? 0xFFFFFFFFu
          : static_cast<uint32_t>(std::min<std::size_t>(behaviour.text.size(), 0xFFFFFFFFu));
  SetProperty(request.requestor, request.property, Atom("INCR"), 32, &size, 1);
  Notify(request, request.property);
  if (!AwaitDeleted(request.requestor, request.property)) return;
  const auto send = [&](std::string_view piece) {
    return SendPiece(request.requestor, request.property, type, ItemBits(behaviour), piece);
  };
  const std::string& name = behaviour.name;
  if (name == "trickle") {
    for (const char byte : std::string_view("1990")) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      if (!send(std::string_view(&byte, 1))) return;
    }
  } else if (name == "endless" || name == "invalid") {
    const std::string piece(kPiece, name == "endless" ? '7' : '\x80');
    while (send(piece)) {
    }
    return;
  } else if (name == "dies") {
    for (int i = 0; i < 3; ++i) send(std::string(100, '7'));
    std::exit(0);
  } else {
    for (std::size_t at = 0; at < behaviour.text.size(); at += kPiece) {
      if (!send(std::string_view(behaviour.text).substr(at, kPiece))) return;
    }
  }
  send({});
}

void Answer(const xcb_selection_request_event_t& request, const Behaviour& behaviour) {
  if (behaviour.name == "stall") return;
  const xcb_atom_t utf8 = Atom("UTF8_STRING");
  const bool latin1 = behaviour.name == "latin1";
  const xcb_atom_t text = latin1 ? xcb_atom_t{XCB_ATOM_STRING} : utf8;
  if (request.target == Atom("TARGETS")) {
    const xcb_atom_t targets[] = {Atom("TARGETS"), text};
    SetProperty(request.requestor, request.property, XCB_ATOM_ATOM, 32, targets, 2);
    return Notify(request, request.property);
  }
  if (request.target != text || request.property == XCB_ATOM_NONE)
    return Notify(request, XCB_ATOM_NONE);
  const bool whole = (behaviour.name == "serve" || behaviour.name == "wide" || latin1) &&
                     behaviour.text.size() <= kPiece;
  if (!whole) return ServeIncrementally(request, text, behaviour);
  SetText(request.requestor, request.property, text, ItemBits(behaviour), behaviour.text);
  Notify(request, request.property);
}

bool TakesDrops(xcb_window_t candidate) {
  const auto reply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>(
      xcb_get_property_reply(
          c, xcb_get_property(c, 0, candidate, Atom("XdndAware"), XCB_ATOM_ANY, 0, 1), nullptr),
      &std::free);
  return reply && reply->type != XCB_ATOM_NONE;
}

// The window at root position x, y that takes drops (has XdndAware), below any frame a window
// manager put around it.
xcb_window_t DropTarget(xcb_window_t root, int16_t x, int16_t y) {
  xcb_window_t at = root;
  while (!TakesDrops(at)) {
    const auto reply = std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)>(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, root, at, x, y), nullptr),
        &std::free);
    if (!reply || !reply->child) Fail("no window that takes drops at the drop position");
    at = reply->child;
  }
  return at;
}

// Drags the text onto the window at x, y and drops it there, as a file manager or an editor
// does: enter, one position, and the drop once the target accepts; then serves the
// requests for the text until the target says it is finished.
int Drop(const Behaviour& behaviour, const xcb_screen_t& screen, int16_t x, int16_t y) {
  const xcb_window_t target = DropTarget(screen.root, x, y);
  const xcb_atom_t utf8 = Atom("UTF8_STRING");
  SendClientMessage(c, target, Atom("XdndEnter"),
                    {window, 5u << 24, utf8, Atom("text/plain;charset=utf-8"), XCB_ATOM_NONE});
  SendClientMessage(c, target, Atom("XdndPosition"),
                    {window, 0, (static_cast<uint32_t>(x) << 16) | static_cast<uint16_t>(y),
                     XCB_CURRENT_TIME, Atom("XdndActionCopy")});
  xcb_flush(c);
  for (;;) {
    const Event event = NextEvent();
    const uint8_t type = event->response_type & 0x7F;
    if (type == XCB_SELECTION_REQUEST) {
      Answer(*reinterpret_cast<const xcb_selection_request_event_t*>(event.get()), behaviour);
      continue;
    }
    if (type != XCB_CLIENT_MESSAGE) continue;
    const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
    if (message->type == Atom("XdndStatus")) {
      if (!(message->data.data32[1] & 1)) Fail("the target refused the drop");
      SendClientMessage(c, target, Atom("XdndDrop"), {window, 0, XCB_CURRENT_TIME});
      xcb_flush(c);
    } else if (message->type == Atom("XdndFinished")) {
      std::printf("finished accepted=%u\n", message->data.data32[1] & 1);
      std::fflush(stdout);
      return 0;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string selection = "CLIPBOARD";
  std::string file;
  int first = 1;
  for (; first < argc && std::strncmp(argv[first], "--", 2) == 0; ++first) {
    if (std::strcmp(argv[first], "--primary") == 0) selection = "PRIMARY";
    if (std::strcmp(argv[first], "--file") == 0 && first + 1 < argc) file = argv[++first];
  }
  if (first >= argc) Fail("usage: selection_owner [--primary] [--file FILE] BEHAVIOUR");
  Behaviour behaviour{argv[first], "1990"};
  if (!file.empty()) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    behaviour.text.resize(static_cast<std::size_t>(in.tellg()));
    in.seekg(0).read(behaviour.text.data(), static_cast<std::streamsize>(behaviour.text.size()));
  }

  c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) Fail("cannot open the display");
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  window = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  const bool drop = behaviour.name == "drop";
  const xcb_atom_t owned = Atom(drop ? "XdndSelection" : selection);
  xcb_set_selection_owner(c, window, owned, XCB_CURRENT_TIME);
  const auto owner = std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)>(
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, owned), nullptr), &std::free);
  if (!owner || owner->owner != window) Fail("could not own the selection");
  std::printf("ready\n");
  std::fflush(stdout);

  if (drop) {
    if (first + 2 >= argc) Fail("usage: selection_owner --file FILE drop X Y");
    behaviour.name = "serve";
    return Drop(behaviour, *screen, static_cast<int16_t>(std::atoi(argv[first + 1])),
                static_cast<int16_t>(std::atoi(argv[first + 2])));
  }
  for (;;) {
    const Event event = NextEvent();
    const uint8_t type = event->response_type & 0x7F;
    if (type == XCB_SELECTION_CLEAR) return 0;
    if (type == XCB_SELECTION_REQUEST)
      Answer(*reinterpret_cast<const xcb_selection_request_event_t*>(event.get()), behaviour);
  }
}
