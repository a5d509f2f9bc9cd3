#pragma once

namespace harusem {

// True when a windowing platform is chosen for the program: an X display, a Wayland display,
// or a Qt platform named by QT_QPA_PLATFORM or a -platform argument. Without one the toolkit
// would abort and dump core.
bool CanReachDisplay(int argc, char** argv);

// Says on standard error, in one line, that there is no display; returns the exit status 1.
int ReportNoDisplay();

// The application's name, display name and version, for the window system and the toolkit.
void DescribeApplication();

}  // namespace harusem
