#include <windows.h>
// Needs windows.h before it.
#include <commctrl.h>

#include "ui/win32/form1_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  // Version 6 of the common controls, which the manifest asks for: the system's visual style.
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  harusem::win32::Form1 form1(instance, harusem::LocalToday);
  if (!form1.handle()) return 1;
  form1.Show(showCommand);
  return harusem::win32::RunMessageLoop(form1.handle());
}
