#pragma once

#include <QApplication>
#include <QString>

#include <optional>

#include "ui/qt/form1.h"

class QCoreApplication;
class QFont;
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

// Keeps closed standard streams from ending or confusing the program: a stream that is not
// open at all gets /dev/null, so that no file or connection opened later takes its number and
// receives the toolkit's warnings, and writing to a pipe nobody reads any more fails quietly
// instead of raising SIGPIPE. The first step of the start-up.
void SurviveClosedStandardStreams();

// Holds the toolkit's messages, and whatever else is written to standard error (the window
// system's own libraries write there directly), while the toolkit connects to the window
// system, from now until ReleaseToolkitMessages. If the toolkit finds no usable platform or
// display there, and would abort with its own advice, the program instead says in one line on
// standard error, the only one, which platform and display it tried and exits with status 1.
// Call before the QApplication is made, with the program's own arguments, which the toolkit
// reads from then on.
void HoldToolkitMessagesUntilStarted(int argc, char** argv);

// In a Wayland session that also offers X11 (XWayland, as GNOME's and KDE's do), asks the
// toolkit for X11 first and for Wayland only where X11 cannot be reached, unless the user
// named a platform. There the compositor frames the window as on any X desktop: a close box
// only, at a fixed size. Under Wayland the toolkit draws the frame itself where the
// compositor does not (weston, GNOME), with minimise and maximise whatever the window asks,
// and a maximise that weston ends the program for. Call before the QApplication is made and
// after HoldToolkitMessagesUntilStarted, so that a line about no display names what the user
// asked for, not this.
void PreferX11InWaylandSessions(int argc, char** argv);

// False when the toolkit started on a platform that offers no screen to show a window on.
bool HasScreen();

// False when the window could not be given a window of the platform's to show it in.
bool IsShown(const QWidget& window);

// Says in one line on standard error which platform and display were tried and found
// unusable, drops the held messages, and ends the program at once with exit status 1. The
// half-started toolkit is not taken down: some platforms leak or fail there.
[[noreturn]] void EndWithNoDisplay();

// Writes the held messages to standard error, in the order they came, and lets later ones
// through as they come.
void ReleaseToolkitMessages();

// True when `font`, or a font that the toolkit falls back on for it, has a glyph for each
// Hangul letter of the window. Without one, the labels, the button and the message boxes show
// empty boxes instead of letters.
bool CanDrawHangul(const QFont& font);

// Says on standard error, in one line, that no installed font has Hangul glyphs and which
// package brings one. The program goes on: its numbers and the boxes still work.
void ReportNoHangulFont();

// The application's name, version, desktop entry and icon, for the window system.
void DescribeApplication();

// Adds what the program needs of the window system that shows `mainWindow` and that the
// toolkit leaves out: under Wayland and XWayland's window managers (wayland/attach.h), a
// fixed size that a maximise does not undo and a modal box that keeps the keyboard; on X11
// (x11/attach.h), titles that read right in every locale, and an end when the window is
// destroyed from outside. Call after making the main window and before showing it.
void AttachToWindowSystem(QApplication& app, QWidget& mainWindow);

// Makes the toolkit's own texts Korean ("확인" on the message boxes' button) from Qt's
// translation qtbase_ko.qm in `directory`. Returns false, and changes nothing, when the file
// cannot be loaded: the program then shows the toolkit's built-in English texts.
bool UseKoreanToolkitTexts(QCoreApplication& app, const QString& directory);

// Where Qt's own translations are installed.
QString ToolkitTranslationsDirectory();

}  // namespace harusem
