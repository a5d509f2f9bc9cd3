#pragma once

#include <QApplication>
#include <QString>

#include <optional>

#include "ui/qt/standard_streams.h"

class QCoreApplication;

namespace harusem {

// The toolkit as the program starts it: on the platform the user asked for or the program
// prefers (platform_choice.h), with a screen to show the window on, described, and with its
// own texts in Korean. Its messages, and whatever else is written to standard error, are held
// in the program's StartupStreams from before it connects to the window system until
// releaseMessages. One at a time.
class Toolkit {
 public:
  // Starts the toolkit with the program's own `argc` and `argv`, which it keeps. If it finds no
  // usable platform or display, and would abort with its own advice, or starts on a platform
  // with no screen, the program ends there as endWithNoDisplay does. Says on standard error
  // when no installed font can draw Hangul; the program goes on.
  Toolkit(StartupStreams& streams, int& argc, char** argv);
  // Lets the messages through as releaseMessages does.
  ~Toolkit();
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;

  QApplication& app() { return *app_; }

  // Says in one line on standard error, the only one, which platform and display were tried
  // and found unusable, and ends the program at once with exit status 1.
  [[noreturn]] void endWithNoDisplay();

  // Writes the held messages to standard error, in the order they came, and lets later ones
  // through as they come.
  void releaseMessages();

 private:
  StartupStreams& streams_;
  // Names what the user asked for, not the program's preference.
  QString noDisplayLine_;
  std::optional<QApplication> app_;
};

// The application's name, version, desktop entry and icon, for the window system.
void DescribeApplication();

// Makes the toolkit's own texts Korean ("확인" on the message boxes' button) from Qt's
// translation qtbase_ko.qm in `directory`. Returns false, and changes nothing, when the file
// cannot be loaded: the program then shows the toolkit's built-in English texts.
bool UseKoreanToolkitTexts(QCoreApplication& app, const QString& directory);

// Where Qt's own translations are installed.
QString ToolkitTranslationsDirectory();

}  // namespace harusem
