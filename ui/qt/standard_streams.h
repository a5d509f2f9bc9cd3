#pragma once

class QString;

namespace harusem {

// The program's standard streams while it starts. Libraries below the toolkit (libwayland,
// libxcb, Mesa) write their complaints straight to standard error, past any message handler of
// the toolkit's, and a program that cannot show its window must say so in one line of its own:
// so standard error is held until the window is shown, then given what it held.
//
// Make one, first of all, before any file is opened and before the toolkit is made:
//   StartupStreams streams;
//   ... the toolkit connects to the window system, the window is shown ...
//   streams.release();
class StartupStreams {
 public:
  // Keeps closed standard streams from ending or confusing the program: a stream that is not
  // open at all gets /dev/null, so that no file or connection opened later takes its number and
  // receives the toolkit's warnings, and writing to a pipe nobody reads any more fails quietly
  // instead of raising SIGPIPE. Then points standard error at an anonymous file that holds
  // whatever is written to it; where none can be made, nothing is held.
  StartupStreams();
  // Releases what is still held.
  ~StartupStreams();
  StartupStreams(const StartupStreams&) = delete;
  StartupStreams& operator=(const StartupStreams&) = delete;

  // Gives standard error back its real destination, writes there what was held, in the order
  // it came, and lets later writes through as they come. Does nothing the second time.
  void release();

  // Drops what was held, writes `line` alone on the real standard error, and ends the program
  // at once with exit status 1. What was started is not taken down: some of the toolkit's
  // platforms leak or fail there when they never got going.
  [[noreturn]] void endWithLine(const QString& line);

 private:
  enum class Held { Drop, Replay };
  void unhold(Held output);

  // The real standard error, under another number while it is held; -1 when nothing is held.
  int real_ = -1;
  // The anonymous file that holds what is written meanwhile.
  int held_ = -1;
};

// Writes `text` and a line end to standard error, in UTF-8, at once.
void WriteLine(const QString& text);

}  // namespace harusem
