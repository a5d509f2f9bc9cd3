#pragma once

#include "ui/qt/form1.h"
#include "ui/qt/standard_streams.h"
#include "ui/qt/toolkit.h"

class QWidget;

namespace harusem {

// The program: its start-up and its event loop. main is
//   harusem::Application app(argc, argv);
//   return app.exec();
class Application {
 public:
  // Starts the program up to its event loop: the standard streams held (standard_streams.h),
  // the toolkit started (toolkit.h), then the window, what the window system needs of it, and
  // the window shown, the held messages let out. Where no window can be shown the program ends
  // there, with status 1 and one line on standard error. `argc` and `argv` are the program's,
  // which the toolkit keeps.
  Application(int& argc, char** argv, TodayClock today = LocalToday);

  // Runs the event loop until the window is closed; returns the program's exit status. Under
  // Wayland it ends the program with that status instead, without the toolkit's teardown.
  int exec();

  Form1& window() { return window_; }

 private:
  // Made in this order, each before what needs it: the streams are held before the toolkit
  // connects to the window system, and the window needs the toolkit.
  StartupStreams streams_;
  Toolkit toolkit_;
  Form1 window_;
};

// False when the window could not be given a window of the platform's to show it in.
bool IsShown(const QWidget& window);

}  // namespace harusem
