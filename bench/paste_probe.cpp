// Starts harusem on the current X display, pastes the clipboard into its focused year box
// with Ctrl+V, and measures from outside what a user would feel: how long until the window
// takes input again (it has repainted the box and then answers a ping: a window answers only
// from its event loop), its peak resident memory, and how long the button then takes to paint
// its answer. The clipboard is
// filled beforehand by whoever runs the probe, for instance with xclip.
//
// Usage: paste_probe program [arguments...]
// Prints one line: answers_ms=... peak_rss_kib=... press_ms=...
#include <X11/keysym.h>

#include "x_probe.h"

using namespace probe;

int main(int argc, char** argv) {
  if (argc < 2) Fail("usage: paste_probe program [arguments...]");

  Probe probe;
  const pid_t child = Launch(argv + 1);
  const auto window = probe.WaitForPaintedWindow(Clock::now() + std::chrono::seconds(20));
  if (!window) Fail("no window was mapped and painted within 20 s");
  probe.WaitUntilQuiet(std::chrono::milliseconds(300));
  const Window main = probe.LastMapped();
  probe.Focus(main);
  probe.WaitUntilQuiet(std::chrono::milliseconds(200));

  const auto pasted = Clock::now();
  probe.Chord(XK_Control_L, XK_v);
  const auto deadline = pasted + std::chrono::minutes(2);
  if (!probe.WaitForPaint(*window, deadline) || !probe.Ping(main, deadline))
    Fail("the window did not answer within two minutes of the paste");
  const double answers = MillisecondsSince(pasted);
  const long peak = PeakResidentKib(child);

  // From the year box over the other two to the button, and press it.
  for (int i = 0; i < 3; ++i) probe.Tap(XK_Tab);
  probe.WaitUntilQuiet(std::chrono::milliseconds(200));
  const auto pressed = Clock::now();
  probe.Tap(XK_Return);
  if (!probe.WaitForPaintedWindow(pressed + std::chrono::minutes(2)))
    Fail("no answer was painted within two minutes of the press");
  const double press = MillisecondsSince(pressed);

  std::printf("answers_ms=%.2f peak_rss_kib=%ld press_ms=%.2f\n", answers, peak, press);
  std::fflush(stdout);
  Stop(child);
  return 0;
}
