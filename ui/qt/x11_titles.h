#pragma once

class QApplication;

namespace harusem {

// Makes the legacy title properties of every window of the program, WM_NAME and
// WM_ICON_NAME, hold its title in UTF-8, labelled so (UTF8_STRING), as _NET_WM_NAME does.
// The toolkit writes them through the C library's locale, which it assumes to be UTF-8: in
// another locale (C, POSIX, ko_KR.EUC-KR) they end up as UTF-8 bytes labelled Latin-1 or as
// garbled compound text, and window lists, pagers and tools that read them show nonsense for
// "하루셈". Does nothing but on X11.
void WriteTitlesInUtf8(QApplication& app);

}  // namespace harusem
