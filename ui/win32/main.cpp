/*
 * Runs the form, passing LocalToday uncalled so each count reads the current date.
 */
#include <windows.h>

#include "ui/win32/form1_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  return harusem::win32::RunForm1(instance, showCommand, harusem::LocalToday);
}
