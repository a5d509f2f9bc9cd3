#pragma once

class QApplication;
class QWidget;

// What the program needs of the window system it runs on that the toolkit leaves out: the
// start-up's one entry point to this folder and to the X11 and Wayland layers.
namespace harusem::window_system {

// On every platform, keeps `mainWindow`, of fixed size, at that size through maximise and
// full-screen requests (keep_fixed_size.h); then adds the Wayland layer's part on Wayland
// (wayland/attach.h) and the X11 layer's on X11 (x11/attach.h). Call after making the main
// window and before showing it.
void Attach(QApplication& app, QWidget& mainWindow);

}  // namespace harusem::window_system
