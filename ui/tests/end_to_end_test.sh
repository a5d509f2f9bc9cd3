#!/usr/bin/env bash
# Drives the real program on a virtual X display with a window manager, only from outside and
# only with the keyboard, as a user would: an answer, an error for an emptied box, and a close
# through the title bar that ends the program with status 0.
set -euo pipefail
harusem=$1
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# Waits up to ten seconds for a visible window whose title is exactly $1; prints its id.
wait_for_window() {
  local id
  id=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) ||
    fail "no window titled '$1' appeared"
  echo "$id"
}

# Waits up to ten seconds until no visible window is titled exactly $1.
wait_until_gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the window titled '$1' stayed open"
}

# A display of our own, whichever number is free.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

openbox --sm-disable 2>"$work/openbox.log" &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

"$harusem" 2>"$work/harusem.log" &
harusem_pid=$!
pids+=("$harusem_pid")
main=$(wait_for_window 하루셈)
xdotool windowactivate --sync "$main"

echo "An answer: 1990, 5, 3 typed into the boxes, the button pressed with Space"
xdotool type --delay 20 1990
xdotool key Tab
xdotool type --delay 20 5
xdotool key Tab
xdotool type --delay 20 3
xdotool key Tab space
wait_for_window 정보 >/dev/null
xdotool key Return
wait_until_gone 정보

echo "An error: the day box emptied, the button pressed with Enter"
xdotool key shift+Tab ctrl+a BackSpace Tab Return
wait_for_window Error >/dev/null
xdotool key Return
wait_until_gone Error

echo "Closing the window through the window manager ends the program"
wmctrl -i -c "$main"
for _ in $(seq 100); do kill -0 "$harusem_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$harusem_pid" 2>/dev/null && fail "the program is still running after its window closed"
status=0
wait "$harusem_pid" || status=$?
[[ $status -eq 0 ]] || fail "exit status $status; $(cat "$work/harusem.log")"
echo "PASS"
