#pragma once

class QApplication;
struct xcb_connection_t;

// What any other X client can do to the program's windows, through the toolkit, that the
// program stands against. Each function installs a filter of the toolkit's X events; call each
// once, on X11, with the toolkit's own connection.
namespace harusem::x11 {

// Keeps every window of the program whose size is fixed (its minimum size its maximum: the
// main window, the message boxes) at that size. The fixed size is only a hint to a window
// manager; with none running, any client can configure the window to any size, up to
// 32767 x 32767, and any client can send the window a ConfigureNotify of a size it does not
// have. The toolkit would take either as the window's size and paint it into a buffer of that
// size, 4 GiB at the most. Neither reaches the toolkit: a window resized is configured back, a
// size made up is dropped. A window that a window manager manages is left to it, as it is the
// only client whose configures reach the window then. (fixed_size.cpp)
void KeepFixedSizes(QApplication& app, xcb_connection_t* connection);

// Drops the client messages to the program's windows that the toolkit does nothing with but
// write a warning on standard error, a line each (two for a WM_PROTOCOLS message that names no
// atom, which the toolkit calls a bad atom as well): a WM_PROTOCOLS message for a protocol the
// toolkit does not take part in, or a message of a type it does not know. Any client can send
// them, as many as it likes, and fill the log. The first one is told of in one line on
// standard error; the others go unsaid. (client_messages.cpp)
void IgnoreUnknownClientMessages(QApplication& app, xcb_connection_t* connection);

}  // namespace harusem::x11
