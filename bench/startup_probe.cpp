// Starts a windowed program on the current X display and times it from outside, as a user
// would see it: from exec until its first window is mapped and painted, and optionally from
// a key press on its focused control until the window that answers is mapped and painted.
//
// Usage: startup_probe [--presses N] [--tabs T] program [arguments...]
// Prints one line: startup_ms=... peak_rss_kib=... [press_ms=a,b,...]
#include <X11/keysym.h>

#include <cstring>

#include "x_probe.h"

using namespace probe;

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
  const pid_t child = Launch(argv + first);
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
  Stop(child);
  return 0;
}
