#pragma once

#include <windows.h>

namespace harusem::win32 {

// Bounds every way a text enters `box`, an EDIT control, to kTextBoxCharacterLimit UTF-16 code
// units, cut as UnitsThatFit cuts: WM_SETTEXT and EM_REPLACESEL, from this program or any
// other, take only the first characters of their text that fit, reading no further into it;
// a paste (WM_PASTE, which Ctrl+V, Shift+Insert and the context menu send) reads from the
// clipboard only what fits; keys and WM_CHAR stop at the box's limit, which stays
// kTextBoxCharacterLimit whatever EM_SETLIMITTEXT another program sends. Whatever the text's
// length, the box then costs what a full box costs. False when the box could not be bound.
bool BoundEntry(HWND box);

}  // namespace harusem::win32
