#!/usr/bin/env bash
# The Windows build's test emulator: runs a Windows program under Wine in the Wine prefix
# PREFIX, which it makes on first use, and exits with the program's status.
# Usage: tests/wine_run.sh PREFIX PROGRAM.exe [ARGUMENTS...]
#        tests/wine_run.sh PREFIX    (only makes the prefix)
set -euo pipefail
source "$(dirname "$0")/wine_session.sh"
source "$(dirname "$0")/failure_report.sh"
export WINEPREFIX=$1
shift
# Tests start side by side: the first one makes the prefix while the others wait for it, and
# starts the server that they all share, with Wine's own services. The server stays half a
# minute after the last program, so that no test starts while the previous one's server is
# shutting down. Neither it nor the services may hold the test's output or the lock: a test
# lasts for as long as anything holds its output.
mkdir -p "$(dirname "$WINEPREFIX")"
{
  flock 9
  [[ -f "$WINEPREFIX/system.reg" ]] || make_wine_prefix "$WINEPREFIX"
  # Fails, and does nothing, where a server runs already.
  if wineserver -p30 </dev/null &>/dev/null 9>&-; then
    "${korean_wine[@]}" cmd /c exit </dev/null &>/dev/null 9>&-
  fi
} 9>"$WINEPREFIX.lock"
[[ $# -eq 0 ]] && exit 0

# Very rarely Wine ends a program before starting it: a failure with nothing written at all.
# Every program run here writes before it tests anything, so such a run says nothing of the
# program; it is started once more, and the log says so. A program that has written anything
# and failed has failed.
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2; do
  status=0
  "${korean_wine[@]}" "$@" >"$out" 2>"$err" || status=$?
  cat "$out"
  cat "$err" >&2
  if [[ $status -eq 0 || -s $out || -s $err || $attempt -eq 2 ]]; then
    # A failure says how the program ended; a crash under Wine also has Wine's line naming
    # the fault above, and its backtrace in the output.
    ((status == 0)) || echo "wine_run.sh: $1 $(ended_with "$status")" >&2
    exit "$status"
  fi
  echo "wine_run.sh: Wine ended $1 with status $status before it wrote anything;" \
    "starting it once more" >&2
done
