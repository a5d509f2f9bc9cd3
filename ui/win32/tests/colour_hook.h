#pragma once

#include <windows.h>

// What system_colours hands to colour_hook.dll, which it loads into the process of a running
// window to set the system's colours from inside it. Wine tells every window of a change of the
// colours, but a program that runs keeps the colours it read at its start, whichever process
// set them; set from inside its own process they are the ones it draws in from then on, as a
// change of the colours is for every program on Windows.
namespace harusem::win32 {

// The colours to set: SetSysColors's arguments.
struct ColourChange {
  int count;
  int elements[32];
  COLORREF colours[32];
};

// The shared memory that holds the ColourChange, and the event set once it has been made.
inline constexpr wchar_t kColourChangeMemory[] = L"Local\\harusem-test-colour-change";
inline constexpr wchar_t kColourChangeMade[] = L"Local\\harusem-test-colour-change-made";
// colour_hook.dll's WH_GETMESSAGE hook procedure, which makes the change the first time it runs.
inline constexpr char kColourHookProcedure[] = "ChangeColours";

}  // namespace harusem::win32
