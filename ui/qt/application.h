#pragma once

#include <QString>

class QCoreApplication;
class QFont;

namespace harusem {

// True when a windowing platform can be chosen for the program: on Linux and the other X11
// and Wayland systems, an X display, a Wayland display, or a Qt platform named by
// QT_QPA_PLATFORM or a -platform argument; elsewhere always. Without one the toolkit would
// abort and dump core.
bool CanReachDisplay(int argc, char** argv);

// Says on standard error, in one line, that there is no display; returns the exit status 1.
int ReportNoDisplay();

// True when `font`, or a font that the toolkit falls back on for it, has a glyph for each
// Hangul letter of the window. Without one, the labels, the button and the message boxes show
// empty boxes instead of letters.
bool CanDrawHangul(const QFont& font);

// Says on standard error, in one line, that no installed font has Hangul glyphs and which
// package brings one. The program goes on: its numbers and the boxes still work.
void ReportNoHangulFont();

// The application's name, version, desktop entry and icon, for the window system.
void DescribeApplication();

// Makes the toolkit's own texts Korean ("확인" on the message boxes' button) from Qt's
// translation qtbase_ko.qm in `directory`. Returns false, and changes nothing, when the file
// cannot be loaded: the program then shows the toolkit's built-in English texts.
bool UseKoreanToolkitTexts(QCoreApplication& app, const QString& directory);

// Where Qt's own translations are installed.
QString ToolkitTranslationsDirectory();

}  // namespace harusem
