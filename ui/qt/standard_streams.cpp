#include "ui/qt/standard_streams.h"

#include <QByteArray>
#include <QLatin1Char>
#include <QString>
#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace harusem {
namespace {

void SurviveClosedStandardStreams() {
#ifdef Q_OS_UNIX
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    // open() takes the lowest free number, which is this one, the ones below being open.
    if (fcntl(stream, F_GETFD) == -1 && errno == EBADF) open("/dev/null", O_RDWR);
  }
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

#ifdef Q_OS_LINUX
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
#endif

}  // namespace

// A file rather than a pipe: nobody reads a pipe before the window is shown, and a full one
// would stop the program.
StartupStreams::StartupStreams() {
  SurviveClosedStandardStreams();
#ifdef Q_OS_LINUX
  std::fflush(stderr);
  const int held = memfd_create("harusem-held-messages", MFD_CLOEXEC);
  if (held == -1) return;
  const int real = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  if (real == -1 || dup2(held, STDERR_FILENO) == -1) {
    close(held);
    if (real != -1) close(real);
    return;
  }
  real_ = real;
  held_ = held;
#endif
}

StartupStreams::~StartupStreams() { release(); }

void StartupStreams::release() { unhold(Held::Replay); }

void StartupStreams::endWithLine(const QString& line) {
  unhold(Held::Drop);
  WriteLine(line);
  std::_Exit(1);
}

void StartupStreams::unhold([[maybe_unused]] Held output) {
#ifdef Q_OS_LINUX
  const int real = std::exchange(real_, -1);
  const int held = std::exchange(held_, -1);
  if (real == -1) return;
  std::fflush(stderr);
  dup2(real, STDERR_FILENO);
  close(real);
  if (output == Held::Replay) CopyToStandardError(held);
  close(held);
#endif
}

void WriteLine(const QString& text) {
  const QByteArray line = (text + QLatin1Char('\n')).toUtf8();
  std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
  std::fflush(stderr);
}

}  // namespace harusem
