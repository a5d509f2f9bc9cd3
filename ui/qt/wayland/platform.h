#pragma once

#include <QGuiApplication>

namespace harusem::wayland {

// True when the toolkit runs on Wayland itself (its platform "wayland", or one named after it
// such as "wayland-egl"), not on X11 through XWayland. Known once the QApplication is made.
inline bool IsCurrentPlatform() { return QGuiApplication::platformName().startsWith(u"wayland"); }

}  // namespace harusem::wayland
