// Sends a text into a box of a running 하루셈 from another process, as any program on the
// desktop may, however long the text; then checks what the box took and that the window still
// answers. Run under the same Wine server as the program.
//
// Usage: text_sender TITLE BOX HOW LENGTH KEEP [AT=HEX...]
//   The text is LENGTH UTF-16 code units, the digits 0 to 9 over and over, but for the unit at
//   each place AT, which is the code unit HEX instead. The box is emptied first, then given the
//   text by HOW:
//     settext     WM_SETTEXT
//     replacesel  EM_REPLACESEL
//     paste       the clipboard set to the text, then WM_PASTE
//     chars       EM_SETLIMITTEXT to LENGTH, then one WM_CHAR for each unit
//   Expects the box to hold exactly the first KEEP units of the text once the message has been
//   handled, and the window to answer a message sent after it within two seconds.
// Prints what it sent, how long the box took over it, what the box holds and the peak working
// set of the program's process before and after; exits 1, saying what it expected and what it
// found, when the box holds anything else, the window does not answer or the program has ended.
#include <windows.h>
// Needs windows.h before it.
#include <psapi.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/win32/tests/running_window.h"

namespace {

using harusem::win32::Print;

// A text of any length outlasts the program's handling of it by far, unless it hangs it.
constexpr UINT kHandlingTimeoutMs = 60'000;
// How soon a window that is not busy answers.
constexpr UINT kAnswerTimeoutMs = 2'000;

struct Options {
  std::wstring_view how;
  std::size_t length = 0;
  std::size_t keep = 0;
  // The units that stand in for the digits, by place.
  std::vector<std::pair<std::size_t, wchar_t>> replaced;
};

std::optional<Options> ReadOptions(int argc, wchar_t** argv) {
  if (argc < 6) return std::nullopt;
  Options options{
      argv[3], std::wcstoull(argv[4], nullptr, 10), std::wcstoull(argv[5], nullptr, 10), {}};
  for (int i = 6; i < argc; ++i) {
    wchar_t* hex = nullptr;
    const std::size_t at = std::wcstoull(argv[i], &hex, 10);
    if (*hex != L'=' || at >= options.length) return std::nullopt;
    options.replaced.emplace_back(at, static_cast<wchar_t>(std::wcstoul(hex + 1, nullptr, 16)));
  }
  return options;
}

std::wstring TextToSend(const Options& options) {
  std::wstring text(options.length, L'0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<wchar_t>(L'0' + i % 10);
  for (const auto& [at, unit] : options.replaced) text[at] = unit;
  return text;
}

// The result of `message` sent to `window`, or nothing when the window did not handle it
// within `timeoutMs`, or is gone.
std::optional<LRESULT> Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                            UINT timeoutMs = kHandlingTimeoutMs) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, timeoutMs, &result))
    return std::nullopt;
  return static_cast<LRESULT>(result);
}

bool SetClipboardText(std::wstring_view text) {
  // The clipboard takes data only from an owner window; this one lasts as long as the sender.
  HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  if (!owner || !OpenClipboard(owner)) return false;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
  bool set = false;
  if (auto* units = static_cast<wchar_t*>(data ? GlobalLock(data) : nullptr)) {
    text.copy(units, text.size());
    units[text.size()] = L'\0';
    GlobalUnlock(data);
    set = SetClipboardData(CF_UNICODETEXT, data) != nullptr;
  }
  if (!set && data) GlobalFree(data);
  CloseClipboard();
  return set;
}

// Gives `box` the text by `how`; false when the box did not handle it all within
// kHandlingTimeoutMs.
bool SendText(HWND box, std::wstring_view how, const std::wstring& text) {
  const auto address = reinterpret_cast<LPARAM>(text.c_str());
  if (how == L"settext") return Send(box, WM_SETTEXT, 0, address).has_value();
  if (how == L"replacesel") return Send(box, EM_REPLACESEL, TRUE, address).has_value();
  if (how == L"paste") return Send(box, WM_PASTE, 0, 0).has_value();
  // chars
  if (!Send(box, EM_SETLIMITTEXT, text.size(), 0)) return false;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kHandlingTimeoutMs);
  for (const wchar_t unit : text) {
    if (std::chrono::steady_clock::now() > deadline || !Send(box, WM_CHAR, unit, 1)) return false;
  }
  return true;
}

std::string MessageName(std::wstring_view how) {
  if (how == L"settext") return "WM_SETTEXT";
  if (how == L"replacesel") return "EM_REPLACESEL";
  if (how == L"paste") return "WM_PASTE of a clipboard";
  return "EM_SETLIMITTEXT and one WM_CHAR each";
}

// The peak working set of `process` in KiB, as text, or "unknown".
std::string PeakKib(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) return "unknown";
  return std::to_string(counters.PeakWorkingSetSize / 1024) + " KiB";
}

// The box's whole text, however long, or nothing when the box does not answer.
std::optional<std::wstring> BoxText(HWND box) {
  const std::optional<LRESULT> length = Send(box, WM_GETTEXTLENGTH, 0, 0, kAnswerTimeoutMs);
  if (!length) return std::nullopt;
  std::wstring text(static_cast<std::size_t>(*length) + 1, L'\0');
  const std::optional<LRESULT> copied =
      Send(box, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), kAnswerTimeoutMs);
  if (!copied) return std::nullopt;
  text.resize(static_cast<std::size_t>(*copied));
  return text;
}

// The first and last few units of `text` in hexadecimal, for a failure to show.
std::string Ends(std::wstring_view text) {
  const auto hex = [](std::wstring_view units) {
    std::string out;
    for (const wchar_t unit : units) {
      char code[8];
      std::snprintf(code, sizeof code, " %04X", static_cast<unsigned>(unit));
      out += code;
    }
    return out;
  };
  if (text.size() <= 12) return hex(text);
  return hex(text.substr(0, 6)) + " ..." + hex(text.substr(text.size() - 6));
}

int Fail(const std::string& what) {
  Print("FAIL: " + what + "\n");
  return 1;
}

// Why `window` gave no answer: its process's end, where it has ended.
std::string Silence(HANDLE process) {
  DWORD status = 0;
  if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0 && GetExitCodeProcess(process, &status)) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", status);
    return "the program has ended with status " + std::string(code);
  }
  return "the program runs but does not answer";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::optional<Options> options = ReadOptions(argc, argv);
  if (!options) return 2;
  HWND window = harusem::win32::WaitForWindow(nullptr, argv[1]);
  HWND box = window ? harusem::win32::ChildNamed(window, argv[2]) : nullptr;
  if (!box)
    return Fail("no box " + harusem::win32::ToUtf8(argv[2]) + " in a window titled " +
                harusem::win32::ToUtf8(argv[1]));
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  const std::unique_ptr<void, decltype(&CloseHandle)> owned(
      OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id),
      &CloseHandle);
  HANDLE process = owned.get();
  if (!process) return Fail("cannot open the program's process");

  const std::wstring text = TextToSend(*options);
  std::string what =
      MessageName(options->how) + " of " + std::to_string(text.size()) + " characters";
  for (const auto& [at, unit] : options->replaced)
    what.append(",")
        .append(Ends(std::wstring_view(&unit, 1)))
        .append(" at ")
        .append(std::to_string(at));
  Print(what + "\n");
  if (!Send(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""), kAnswerTimeoutMs))
    return Fail("the box did not take an empty text: " + Silence(process));
  if (options->how == L"paste" && !SetClipboardText(text)) return Fail("cannot set the clipboard");
  const std::string peakBefore = PeakKib(process);

  const auto start = std::chrono::steady_clock::now();
  const bool handled = SendText(box, options->how, text);
  const auto sent = std::chrono::steady_clock::now();
  const bool answered = Send(window, WM_NULL, 0, 0, kAnswerTimeoutMs).has_value();
  // A window that is only slow answers in the end: how long it took is worth showing.
  const bool answeredLate = !answered && Send(window, WM_NULL, 0, 0).has_value();
  const auto end = std::chrono::steady_clock::now();
  const auto ms = [](auto duration) {
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count()) +
           " ms";
  };
  Print("  handled: " + std::string(handled ? "yes" : "no") + ", after " + ms(sent - start) +
        "; the window answered " +
        (answered || answeredLate ? ms(end - sent) + " after that" : "not") + "\n");
  Print("  the program's peak working set: " + peakBefore + " before, " + PeakKib(process) +
        " after\n");
  if (!handled)
    return Fail("the box did not handle it within " + std::to_string(kHandlingTimeoutMs) +
                " ms: " + Silence(process));
  if (!answered && !answeredLate)
    return Fail("the window did not answer after it: " + Silence(process));

  const std::optional<std::wstring> held = BoxText(box);
  if (!held) return Fail("the box did not give its text back: " + Silence(process));
  Print("  the box holds " + std::to_string(held->size()) + " characters:" + Ends(*held) + "\n");
  const std::wstring_view expected = std::wstring_view(text).substr(0, options->keep);
  if (*held != expected)
    return Fail("expected the box to hold the first " + std::to_string(expected.size()) +
                " characters sent," + Ends(expected) + "; it holds " +
                std::to_string(held->size()) + "," + Ends(*held));
  if (!answered)
    return Fail("the window answered only " + ms(end - sent) + " after it, expected within " +
                ms(std::chrono::milliseconds(kAnswerTimeoutMs)));
  return 0;
}
