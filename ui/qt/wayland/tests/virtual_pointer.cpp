// A mouse for a Wayland session that has none, through the compositor's virtual pointers: it
// moves to each place and presses or releases each button as told, in order, then ends.
// Places are in the pixels of the one output, whose size comes first.
//
// Usage: virtual_pointer WIDTH HEIGHT STEP...
// Steps: move X Y, press BUTTON, release BUTTON; buttons 1 (left), 2 (middle) and 3 (right).
//   virtual_pointer 800 600 move 120 40 press 2 move 700 500 release 2
#include <linux/input-event-codes.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include <wayland-client.h>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "virtual_pointer: %s\n", what);
  std::exit(2);
}

wl_seat* seat = nullptr;
zwlr_virtual_pointer_manager_v1* manager = nullptr;

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !seat) {
    seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  }
}
void GlobalRemoved(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {Global, GlobalRemoved};

uint32_t Number(const char* text) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 10);
  if (end == text || *end != '\0' || value > UINT32_MAX) Fail("a step's number is not one");
  return static_cast<uint32_t>(value);
}

uint32_t ButtonCode(uint32_t button) {
  switch (button) {
    case 1:
      return BTN_LEFT;
    case 2:
      return BTN_MIDDLE;
    case 3:
      return BTN_RIGHT;
    default:
      Fail("buttons are 1, 2 and 3");
  }
}

uint32_t Now() {
  using namespace std::chrono;
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) Fail("usage: virtual_pointer WIDTH HEIGHT STEP...");
  const uint32_t width = Number(argv[1]);
  const uint32_t height = Number(argv[2]);
  wl_display* display = wl_display_connect(nullptr);
  if (!display) Fail("no Wayland display");
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, nullptr);
  wl_display_roundtrip(display);
  if (!seat || !manager) Fail("the compositor offers no seat or no virtual pointers");
  zwlr_virtual_pointer_v1* pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
  // The seat's new pointer reaches the clients before it moves.
  wl_display_roundtrip(display);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  for (int i = 3; i < argc; ++i) {
    const std::string_view step = argv[i];
    if (step == "move" && i + 2 < argc) {
      zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), Number(argv[i + 1]),
                                              Number(argv[i + 2]), width, height);
      i += 2;
    } else if ((step == "press" || step == "release") && i + 1 < argc) {
      zwlr_virtual_pointer_v1_button(
          pointer, Now(), ButtonCode(Number(argv[i + 1])),
          step == "press" ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
      i += 1;
    } else {
      Fail("steps are move X Y, press BUTTON and release BUTTON");
    }
    zwlr_virtual_pointer_v1_frame(pointer);
    wl_display_roundtrip(display);
    // Each step its own moment, as a hand makes them.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  zwlr_virtual_pointer_v1_destroy(pointer);
  zwlr_virtual_pointer_manager_v1_destroy(manager);
  wl_seat_destroy(seat);
  wl_registry_destroy(registry);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
