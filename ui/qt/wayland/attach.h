#pragma once

class QGuiApplication;

namespace harusem::wayland {

// What the program needs of a Wayland compositor that the toolkit leaves out: a modal box
// keeps the keyboard when the window it blocks is clicked. Does nothing on other platforms,
// where the box keeps it without help. Call before showing the main window.
void Attach(QGuiApplication& app);

}  // namespace harusem::wayland
