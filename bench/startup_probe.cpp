// Starts a windowed program on the current X display and times it from outside, as a user
// would see it: from exec until its first window is mapped and painted, and optionally from
// a key press on its focused control until the window that answers is mapped and painted.
// Painting is seen through the DAMAGE extension on the root window, so the program under
// test needs no help of its own. Meant for a bare X server (Xvfb) with no window manager.
//
// Usage: startup_probe [--presses N] [--tabs T] program [arguments...]
// Prints one line: startup_ms=... peak_rss_kib=... [press_ms=a,b,...]
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "startup_probe: %s\n", what);
  std::exit(2);
}

struct Rect {
  int x, y, width, height;
  bool Intersects(const XRectangle& r) const {
    return r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height;
  }
};

class Probe {
 public:
  Probe() : display_(XOpenDisplay(nullptr)) {
    if (!display_) Fail("cannot open the X display");
    int error = 0;
    if (!XDamageQueryExtension(display_, &damageEvent_, &error)) Fail("no DAMAGE extension");
    int major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &error, &error, &major, &minor)) Fail("no XTEST");
    root_ = DefaultRootWindow(display_);
    XSelectInput(display_, root_, SubstructureNotifyMask);
    XDamageCreate(display_, root_, XDamageReportRawRectangles);
    XSync(display_, False);
  }

  // Waits until a new top-level window is mapped and then painted; returns its area.
  std::optional<Rect> WaitForPaintedWindow(Clock::time_point deadline) {
    std::optional<Rect> mapped;
    while (Clock::now() < deadline) {
      if (!XPending(display_)) {
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        poll(&fd, 1, static_cast<int>(left.count()) + 1);
        continue;
      }
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == MapNotify && event.xmap.event == root_ && !event.xmap.override_redirect) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, event.xmap.window, &attributes)) {
          mapped = Rect{attributes.x, attributes.y, attributes.width, attributes.height};
          lastMapped_ = event.xmap.window;
        }
      } else if (event.type == damageEvent_ + XDamageNotify && mapped) {
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        if (mapped->Intersects(damage.area)) return mapped;
      }
    }
    return std::nullopt;
  }

  // Drains events until nothing has been painted for `quiet`.
  void WaitUntilQuiet(std::chrono::milliseconds quiet) {
    auto calmSince = Clock::now();
    while (Clock::now() - calmSince < quiet) {
      while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        calmSince = Clock::now();
      }
      pollfd fd{ConnectionNumber(display_), POLLIN, 0};
      poll(&fd, 1, 10);
    }
  }

  Window LastMapped() const { return lastMapped_; }

  // What a window manager would do for the user: give a window the keyboard.
  void Focus(Window window) {
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XSync(display_, False);
  }

  void Key(KeySym symbol, bool press) {
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, symbol), press, CurrentTime);
    XFlush(display_);
  }

  void Tap(KeySym symbol) {
    Key(symbol, true);
    Key(symbol, false);
  }

 private:
  Display* display_;
  Window root_;
  Window lastMapped_ = 0;
  int damageEvent_ = 0;
};

long PeakResidentKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  int presses = 0;
  int tabs = 0;
  int first = 1;
  for (; first + 1 < argc && std::strncmp(argv[first], "--", 2) == 0; first += 2) {
    if (std::strcmp(argv[first], "--presses") == 0) presses = std::atoi(argv[first + 1]);
    if (std::strcmp(argv[first], "--tabs") == 0) tabs = std::atoi(argv[first + 1]);
  }
  if (first >= argc) Fail("usage: startup_probe [--presses N] [--tabs T] program [args...]");

  Probe probe;
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[first], argv + first);
    _exit(127);
  }
  const auto window = probe.WaitForPaintedWindow(start + std::chrono::seconds(20));
  if (!window) Fail("no window was mapped and painted within 20 s");
  const double startup = MillisecondsSince(start);
  const long peak = PeakResidentKib(child);
  std::printf("startup_ms=%.2f peak_rss_kib=%ld", startup, peak);

  if (presses > 0) {
    probe.WaitUntilQuiet(std::chrono::milliseconds(300));
    const Window main = probe.LastMapped();
    probe.Focus(main);
    for (int i = 0; i < tabs; ++i) probe.Tap(XK_Tab);
    probe.WaitUntilQuiet(std::chrono::milliseconds(200));
    std::printf(" press_ms=");
    for (int i = 0; i < presses; ++i) {
      const auto pressed = Clock::now();
      probe.Key(XK_Return, true);
      const auto box = probe.WaitForPaintedWindow(pressed + std::chrono::seconds(10));
      probe.Key(XK_Return, false);
      if (!box) Fail("no answer was painted within 10 s of the key press");
      std::printf("%s%.2f", i ? "," : "", MillisecondsSince(pressed));
      probe.WaitUntilQuiet(std::chrono::milliseconds(150));
      probe.Tap(XK_Return);  // dismisses the box; the button keeps the window's focus
      probe.WaitUntilQuiet(std::chrono::milliseconds(150));
      probe.Focus(main);
    }
  }
  std::printf("\n");
  std::fflush(stdout);

  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  return 0;
}
