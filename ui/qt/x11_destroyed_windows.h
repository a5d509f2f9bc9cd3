#pragma once

class QApplication;
class QWidget;

namespace harusem {

// Another X client can destroy the program's windows, which the toolkit does not notice: the
// program would linger with no window, or stay blocked behind a message box that is gone.
// From now on, when `mainWindow`'s native window is destroyed from outside, the program ends
// with status 0, as when the user closes it; when another of its windows is, that window is
// closed and deleted, so that a modal box gives the main window back and the next one is made
// anew. Does nothing but on X11.
void EndWhenDestroyedFromOutside(QApplication& app, QWidget& mainWindow);

}  // namespace harusem
