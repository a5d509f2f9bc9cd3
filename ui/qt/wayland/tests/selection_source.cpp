// A Wayland client that holds the clipboard, or the primary selection, and serves it as a test
// asks: well, slowly, with no end, or not at all. A selection can only be set with the serial
// of an input event that the client was sent, so it first shows a small window titled
// "selection source" and waits for the keyboard; it sets the selection once the keyboard is
// there, prints "ready" and takes its window away, so that the compositor gives the keyboard
// back to the window that had it. It prints "mapped" once its window is shown, for a test that
// has to bring a keyboard into the session first. It ends when another selection replaces its
// own, or when it is killed.
//
// Usage: selection_source [--primary] [--file FILE] BEHAVIOUR
// Behaviours, each offered as text/plain;charset=utf-8, UTF8_STRING and text/plain unless said
// otherwise; each request for the text is served on its own:
//   serve     FILE whole (else "1990"), then the end
//   stall     never writes, never closes
//   trickle   "1990" in pieces of one byte, one a second, then the end
//   endless   pieces of 64 KiB of the digit 7 that never end
//   invalid   pieces of 64 KiB of the byte 0x80, which makes no character, that never end
//   partial   300 digits, then neither more nor the end
//   nontext   offers image/png alone, and serves a PNG's signature
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <wayland-client.h>

#include "primary-selection-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kPiece = 64 * 1024;
constexpr std::size_t kPartialDigits = 300;
constexpr std::string_view kTextTypes[] = {"text/plain;charset=utf-8", "UTF8_STRING",
                                           "text/plain"};
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "selection_source: %s\n", what);
  std::exit(2);
}

void Say(const char* what) {
  std::printf("%s\n", what);
  std::fflush(stdout);
}

struct Behaviour {
  std::string name;
  std::string text = "1990";
};

// One request for the selection's text: the write end of the requestor's pipe, and how far
// the behaviour has gone on it.
struct Transfer {
  int fd;
  std::size_t sent = 0;
  Clock::time_point next_byte;  // trickle only
};

// The client's globals and state; one of each, for the process's life.
struct Client {
  Behaviour behaviour;
  bool primary = false;

  wl_display* display = nullptr;
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* wm_base = nullptr;
  wl_seat* seat = nullptr;
  wl_data_device_manager* data_device_manager = nullptr;
  zwp_primary_selection_device_manager_v1* primary_manager = nullptr;

  wl_keyboard* keyboard = nullptr;
  wl_surface* surface = nullptr;
  xdg_surface* shell_surface = nullptr;
  xdg_toplevel* toplevel = nullptr;
  wl_buffer* buffer = nullptr;

  bool configured = false;
  bool selection_set = false;
  bool cancelled = false;
  std::vector<Transfer> transfers;
};

Client client;

// ---- Serving: each request a non-blocking pipe, written to as the behaviour says ----

void Close(Transfer& transfer) {
  close(transfer.fd);
  transfer.fd = -1;
}

void StartTransfer(std::string_view mime_type, int fd) {
  const bool offered = client.behaviour.name == "nontext"
                           ? mime_type == "image/png"
                           : std::ranges::find(kTextTypes, mime_type) != std::end(kTextTypes);
  if (!offered) {
    close(fd);
    return;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  client.transfers.push_back({fd, 0, Clock::now() + std::chrono::seconds(1)});
}

// What the behaviour would write next on `transfer`, now; empty when nothing is due.
std::string_view Due(const Transfer& transfer) {
  static const std::string sevens(kPiece, '7');
  static const std::string invalid(kPiece, '\x80');
  const std::string& name = client.behaviour.name;
  const auto rest = [&transfer](std::string_view all) { return all.substr(transfer.sent); };
  if (name == "endless") return sevens;
  if (name == "invalid") return invalid;
  if (name == "partial") return rest(std::string_view(sevens).substr(0, kPartialDigits));
  if (name == "nontext") return rest(kPngSignature);
  if (name == "trickle")
    return Clock::now() < transfer.next_byte ? std::string_view() : rest("1990").substr(0, 1);
  if (name == "serve") return rest(client.behaviour.text).substr(0, kPiece);
  return {};
}

// Whether the behaviour ends the transfer once `transfer.sent` bytes are written.
bool Complete(const Transfer& transfer) {
  const std::string& name = client.behaviour.name;
  if (name == "serve") return transfer.sent == client.behaviour.text.size();
  if (name == "trickle") return transfer.sent == 4;
  if (name == "nontext") return transfer.sent == kPngSignature.size();
  return false;
}

// Writes what is due on `transfer`; closes it when complete, or when the requestor has
// closed its end (as a reader that has had enough does: not a failure here).
void Serve(Transfer& transfer) {
  const std::string_view due = Due(transfer);
  if (!due.empty()) {
    const ssize_t written = write(transfer.fd, due.data(), due.size());
    if (written < 0 && errno != EAGAIN && errno != EINTR) return Close(transfer);
    if (written > 0) {
      transfer.sent += static_cast<std::size_t>(written);
      transfer.next_byte = Clock::now() + std::chrono::seconds(1);
    }
  }
  if (Complete(transfer)) Close(transfer);
}

// ---- Listeners ----

void OnSend(const char* mime_type, int fd) { StartTransfer(mime_type, fd); }

const wl_data_source_listener kDataSourceListener = {
    .target = [](void*, wl_data_source*, const char*) {},
    .send = [](void*, wl_data_source*, const char* mime_type, int fd) { OnSend(mime_type, fd); },
    .cancelled = [](void*, wl_data_source*) { client.cancelled = true; },
    .dnd_drop_performed = [](void*, wl_data_source*) {},
    .dnd_finished = [](void*, wl_data_source*) {},
    .action = [](void*, wl_data_source*, uint32_t) {},
};

const zwp_primary_selection_source_v1_listener kPrimarySourceListener = {
    .send = [](void*, zwp_primary_selection_source_v1*, const char* mime_type,
               int fd) { OnSend(mime_type, fd); },
    .cancelled = [](void*, zwp_primary_selection_source_v1*) { client.cancelled = true; },
};

std::vector<std::string_view> OfferedTypes() {
  if (client.behaviour.name == "nontext") return {"image/png"};
  return {std::begin(kTextTypes), std::end(kTextTypes)};
}

void SetSelection(uint32_t serial) {
  if (client.primary) {
    auto* source = zwp_primary_selection_device_manager_v1_create_source(client.primary_manager);
    zwp_primary_selection_source_v1_add_listener(source, &kPrimarySourceListener, nullptr);
    for (const std::string_view type : OfferedTypes())
      zwp_primary_selection_source_v1_offer(source, std::string(type).c_str());
    auto* device =
        zwp_primary_selection_device_manager_v1_get_device(client.primary_manager, client.seat);
    zwp_primary_selection_device_v1_set_selection(device, source, serial);
  } else {
    wl_data_source* source =
        wl_data_device_manager_create_data_source(client.data_device_manager);
    wl_data_source_add_listener(source, &kDataSourceListener, nullptr);
    for (const std::string_view type : OfferedTypes())
      wl_data_source_offer(source, std::string(type).c_str());
    wl_data_device* device =
        wl_data_device_manager_get_data_device(client.data_device_manager, client.seat);
    wl_data_device_set_selection(device, source, serial);
  }
  client.selection_set = true;
}

const wl_keyboard_listener kKeyboardListener = {
    .keymap = [](void*, wl_keyboard*, uint32_t, int fd, uint32_t) { close(fd); },
    .enter =
        [](void*, wl_keyboard*, uint32_t serial, wl_surface*, wl_array*) {
          if (!client.selection_set) SetSelection(serial);
        },
    .leave = [](void*, wl_keyboard*, uint32_t, wl_surface*) {},
    .key = [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) {},
    .modifiers = [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
    .repeat_info = [](void*, wl_keyboard*, int32_t, int32_t) {},
};

const wl_seat_listener kSeatListener = {
    .capabilities =
        [](void*, wl_seat* seat, uint32_t capabilities) {
          if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !client.keyboard) {
            client.keyboard = wl_seat_get_keyboard(seat);
            wl_keyboard_add_listener(client.keyboard, &kKeyboardListener, nullptr);
          }
        },
    .name = [](void*, wl_seat*, const char*) {},
};

const xdg_wm_base_listener kWmBaseListener = {
    .ping = [](void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); },
};

const xdg_surface_listener kShellSurfaceListener = {
    .configure =
        [](void*, xdg_surface* surface, uint32_t serial) {
          xdg_surface_ack_configure(surface, serial);
          wl_surface_attach(client.surface, client.buffer, 0, 0);
          wl_surface_commit(client.surface);
          client.configured = true;
        },
};

const xdg_toplevel_listener kToplevelListener = {
    .configure = [](void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {},
    .close = [](void*, xdg_toplevel*) {},
    .configure_bounds = [](void*, xdg_toplevel*, int32_t, int32_t) {},
    .wm_capabilities = [](void*, xdg_toplevel*, wl_array*) {},
};

template <typename Interface>
Interface* Bind(wl_registry* registry, uint32_t name, const wl_interface& interface,
                uint32_t version) {
  return static_cast<Interface*>(wl_registry_bind(registry, name, &interface, version));
}

const wl_registry_listener kRegistryListener = {
    .global =
        [](void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
          const std::string_view is = interface;
          if (is == wl_compositor_interface.name) {
            client.compositor = Bind<wl_compositor>(registry, name, wl_compositor_interface, 1);
          } else if (is == wl_shm_interface.name) {
            client.shm = Bind<wl_shm>(registry, name, wl_shm_interface, 1);
          } else if (is == xdg_wm_base_interface.name) {
            client.wm_base = Bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, 1);
            xdg_wm_base_add_listener(client.wm_base, &kWmBaseListener, nullptr);
          } else if (is == wl_seat_interface.name && !client.seat) {
            client.seat = Bind<wl_seat>(registry, name, wl_seat_interface, 1);
            wl_seat_add_listener(client.seat, &kSeatListener, nullptr);
          } else if (is == wl_data_device_manager_interface.name) {
            client.data_device_manager = Bind<wl_data_device_manager>(
                registry, name, wl_data_device_manager_interface, 1);
          } else if (is == zwp_primary_selection_device_manager_v1_interface.name) {
            client.primary_manager = Bind<zwp_primary_selection_device_manager_v1>(
                registry, name, zwp_primary_selection_device_manager_v1_interface, 1);
          }
        },
    .global_remove = [](void*, wl_registry*, uint32_t) {},
};

// ---- The window ----

// A white buffer of `size` x `size` pixels.
wl_buffer* WhiteBuffer(int size) {
  const int stride = size * 4;
  const int bytes = stride * size;
  const int fd = memfd_create("selection-source", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, bytes) != 0) Fail("no shared memory for the window");
  void* pixels = mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ | PROT_WRITE,
                      MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) Fail("no shared memory for the window");
  std::memset(pixels, 0xFF, static_cast<std::size_t>(bytes));
  munmap(pixels, static_cast<std::size_t>(bytes));
  wl_shm_pool* pool = wl_shm_create_pool(client.shm, fd, bytes);
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, size, size, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

void ShowWindow() {
  client.buffer = WhiteBuffer(32);
  client.surface = wl_compositor_create_surface(client.compositor);
  client.shell_surface = xdg_wm_base_get_xdg_surface(client.wm_base, client.surface);
  xdg_surface_add_listener(client.shell_surface, &kShellSurfaceListener, nullptr);
  client.toplevel = xdg_surface_get_toplevel(client.shell_surface);
  xdg_toplevel_add_listener(client.toplevel, &kToplevelListener, nullptr);
  xdg_toplevel_set_title(client.toplevel, "selection source");
  wl_surface_commit(client.surface);
}

void TakeWindowAway() {
  xdg_toplevel_destroy(client.toplevel);
  xdg_surface_destroy(client.shell_surface);
  wl_surface_destroy(client.surface);
  wl_buffer_destroy(client.buffer);
  client.surface = nullptr;
}

void Dispatch() {
  if (wl_display_dispatch(client.display) < 0) Fail("the compositor is gone");
}

void Roundtrip() {
  if (wl_display_roundtrip(client.display) < 0) Fail("the compositor is gone");
}

// ---- Serving until the selection is replaced ----

int PollTimeoutMs() {
  if (client.behaviour.name != "trickle" || client.transfers.empty()) return -1;
  Clock::time_point first = Clock::time_point::max();
  for (const Transfer& transfer : client.transfers) first = std::min(first, transfer.next_byte);
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(first - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, wait.count()));
}

// Wayland's events and the transfers' pipes in one poll: a transfer that stalls must not
// hold up the next request, nor the news that the selection was replaced.
void ServeUntilReplaced() {
  while (!client.cancelled) {
    while (wl_display_prepare_read(client.display) != 0)
      wl_display_dispatch_pending(client.display);
    wl_display_flush(client.display);
    std::vector<pollfd> fds = {{wl_display_get_fd(client.display), POLLIN, 0}};
    // A transfer with nothing due is still watched, for its requestor closing it.
    for (const Transfer& transfer : client.transfers)
      fds.push_back({transfer.fd, static_cast<short>(Due(transfer).empty() ? 0 : POLLOUT), 0});
    if (poll(fds.data(), fds.size(), PollTimeoutMs()) < 0 && errno != EINTR) {
      wl_display_cancel_read(client.display);
      Fail("poll failed");
    }
    if (fds[0].revents & POLLIN) {
      if (wl_display_read_events(client.display) < 0) Fail("the compositor is gone");
    } else {
      wl_display_cancel_read(client.display);
    }
    if (wl_display_dispatch_pending(client.display) < 0) Fail("the compositor is gone");
    for (std::size_t i = 0; i + 1 < fds.size(); ++i) {
      Transfer& transfer = client.transfers[i];
      if (fds[i + 1].revents & (POLLERR | POLLHUP)) {
        Close(transfer);
      } else {
        Serve(transfer);
      }
    }
    std::erase_if(client.transfers, [](const Transfer& transfer) { return transfer.fd < 0; });
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string file;
  int first = 1;
  for (; first < argc && std::strncmp(argv[first], "--", 2) == 0; ++first) {
    if (std::strcmp(argv[first], "--primary") == 0) client.primary = true;
    if (std::strcmp(argv[first], "--file") == 0 && first + 1 < argc) file = argv[++first];
  }
  if (first + 1 != argc) Fail("usage: selection_source [--primary] [--file FILE] BEHAVIOUR");
  client.behaviour.name = argv[first];
  if (!file.empty()) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) Fail("cannot read the file");
    client.behaviour.text.resize(static_cast<std::size_t>(in.tellg()));
    in.seekg(0).read(client.behaviour.text.data(),
                     static_cast<std::streamsize>(client.behaviour.text.size()));
  }
  // A reader that has had enough closes its end of the pipe: a write then fails with EPIPE,
  // which must not end the process.
  std::signal(SIGPIPE, SIG_IGN);

  client.display = wl_display_connect(nullptr);
  if (!client.display) Fail("cannot connect to the compositor");
  wl_registry* registry = wl_display_get_registry(client.display);
  wl_registry_add_listener(registry, &kRegistryListener, nullptr);
  Roundtrip();
  if (!client.compositor || !client.shm || !client.wm_base || !client.seat ||
      !client.data_device_manager)
    Fail("the compositor lacks a core global or xdg_wm_base");
  if (client.primary && !client.primary_manager)
    Fail("the compositor offers no primary selection");

  ShowWindow();
  while (!client.configured) Dispatch();
  Roundtrip();
  Say("mapped");
  while (!client.selection_set) Dispatch();
  Roundtrip();
  TakeWindowAway();
  Roundtrip();
  Say("ready");
  ServeUntilReplaced();
  return 0;
}
