#pragma once

class QApplication;
class QWidget;

// What the program adds to the toolkit on X11: the X11 layer's one entry point for the
// application, and with selection.h, for the boxes' pastes, all that it offers.
namespace harusem::x11 {

// On X11, makes the program's title properties read right in every locale; and from then on,
// when another client destroys `mainWindow`'s native window, ends the program with status 0,
// as when the user closes it, and when it destroys another of its windows, closes and deletes
// that window, so that a modal box gives the main window back and the next one is made anew.
// Keeps the windows of fixed size at their size when other clients resize them, and drops
// the messages from other clients that the toolkit would only complain of on standard error
// (other_clients.h).
// Ignores the drag messages of other clients that name one of the program's windows as their
// source, which would leave that window deaf for good (drag_guard.h).
// Call after making the main window and before showing it. Does nothing elsewhere.
void Attach(QApplication& app, QWidget& mainWindow);

}  // namespace harusem::x11
