// Changes the system's colours while a window runs, as the colour settings do, for the test of
// the window under a high-contrast scheme. Run under the same Wine server as the window.
//
// Usage: system_colours set TITLE NAME=RRGGBB...
//            gives each colour of that name (a value's name under the registry's
//            Control Panel\Colors) that value, for this session, from inside the process of
//            the window titled TITLE (see colour_hook.h), which tells every window
//        system_colours high_contrast on|off
//            asks for high contrast to be switched on or off, and prints whether it is
// Exits 1, saying why, where the system refuses.
#include <windows.h>

#include <array>
#include <cwchar>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ui/win32/tests/colour_hook.h"
#include "ui/win32/tests/running_window.h"

namespace {

using harusem::win32::Print;

// The colours a window's controls draw in, by the names the registry gives them.
constexpr std::array<std::pair<std::wstring_view, int>, 12> kColourNames{{
    {L"Window", COLOR_WINDOW},
    {L"WindowText", COLOR_WINDOWTEXT},
    {L"WindowFrame", COLOR_WINDOWFRAME},
    {L"ButtonFace", COLOR_BTNFACE},
    {L"ButtonText", COLOR_BTNTEXT},
    {L"ButtonShadow", COLOR_BTNSHADOW},
    {L"ButtonHilight", COLOR_BTNHIGHLIGHT},
    {L"ButtonLight", COLOR_3DLIGHT},
    {L"ButtonDkShadow", COLOR_3DDKSHADOW},
    {L"GrayText", COLOR_GRAYTEXT},
    {L"Hilight", COLOR_HIGHLIGHT},
    {L"HilightText", COLOR_HIGHLIGHTTEXT},
}};

struct Setting {
  int element;
  COLORREF colour;
};

// NAME=RRGGBB as a colour setting, or nothing where it is none.
std::optional<Setting> SettingOf(std::wstring_view argument) {
  const std::size_t equals = argument.find(L'=');
  if (equals == std::wstring_view::npos || argument.size() != equals + 7) return std::nullopt;
  const std::wstring_view name = argument.substr(0, equals);
  const std::wstring hex(argument.substr(equals + 1));
  wchar_t* end = nullptr;
  const unsigned long rgb = std::wcstoul(hex.c_str(), &end, 16);
  if (*end != L'\0') return std::nullopt;
  for (const auto& [known, element] : kColourNames) {
    if (known == name) return Setting{element, RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF)};
  }
  return std::nullopt;
}

// colour_hook.dll, which stands beside this program.
HMODULE LoadColourHook() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
  path.replace(path.find_last_of(L'\\') + 1, std::wstring::npos, L"colour_hook.dll");
  return LoadLibraryW(path.c_str());
}

int SetColours(const wchar_t* title, int count, wchar_t** arguments) {
  harusem::win32::ColourChange change{};
  if (count > static_cast<int>(std::size(change.elements))) {
    Print("too many colours\n");
    return 1;
  }
  for (int i = 0; i < count; ++i) {
    const std::optional<Setting> setting = SettingOf(arguments[i]);
    if (!setting) {
      Print("not a colour setting: " + harusem::win32::ToUtf8(arguments[i]) + "\n");
      return 1;
    }
    change.elements[i] = setting->element;
    change.colours[i] = setting->colour;
  }
  change.count = count;

  HANDLE memory = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                     sizeof change, harusem::win32::kColourChangeMemory);
  void* view = memory ? MapViewOfFile(memory, FILE_MAP_WRITE, 0, 0, sizeof change) : nullptr;
  HANDLE made = CreateEventW(nullptr, TRUE, FALSE, harusem::win32::kColourChangeMade);
  HWND window = harusem::win32::WaitForWindow(nullptr, title);
  HMODULE hook = LoadColourHook();
  const auto procedure = hook ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void (*)()>(
                                    GetProcAddress(hook, harusem::win32::kColourHookProcedure)))
                              : nullptr;
  bool set = false;
  if (!view || !made || !window || !procedure) {
    Print("cannot reach the window's process\n");
  } else {
    CopyMemory(view, &change, sizeof change);
    HHOOK installed = SetWindowsHookExW(WH_GETMESSAGE, procedure, hook,
                                        GetWindowThreadProcessId(window, nullptr));
    // Any message runs the hook as the window takes it.
    PostMessageW(window, WM_NULL, 0, 0);
    set = installed && WaitForSingleObject(made, 10'000) == WAIT_OBJECT_0;
    Print(set ? "colours set\n" : "the colours were not set within ten seconds\n");
    if (installed) UnhookWindowsHookEx(installed);
  }
  if (made) CloseHandle(made);
  if (view) UnmapViewOfFile(view);
  if (memory) CloseHandle(memory);
  return set ? 0 : 1;
}

int SetHighContrast(bool on) {
  HIGHCONTRASTW asked{sizeof asked, on ? HCF_HIGHCONTRASTON : 0u, nullptr};
  if (!SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof asked, &asked, SPIF_SENDCHANGE)) {
    Print("the system refused to switch high contrast, error " + std::to_string(GetLastError()) +
          "\n");
    return 1;
  }
  HIGHCONTRASTW now{sizeof now, 0, nullptr};
  SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof now, &now, 0);
  Print(std::string("high contrast ") + (now.dwFlags & HCF_HIGHCONTRASTON ? "on" : "off") + "\n");
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring_view command = argc > 1 ? argv[1] : L"";
  if (command == L"set" && argc > 3) return SetColours(argv[2], argc - 3, argv + 3);
  if (command == L"high_contrast" && argc == 3)
    return SetHighContrast(argv[2] == std::wstring_view(L"on"));
  Print("usage: system_colours set TITLE NAME=RRGGBB... | high_contrast on|off\n");
  return 2;
}
