#include "ui/win32/bounded_entry.h"

// Needs windows.h before it.
#include <commctrl.h>

#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <string>
#include <string_view>

#include "ui/form1_layout.h"
#include "ui/units_that_fit.h"

namespace harusem::win32 {
namespace {

constexpr auto kLimit = static_cast<std::size_t>(kTextBoxCharacterLimit);
// The bound among the box's subclasses, should it ever have others.
constexpr UINT_PTR kSubclassId = 1;

// The text at `text` as far as its NUL, or as its first `most` code units where it is longer:
// a text of millions of characters is not read past them.
std::wstring_view Leading(const wchar_t* text, std::size_t most) {
  return text ? std::wstring_view(text, wcsnlen(text, most)) : std::wstring_view();
}

// Reads the text of a message's lParam as Leading does.
auto TextAt(LPARAM lParam) {
  return [text = reinterpret_cast<const wchar_t*>(lParam)](std::size_t most) {
    return Leading(text, most);
  };
}

// What every text that enters the box is cut to: the first code units that fit in `room`, at a
// character boundary, of the text that `read(most)` gives as far as `most` code units;
// NUL-terminated for the EDIT control.
template <typename Read>
std::wstring Fitting(Read read, std::size_t room) {
  // One code unit past the room tells whether the text goes on, and so whether to cut it.
  const auto text = read(room + 1);
  const std::wstring_view units(text);
  return std::wstring(units.substr(0, UnitsThatFit(units, room)));
}

// How many code units a text that replaces the box's selection may have.
std::size_t Room(HWND box) {
  DWORD start = 0;
  DWORD end = 0;
  DefSubclassProc(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const LRESULT kept =
      DefSubclassProc(box, WM_GETTEXTLENGTH, 0, 0) - static_cast<LRESULT>(end - start);
  return static_cast<std::size_t>(std::clamp<LRESULT>(kTextBoxCharacterLimit - kept, 0, kLimit));
}

// The clipboard's text as far as its first `most` code units: what a clipboard of any size
// costs here is a box's worth.
std::wstring ClipboardText(HWND box, std::size_t most) {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(box)) return {};
  std::wstring text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
      // A text that lacks its NUL ends with its memory. Made and moved in, not assigned from
      // the view: that assignment is one of the C++ runtime's own functions, which would link
      // in all of its wide strings' code (22 KB) for this one call.
      text = std::wstring(Leading(units, std::min(most, GlobalSize(data) / sizeof(wchar_t))));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// Replaces the box's selection with what Fitting keeps of the text that `read` gives: the text
// of EM_REPLACESEL, or of a paste.
template <typename Read>
LRESULT ReplaceSelection(HWND box, WPARAM canUndo, Read read) {
  const std::wstring fitting = Fitting(read, Room(box));
  return DefSubclassProc(box, EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(fitting.c_str()));
}

LRESULT CALLBACK BoundedEntryProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR) {
  switch (message) {
    case WM_SETTEXT: {
      // The EDIT control takes a whole WM_SETTEXT whatever its limit, and lays all of it out.
      const std::wstring fitting = Fitting(TextAt(lParam), kLimit);
      return DefSubclassProc(box, WM_SETTEXT, wParam, reinterpret_cast<LPARAM>(fitting.c_str()));
    }
    case EM_REPLACESEL:
      return ReplaceSelection(box, wParam, TextAt(lParam));
    case WM_PASTE:
      // Left to the EDIT control, a paste reads the whole clipboard before it keeps what fits.
      ReplaceSelection(box, TRUE, [box](std::size_t most) { return ClipboardText(box, most); });
      return 0;
    case EM_SETLIMITTEXT:
      // The limit bounds the keys and WM_CHAR: it is the program's, not another program's.
      return 0;
    case WM_NCDESTROY:
      RemoveWindowSubclass(box, &BoundedEntryProc, kSubclassId);
      break;
  }
  return DefSubclassProc(box, message, wParam, lParam);
}

}  // namespace

bool BoundEntry(HWND box) {
  // An EDIT box stops typing at 30,000 characters unless told otherwise.
  SendMessageW(box, EM_SETLIMITTEXT, kTextBoxCharacterLimit, 0);
  return SetWindowSubclass(box, &BoundedEntryProc, kSubclassId, 0);
}

}  // namespace harusem::win32
