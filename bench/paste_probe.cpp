// Starts a program on the current X display, pastes the clipboard into its focused year box
// with Ctrl+V, and measures from outside what a user would feel: how long until the window
// takes input again (it has repainted the box and then answers a ping: a window answers only
// from its event loop), its peak resident memory, the processor time it burns while it then
// sits idle with the focus in that box, how long a key typed into the box takes (BackSpace
// and a digit, the slower of the two), and how long the button then takes to paint its
// answer. The clipboard is filled beforehand by whoever runs the probe, for instance with
// xclip.
//
// Usage: paste_probe program [arguments...]
// Prints one line: answers_ms=... peak_rss_kib=... idle_cpu_percent=... key_ms=... press_ms=...
#include <X11/keysym.h>

#include <algorithm>
#include <thread>

#include "x_probe.h"

using namespace probe;

namespace {

// User and system time of the process so far, in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command's name, in parentheses, may hold blanks: count fields after it.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return utime + stime;
}

// Types `symbol` and waits until the window has answered a ping after it.
double KeyMilliseconds(Probe& probe, Window window, KeySym symbol) {
  const auto typed = Clock::now();
  probe.Tap(symbol);
  if (!probe.Ping(window, typed + std::chrono::minutes(2)))
    Fail("the window did not answer within two minutes of a key");
  return MillisecondsSince(typed);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) Fail("usage: paste_probe program [arguments...]");

  Probe probe;
  const pid_t child = Launch(argv + 1);
  const auto window = probe.WaitForPaintedWindow(Clock::now() + std::chrono::seconds(30));
  if (!window) Fail("no window was mapped and painted within 30 s");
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

  // Idle, as a user who reads the box: only its cursor blinks, every half second.
  probe.WaitUntilQuiet(std::chrono::milliseconds(300));
  constexpr auto kIdle = std::chrono::seconds(5);
  const long ticksBefore = CpuTicks(child);
  std::this_thread::sleep_for(kIdle);
  const double idlePercent = 100.0 * static_cast<double>(CpuTicks(child) - ticksBefore) /
                             static_cast<double>(sysconf(_SC_CLK_TCK)) /
                             std::chrono::duration<double>(kIdle).count();

  probe.Tap(XK_End);
  probe.WaitUntilQuiet(std::chrono::milliseconds(200));
  const double key =
      std::max(KeyMilliseconds(probe, main, XK_BackSpace), KeyMilliseconds(probe, main, XK_7));

  // From the year box over the other two to the button, and press it.
  for (int i = 0; i < 3; ++i) probe.Tap(XK_Tab);
  probe.WaitUntilQuiet(std::chrono::milliseconds(200));
  const auto pressed = Clock::now();
  probe.Tap(XK_Return);
  if (!probe.WaitForPaintedWindow(pressed + std::chrono::minutes(2)))
    Fail("no answer was painted within two minutes of the press");
  const double press = MillisecondsSince(pressed);

  std::printf("answers_ms=%.2f peak_rss_kib=%ld idle_cpu_percent=%.2f key_ms=%.2f press_ms=%.2f\n",
              answers, peak, idlePercent, key, press);
  std::fflush(stdout);
  Stop(child);
  return 0;
}
