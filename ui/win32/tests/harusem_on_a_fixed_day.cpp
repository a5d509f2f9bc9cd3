// harusem.exe as it is, but for its clock: today is the day given on the command line, so that
// a test that drives the window from outside knows the answer it must show, to the letter.
// Usage: harusem_on_a_fixed_day YYYY-MM-DD
#include <windows.h>

#include <chrono>
#include <cwchar>
#include <optional>
#include <string_view>

#include "ui/win32/form1_window.h"

namespace {

// The day that `text` names as YYYY-MM-DD, or nothing where it names none.
std::optional<std::chrono::year_month_day> DayNamed(const wchar_t* text) {
  int year = 0;
  unsigned month = 0, day = 0;
  wchar_t after = L'\0';
  if (std::swscanf(text, L"%4d-%2u-%2u%lc", &year, &month, &day, &after) != 3) return std::nullopt;
  const std::chrono::year_month_day named{std::chrono::year{year} / month / day};
  if (!named.ok()) return std::nullopt;
  return named;
}

void WriteError(std::string_view text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written,
            nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand) {
  const std::optional<std::chrono::year_month_day> today = DayNamed(commandLine);
  if (!today) {
    WriteError("harusem_on_a_fixed_day: give today's date as YYYY-MM-DD\n");
    return 2;
  }
  return harusem::win32::RunForm1(instance, showCommand, [day = *today] { return day; });
}
