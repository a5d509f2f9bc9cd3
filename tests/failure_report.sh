# Sourced by the test sessions (tests/x_session.sh, tests/wayland_session.sh): what a failed
# test prints after its FAIL line, so that the failure explains itself without a second run:
# how each process it started has ended, the end of what each wrote, and every sanitizer report.

# report_sanitizers_into DIR: the sanitizers of the programs started from now on write their
# reports into DIR/sanitizer.PID rather than onto standard error, which a test may have closed,
# sent to /dev/null or read as the program's output. Nothing changes for a build without them.
report_sanitizers_into() {
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}log_path=$1/sanitizer"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}log_path=$1/sanitizer"
}

# ended_with STATUS: "ended with status 1", or "ended by signal SIGSEGV (status 139)" for
# a status that the shell gives a process that a signal ended.
ended_with() {
  if (($1 > 128 && $1 <= 128 + 64)); then
    echo "ended by signal SIG$(kill -l $(($1 - 128))) (status $1)"
  else
    echo "ended with status $1"
  fi
}

# how_it_ended PID: sets process_state to "still runs", or to how it ended, for a process
# that this shell started. Not in a subshell, which cannot wait for its parent's children.
how_it_ended() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || true
  # After the name in parentheses: the state, Z for a process that has ended unreaped.
  if [[ -n $stat && ${stat##*) } != Z* ]]; then
    process_state="still runs"
    return 0
  fi
  local status=0
  wait "$1" 2>/dev/null || status=$?
  if ((status == 127)); then
    process_state="has ended, its status taken already"
  else
    process_state=$(ended_with "$status")
  fi
}

# show_log WHAT FILE [LINES]: the last LINES (40) lines of FILE under a line naming WHAT.
show_log() {
  local what=$1 file=$2 most=${3:-40} lines
  if [[ ! -s $file ]]; then
    echo "-- $what: nothing"
    return 0
  fi
  lines=$(wc -l <"$file")
  if ((lines > most)); then
    echo "-- $what, the last $most of $lines lines:"
  else
    echo "-- $what:"
  fi
  tail -n "$most" "$file" | sed 's/^/   | /'
}

# show_sanitizer_reports DIR: each report that report_sanitizers_into DIR collected, whole up
# to 200 lines, since its first lines name the fault and where it was.
show_sanitizer_reports() {
  local report
  for report in "$1"/sanitizer.*; do
    [[ -s $report ]] || continue
    echo "-- a sanitizer's report, from process ${report##*.}:"
    head -n 200 "$report" | sed 's/^/   | /'
  done
}

# report_if_failed STATUS REPORT DIR, in a session's exit trap, with the status the test
# exits with: runs REPORT, onto standard error, when the test has failed; sets session_status
# to the status to exit with. A test whose checks all passed fails all the same when a
# sanitizer wrote a report into DIR: a fault of the program's or a helper's is there whether
# or not a check looked. Status 77 is a test that was skipped.
report_if_failed() {
  session_status=$1
  if ((session_status == 0)) && compgen -G "$3/sanitizer.*" >/dev/null; then
    echo "FAIL: expected no sanitizer report; a process of the test wrote one" >&2
    session_status=1
  fi
  ((session_status == 0 || session_status == 77)) || "$2" >&2
}

# describe_text FILE: how many bytes FILE holds and its first 60 characters as text, Hangul as
# Hangul, with control characters and bytes that are not UTF-8 written as escapes.
describe_text() {
  python3 - "$1" <<'PYTHON'
import sys
data = open(sys.argv[1], "rb").read()
text = data.decode("utf-8", errors="backslashreplace")
print("%d bytes, %s%s" % (len(data), repr(text[:60]), "..." if len(text) > 60 else ""))
PYTHON
}
