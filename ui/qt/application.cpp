#include "ui/qt/application.h"
#include "ui/qt/window_icon.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QStringList>
#include <QTextLayout>
#include <QTranslator>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

#include "ui/form1_layout.h"
#include "ui/qt/utf8_text.h"
#include "ui/qt/wayland/attach.h"

#ifdef HARUSEM_X11
#include "ui/qt/x11/attach.h"
#endif

namespace harusem {

namespace {

// What the toolkit was asked to connect to, for the line that says it could not.
QString displayTried;

// The value that follows the toolkit's option `option` ("-display", also given with two
// dashes) among the arguments, which the toolkit prefers; else the environment's `variable`.
QString OptionValue(int argc, char** argv, std::string_view option, const char* variable) {
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == option || (argument.starts_with('-') && argument.substr(1) == option))
      return QString::fromLocal8Bit(argv[i + 1]);
  }
  return qEnvironmentVariable(variable);
}

QString DescribeDisplayTried(int argc, char** argv) {
  QStringList tried;
  const QString platform = OptionValue(argc, argv, "-platform", "QT_QPA_PLATFORM");
  if (!platform.isEmpty()) tried << QStringLiteral("플랫폼 %1").arg(platform);
  const QString xDisplay = OptionValue(argc, argv, "-display", "DISPLAY");
  if (!xDisplay.isEmpty()) tried << QStringLiteral("X 화면 %1").arg(xDisplay);
  const QString waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
  if (!waylandDisplay.isEmpty()) tried << QStringLiteral("Wayland 화면 %1").arg(waylandDisplay);
  if (tried.isEmpty()) return QStringLiteral("DISPLAY와 WAYLAND_DISPLAY가 모두 비어 있습니다");
  return tried.join(QStringLiteral(", "));
}

void WriteLine(const QString& text) {
  const QByteArray line = (text + QLatin1Char('\n')).toUtf8();
  std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
  std::fflush(stderr);
}

// While the toolkit starts, standard error is an anonymous file that holds whatever is
// written to it, and the real standard error waits under another number. Libraries below the
// toolkit (libwayland, libxcb, Mesa) write their complaints straight to standard error, past
// any message handler. A file rather than a pipe: nobody reads a pipe before the window is
// shown, and a full one would stop the program.
enum class HeldOutput { Drop, Replay };

#ifdef Q_OS_LINUX
struct HeldStandardError {
  int real = -1;
  int held = -1;
};
HeldStandardError heldStandardError;

// Points standard error at a new anonymous file. Where none can be made, nothing is held.
void HoldStandardError() {
  std::fflush(stderr);
  const int held = memfd_create("harusem-held-messages", MFD_CLOEXEC);
  if (held == -1) return;
  const int real = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  if (real == -1 || dup2(held, STDERR_FILENO) == -1) {
    close(held);
    if (real != -1) close(real);
    return;
  }
  heldStandardError = {real, held};
}

// Writes all that `held` holds to standard error, from its start. A standard error that
// fails (a pipe whose reader has gone) ends the copy: there is nobody left to tell.
void CopyToStandardError(int held) {
  char buffer[4096];
  for (off_t offset = 0;;) {
    const ssize_t got = pread(held, buffer, sizeof buffer, offset);
    if (got == -1 && errno == EINTR) continue;
    if (got <= 0) return;
    offset += got;
    for (ssize_t written = 0; written < got;) {
      const ssize_t put =
          write(STDERR_FILENO, buffer + written, static_cast<std::size_t>(got - written));
      if (put == -1 && errno == EINTR) continue;
      if (put <= 0) return;
      written += put;
    }
  }
}

// Gives standard error back its real destination, there first replaying or else dropping
// what was held.
void UnholdStandardError(HeldOutput output) {
  const HeldStandardError held = std::exchange(heldStandardError, {});
  if (held.real == -1) return;
  std::fflush(stderr);
  dup2(held.real, STDERR_FILENO);
  close(held.real);
  if (output == HeldOutput::Replay) CopyToStandardError(held.held);
  close(held.held);
}
#else
void HoldStandardError() {}
void UnholdStandardError(HeldOutput) {}
#endif

// Says in one line on standard error which platform and display were tried and found
// unusable, drops the held messages, and ends the program at once with exit status 1. The
// half-started toolkit is not taken down: some platforms leak or fail there.
[[noreturn]] void EndWithNoDisplay() {
  UnholdStandardError(HeldOutput::Drop);
  WriteLine(QStringLiteral("하루셈: 창을 띄울 화면에 연결할 수 없습니다 (%1).").arg(displayTried));
  std::_Exit(1);
}

void HoldOrGiveUp(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    WriteLine(qFormatLogMessage(type, context, message));
    return;
  }
  // The toolkit found no platform to run on. Its own message lists plugins and advises a
  // reinstall, which helps no user whose display is simply not there, and it would abort and
  // dump core: say what was tried, and end as a program that cannot start does.
  EndWithNoDisplay();
}

// Keeps closed standard streams from ending or confusing the program: a stream that is not
// open at all gets /dev/null, so that no file or connection opened later takes its number and
// receives the toolkit's warnings, and writing to a pipe nobody reads any more fails quietly
// instead of raising SIGPIPE. The first step of the start-up.
void SurviveClosedStandardStreams() {
#ifdef Q_OS_UNIX
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    // open() takes the lowest free number, which is this one, the ones below being open.
    if (fcntl(stream, F_GETFD) == -1 && errno == EBADF) open("/dev/null", O_RDWR);
  }
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

// Holds the toolkit's messages, and whatever else is written to standard error (the window
// system's own libraries write there directly), while the toolkit connects to the window
// system, from now until ReleaseToolkitMessages. If the toolkit finds no usable platform or
// display there, and would abort with its own advice, the program instead says in one line on
// standard error, the only one, which platform and display it tried and exits with status 1.
// Call before the QApplication is made, with the program's own arguments, which the toolkit
// reads from then on.
void HoldToolkitMessagesUntilStarted(int argc, char** argv) {
  displayTried = DescribeDisplayTried(argc, argv);
  HoldStandardError();
  qInstallMessageHandler(HoldOrGiveUp);
}

// In a Wayland session that also offers X11 (XWayland, as GNOME's and KDE's do), asks the
// toolkit for X11 first and for Wayland only where X11 cannot be reached, unless the user
// named a platform. There the compositor frames the window as on any X desktop: a close box
// only, at a fixed size. Under Wayland the toolkit draws the frame itself where the
// compositor does not (weston, GNOME), with minimise and maximise whatever the window asks,
// and a maximise that weston ends the program for. Call before the QApplication is made and
// after HoldToolkitMessagesUntilStarted, so that a line about no display names what the user
// asked for, not this.
void PreferX11InWaylandSessions(int argc, char** argv) {
  const bool platformNamed = !OptionValue(argc, argv, "-platform", "QT_QPA_PLATFORM").isEmpty();
  const bool x11Offered = !OptionValue(argc, argv, "-display", "DISPLAY").isEmpty();
  // As the toolkit itself tells a Wayland session.
  const bool waylandSession = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                              qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland";
  if (!platformNamed && x11Offered && waylandSession) qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

// False when the toolkit started on a platform that offers no screen to show a window on.
bool HasScreen() { return QGuiApplication::primaryScreen() != nullptr; }

// Writes the held messages to standard error, in the order they came, and lets later ones
// through as they come.
void ReleaseToolkitMessages() {
  qInstallMessageHandler(nullptr);
  UnholdStandardError(HeldOutput::Replay);
}

// True when `font`, or a font that the toolkit falls back on for it, has a glyph for each
// Hangul letter of the window. Without one, the labels, the button and the message boxes show
// empty boxes instead of letters.
bool CanDrawHangul(const QFont& font) {
  std::string hangul(kForm1.caption);
  for (const ControlLayout& control : kForm1.controls) hangul += control.caption;
  // Laid out as the window lays out its texts, so the check costs no more than finding the
  // fonts that drawing them needs anyway. A letter no font has gets glyph 0.
  QTextLayout layout(FromUtf8(hangul), font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  return !runs.isEmpty() && std::ranges::none_of(runs, [](const QGlyphRun& run) {
    return run.glyphIndexes().contains(0);
  });
}

// Says on standard error, in one line, that no installed font has Hangul glyphs and which
// package brings one. The program goes on: its numbers and the boxes still work.
void ReportNoHangulFont() {
  // In English as well: without a Hangul font the terminal, too, may show Korean as boxes.
  std::fputs(
      "하루셈: 한글 글꼴이 없어 한글이 빈 네모로 보입니다. No installed font has Hangul "
      "glyphs; install one, for example: sudo apt install fonts-noto-cjk\n",
      stderr);
}

// Adds what the program needs of the window system that shows `mainWindow` and that the
// toolkit leaves out: under Wayland and XWayland's window managers (wayland/attach.h), a
// fixed size that a maximise does not undo and a modal box that keeps the keyboard; on X11
// (x11/attach.h), titles that read right in every locale, an end when the window is destroyed
// from outside, and windows that other clients can neither resize nor use to fill the log.
// Call after making the main window and before showing it.
void AttachToWindowSystem([[maybe_unused]] QApplication& app, QWidget& mainWindow) {
  wayland::Attach(mainWindow);
#ifdef HARUSEM_X11
  x11::Attach(app, mainWindow);
#endif
}

}  // namespace

Application::Application(int& argc, char** argv, TodayClock today) {
  SurviveClosedStandardStreams();
  HoldToolkitMessagesUntilStarted(argc, argv);
  PreferX11InWaylandSessions(argc, argv);
  toolkit_.emplace(argc, argv);
  if (!HasScreen()) EndWithNoDisplay();
  if (!CanDrawHangul(QApplication::font())) ReportNoHangulFont();
  DescribeApplication();
  UseKoreanToolkitTexts(*toolkit_, ToolkitTranslationsDirectory());
  window_.emplace(std::move(today));
  AttachToWindowSystem(*toolkit_, *window_);
  window_->show();
  if (!IsShown(*window_)) EndWithNoDisplay();
  ReleaseToolkitMessages();
}

int Application::exec() {
  const int status = QApplication::exec();
  // Qt 6.4's Wayland client can hang for good while it takes its connection down, its event
  // thread left waiting to read. Nothing is left to save: end without the toolkit's teardown.
  if (QGuiApplication::platformName().startsWith(u"wayland")) {
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}

bool IsShown(const QWidget& window) {
  return window.windowHandle() != nullptr && window.windowHandle()->handle() != nullptr;
}

void DescribeApplication() {
  // The program is named as its window is captioned. The display name follows the application
  // name; setting it as well would make Qt append it to every window title, and the message
  // boxes must read "정보" and "Error" alone.
  QCoreApplication::setApplicationName(FromUtf8(kForm1.caption));
  QCoreApplication::setApplicationVersion(QStringLiteral(HARUSEM_VERSION));
  // Lets a Wayland compositor match the window to its launcher.
  QGuiApplication::setDesktopFileName(QStringLiteral(HARUSEM_APP_ID));
  QGuiApplication::setWindowIcon(WindowIcon());
}

bool UseKoreanToolkitTexts(QCoreApplication& app, const QString& directory) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_ko"), directory)) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

QString ToolkitTranslationsDirectory() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

}  // namespace harusem
