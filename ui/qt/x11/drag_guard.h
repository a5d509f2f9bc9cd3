#pragma once

class QApplication;

namespace harusem::x11 {

// From now on, ignores the messages of a drag (enter, position, leave, drop) that name one of
// the program's own windows as the drag's source. At an enter the toolkit hands the events of
// the source's window to the drag, which drops them, and has the server send it that window's
// property changes alone: an enter naming the main window, or a message box, would leave it
// taking no click, no key and no close request ever again. The toolkit hands the program's own
// drags to its windows itself, never through the server, so only another client sends such a
// message. Call once, on X11.
void IgnoreDragsNamingOwnWindows(QApplication& app);

}  // namespace harusem::x11
