#!/usr/bin/env bash
# The Windows build's test emulator: runs a Windows program under Wine in the Wine prefix
# PREFIX, which it makes on first use, and exits with the program's status.
# Usage: tests/wine_run.sh PREFIX PROGRAM.exe [ARGUMENTS...]
#        tests/wine_run.sh PREFIX    (only makes the prefix)
set -euo pipefail
source "$(dirname "$0")/wine_session.sh"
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
    env LC_ALL=ko_KR.UTF-8 wine cmd /c exit </dev/null &>/dev/null 9>&-
  fi
} 9>"$WINEPREFIX.lock"
[[ $# -eq 0 ]] && exit 0
exec env LC_ALL=ko_KR.UTF-8 wine "$@"
