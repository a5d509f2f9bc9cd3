#pragma once

class QWidget;

namespace harusem::window_system {

// Keeps `window`, a top-level window of fixed size, at that size when its frame or the window
// system maximises it or makes it full screen: the window then asks to be normal again at
// once. Meanwhile its size follows the window system's, because weston ends a Wayland client
// whose maximised window keeps a size of its own, and the toolkit's own Wayland frame offers a
// maximise button whatever the window asks. Under X11 some window managers (weston's for
// XWayland) maximise a fixed-size window too; another X client that resizes the window past
// any window manager is the X11 layer's to answer (x11/other_clients.h). Call before the
// window is first shown.
void KeepFixedSize(QWidget& window);

}  // namespace harusem::window_system
