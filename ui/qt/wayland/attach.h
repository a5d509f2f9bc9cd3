#pragma once

class QWidget;

namespace harusem::wayland {

// What the program needs of a Wayland compositor, and of the window managers that XWayland
// sessions run, that the toolkit leaves out:
// - `mainWindow`, of fixed size, keeps that size when its frame or the compositor maximises it
//   or makes it full screen (keep_fixed_size.h);
// - a modal box keeps the keyboard when the window it blocks is clicked.
// Harmless elsewhere. Call after making the main window and before showing it.
void Attach(QWidget& mainWindow);

}  // namespace harusem::wayland
