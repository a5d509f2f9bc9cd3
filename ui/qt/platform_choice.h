#pragma once

#include <QString>

namespace harusem {

// What the user asked the toolkit to connect to, by the toolkit's own arguments or the
// environment, before the program adds a preference of its own.
struct DisplayAsked {
  // By -platform, which the toolkit prefers, or QT_QPA_PLATFORM; empty where none was named.
  QString platform;
  // By -display (also given with two dashes), which the toolkit prefers, or DISPLAY.
  QString xDisplay;
  // By WAYLAND_DISPLAY.
  QString waylandDisplay;
  // As the toolkit itself tells a Wayland session: a Wayland display, or XDG_SESSION_TYPE.
  bool waylandSession = false;
};

// Reads what was asked from the program's own arguments and its environment.
DisplayAsked ReadDisplayAsked(int argc, char** argv);

// The one line that says no window can be shown, naming what was asked, for example
//   하루셈: 창을 띄울 화면에 연결할 수 없습니다 (X 화면 :5).
QString NoDisplayLine(const DisplayAsked& asked);

// In a Wayland session that also offers X11 (XWayland, as GNOME's and KDE's do), asks the
// toolkit for X11 first and for Wayland only where X11 cannot be reached, unless the user
// named a platform. There the compositor frames the window as on any X desktop: a close box
// only, at a fixed size. Under Wayland the toolkit draws the frame itself where the
// compositor does not (weston, GNOME), with minimise and maximise whatever the window asks,
// and a maximise that weston ends the program for. Call before the QApplication is made.
void PreferX11InWaylandSessions(const DisplayAsked& asked);

}  // namespace harusem
