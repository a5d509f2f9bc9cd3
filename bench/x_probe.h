// What the probes share: one connection to the X display that sees windows mapped and painted
// (through the DAMAGE extension on the root window), types keys (through XTEST) and pings a
// window the way a window manager does, so that the program under test needs no help of its
// own; and the program's start, stop and peak resident memory, read from outside. Meant for a
// bare X server (Xvfb) with no window manager.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace probe {

using Clock = std::chrono::steady_clock;

inline double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "probe: %s\n", what);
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
    wmProtocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
    ping_ = XInternAtom(display_, "_NET_WM_PING", False);
    // StructureNotify too: a window answers a ping with an event sent to the root with it.
    XSelectInput(display_, root_, SubstructureNotifyMask | StructureNotifyMask);
    XDamageCreate(display_, root_, XDamageReportRawRectangles);
    XSync(display_, False);
  }

  // Waits until a new top-level window is mapped and then painted; returns its area.
  std::optional<Rect> WaitForPaintedWindow(Clock::time_point deadline) {
    std::optional<Rect> mapped;
    XEvent event;
    while (NextEvent(event, deadline)) {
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

  // Waits until something is painted in `area`; false when nothing was by `deadline`.
  bool WaitForPaint(const Rect& area, Clock::time_point deadline) {
    XEvent event;
    while (NextEvent(event, deadline)) {
      if (event.type == damageEvent_ + XDamageNotify &&
          area.Intersects(reinterpret_cast<const XDamageNotifyEvent&>(event).area))
        return true;
    }
    return false;
  }

  // Drains events until nothing has happened for `quiet`, or for ten seconds at most: a box's
  // cursor blinks for as long as it has the focus, so a `quiet` longer than half its blink
  // might never come.
  void WaitUntilQuiet(std::chrono::milliseconds quiet) {
    const auto giveUp = Clock::now() + std::chrono::seconds(10);
    auto calmSince = Clock::now();
    XEvent event;
    while (NextEvent(event, std::min(calmSince + quiet, giveUp))) calmSince = Clock::now();
  }

  // Asks `window` to answer a ping, as a window manager asks a window it suspects is hung,
  // and waits for the answer. A program answers only from its event loop, so the wait is how
  // long it took to take input again. False when no answer came by `deadline`.
  bool Ping(Window window, Clock::time_point deadline) {
    const Time stamp = ++pingStamp_;
    XEvent ping{};
    ping.xclient.type = ClientMessage;
    ping.xclient.window = window;
    ping.xclient.message_type = wmProtocols_;
    ping.xclient.format = 32;
    ping.xclient.data.l[0] = static_cast<long>(ping_);
    ping.xclient.data.l[1] = static_cast<long>(stamp);
    ping.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display_, window, False, NoEventMask, &ping);
    XFlush(display_);
    XEvent event;
    while (NextEvent(event, deadline)) {
      if (event.type == ClientMessage && event.xclient.message_type == wmProtocols_ &&
          static_cast<Atom>(event.xclient.data.l[0]) == ping_ &&
          static_cast<Time>(event.xclient.data.l[1]) == stamp)
        return true;
    }
    return false;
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

  // A key pressed while `modifier` is held, as Ctrl+V.
  void Chord(KeySym modifier, KeySym symbol) {
    Key(modifier, true);
    Tap(symbol);
    Key(modifier, false);
  }

 private:
  // The next event, waiting for it until `deadline`; false when none came.
  bool NextEvent(XEvent& event, Clock::time_point deadline) {
    while (!XPending(display_)) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() < 0) return false;
      pollfd fd{ConnectionNumber(display_), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(left.count()) + 1);
    }
    XNextEvent(display_, &event);
    return true;
  }

  Display* display_;
  Window root_;
  Window lastMapped_ = 0;
  Atom wmProtocols_;
  Atom ping_;
  Time pingStamp_ = 0;
  int damageEvent_ = 0;
};

// Starts argv[0] with its arguments; returns its process id.
inline pid_t Launch(char** argv) {
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[0], argv);
    _exit(127);
  }
  return child;
}

inline void Stop(pid_t child) {
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
}

inline long PeakResidentKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

}  // namespace probe
