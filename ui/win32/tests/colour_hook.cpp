// A message hook that system_colours puts on the thread of a running window: the first time it
// runs, inside that window's process, it sets the system's colours that the test asked for
// (see colour_hook.h), which tells every window of the change, and says it has.
#include "ui/win32/tests/colour_hook.h"

namespace {

void MakeTheChange() {
  HANDLE memory = OpenFileMappingW(FILE_MAP_READ, FALSE, harusem::win32::kColourChangeMemory);
  if (!memory) return;
  const auto* change = static_cast<const harusem::win32::ColourChange*>(
      MapViewOfFile(memory, FILE_MAP_READ, 0, 0, sizeof(harusem::win32::ColourChange)));
  if (change && SetSysColors(change->count, change->elements, change->colours)) {
    if (HANDLE made = OpenEventW(EVENT_MODIFY_STATE, FALSE, harusem::win32::kColourChangeMade)) {
      SetEvent(made);
      CloseHandle(made);
    }
  }
  if (change) UnmapViewOfFile(change);
  CloseHandle(memory);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    ChangeColours(int code, WPARAM wParam, LPARAM lParam) {
  static bool made = false;
  if (code >= 0 && !made) {
    made = true;
    MakeTheChange();
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
