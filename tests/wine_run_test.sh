#!/usr/bin/env bash
# tests/wine_run.sh starts a program once more only when Wine ended it before it wrote
# anything, and says so; a program that wrote and failed, or failed twice, keeps its status.
# Wine is a stand-in here that plays, call by call, the outcomes listed in $wine_plan.
set -uo pipefail
wine_run=$(realpath "$(dirname "$0")/wine_run.sh")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/prefix"
# A prefix that is made already, and a server that runs already.
touch "$work/prefix/system.reg"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/wineserver"
# In sh, which unlike bash says nothing of the Korean locale that the machine may lack.
cat >"$work/bin/wine" <<'FAKE'
#!/bin/sh
# Plays the next outcome of the plan: silent (status 1, nothing written), failed (writes, status
# 3) or passed (writes, status 0).
calls=$(($(cat "$WINE_PLAN_DIR/calls" 2>/dev/null || echo 0) + 1))
echo "$calls" >"$WINE_PLAN_DIR/calls"
case $(cut -d' ' -f"$calls" "$WINE_PLAN_DIR/plan") in
  silent) exit 1 ;;
  failed) echo "[  FAILED  ] a test"; exit 3 ;;
  passed) echo "[  PASSED  ] 1 test" ;;
esac
FAKE
chmod +x "$work/bin/wine" "$work/bin/wineserver"
export PATH="$work/bin:$PATH" WINE_PLAN_DIR=$work

failures=0
# expect PLAN STATUS CALLS RESTARTED: the plan played, the status and number of calls wanted,
# and whether the log says the program was started once more.
expect() {
  echo "$1" >"$work/plan"
  rm -f "$work/calls"
  local status=0
  "$wine_run" "$work/prefix" test.exe >"$work/out" 2>"$work/err" || status=$?
  local calls restarted=no
  calls=$(cat "$work/calls")
  grep -q 'starting it once more' "$work/err" && restarted=yes
  echo "$1: status $status, $calls calls, started once more: $restarted"
  if [[ $status -ne $2 || $calls -ne $3 || $restarted != "$4" ]]; then
    echo "FAIL ($1): wanted status $2, $3 calls, started once more: $4"
    failures=$((failures + 1))
  fi
}
expect "passed" 0 1 no
if ! grep -q 'PASSED' "$work/out"; then
  echo "FAIL: the program's output was not passed on"
  failures=$((failures + 1))
fi
expect "failed" 3 1 no
expect "silent passed" 0 2 yes
expect "silent failed" 3 2 yes
expect "silent silent" 1 2 yes

[[ $failures -eq 0 ]] || { echo "FAIL: $failures cases"; exit 1; }
echo PASS
