#pragma once

#include <QApplication>
#include <QString>

#include <optional>

#include "ui/qt/form1.h"

class QCoreApplication;
class QWidget;

namespace harusem {

// The program: its start-up, in the order each step needs, and its event loop. main is
//   harusem::Application app(argc, argv);
//   return app.exec();
class Application {
 public:
  // Starts the program up to its event loop: standard streams that survive being closed and
  // the toolkit's messages held, X11 preferred in Wayland sessions that offer it, then the
  // toolkit, a check that it has a screen, the check for a Hangul font, the application's
  // description and the toolkit's Korean texts, then the window, what the window system needs
  // of it, and the window shown, the held messages let out. Where no window can be shown the
  // program ends there, with status 1 and one line on standard error. `argc` and `argv` are
  // the program's, which the toolkit keeps.
  Application(int& argc, char** argv, TodayClock today = LocalToday);

  // Runs the event loop until the window is closed; returns the program's exit status. Under
  // Wayland it ends the program with that status instead, without the toolkit's teardown.
  int exec();

  Form1& window() { return *window_; }

 private:
  std::optional<QApplication> toolkit_;
  std::optional<Form1> window_;
};

// False when the window could not be given a window of the platform's to show it in.
bool IsShown(const QWidget& window);

// The application's name, version, desktop entry and icon, for the window system.
void DescribeApplication();

// Makes the toolkit's own texts Korean ("확인" on the message boxes' button) from Qt's
// translation qtbase_ko.qm in `directory`. Returns false, and changes nothing, when the file
// cannot be loaded: the program then shows the toolkit's built-in English texts.
bool UseKoreanToolkitTexts(QCoreApplication& app, const QString& directory);

// Where Qt's own translations are installed.
QString ToolkitTranslationsDirectory();

}  // namespace harusem
