#!/usr/bin/env bash
# Another client sends the program's windows the messages of a drag that no real drag sends,
# and ends (xdnd_forger): an enter and a position that name the main window, or the open
# message box, as the drag's source; an enter and a position from a window of its own, with no
# leave; an enter from a window that does not exist; a thousand enters and positions; a drop
# with no enter. After each, in a program of its own, a click and the keys typed reach the
# year box within two seconds (the text is copied back out of it), and the close box ends the
# program with status 0. Then the program's own drags still work, in a build of it whose boxes
# drag their selected text: selected text dragged within the year box and from it to the
# month box lands where it is dropped.
#
# Usage: forged_drag_test.sh PROGRAM XDND_FORGER PROGRAM_WITH_DRAGS
set -euo pipefail
source "$(dirname "$0")/../../../../tests/x_session.sh"
harusem=$1 forger=$2 with_drags=$3
work=$x_session_work
start_x_session

# Starts program $1 and waits for its window, active; sets main, width, height, left and top.
open_window() {
  start_program "$1"
  main=$(wait_for_window 하루셈)
  xdotool windowactivate --sync "$main"
  read -r width height left top < <(xwininfo -id "$main" | awk '/Width:/ { w = $2 }
    /Height:/ { h = $2 } /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    END { print w, h, x, y }')
}

# Sets x and y to the point $1, $2 of the window as laid out at 200 x 103, at its scale.
at() { x=$(($1 * width / 200)) y=$(($2 * height / 103)); }

# Where the year box and the month box are, at half their height.
year_row=17 month_row=41

# Sends window $1 the messages of scenario $2, at the year box, and waits for the sender to end.
forge() {
  at 120 "$year_row"
  "$forger" "$1" $((left + x)) $((top + y)) "$2" >"$work/forger.out" 2>&1 ||
    fail "xdnd_forger $2 failed: $(cat "$work/forger.out")"
  forged_at=$(date +%s%N)
}

# Sets copied to the text of the box at height $1 of the window, selected with ctrl+a and
# copied with ctrl+c after a click on it; to "(nothing copied)" when the window has not copied
# it within a second. The clipboard is first given to xclip, so that nothing copied before
# can pass for the box's text.
copy_box() {
  local marker='(nothing copied)' deadline
  printf '%s' "$marker" | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
  x_session_pids+=($!)
  deadline=$(($(date +%s%N) + 1000000000))
  until [[ $(timeout 0.5 xclip -o -selection clipboard 2>/dev/null) == "$marker" ]]; do
    (($(date +%s%N) < deadline)) || fail "xclip did not take the clipboard within a second"
    sleep 0.01
  done
  at 120 "$1"
  xdotool mousemove --window "$main" "$x" "$y" click 1 key ctrl+a ctrl+c
  deadline=$(($(date +%s%N) + 1000000000))
  copied=$marker
  while [[ $copied == "$marker" ]] && (($(date +%s%N) < deadline)); do
    sleep 0.01
    copied=$(timeout 0.5 xclip -o -selection clipboard 2>/dev/null) || copied=$marker
  done
}

# Clicks the year box and types a number typed nowhere before, until the box gives it back
# copied; fails when two seconds have passed since the forged messages.
typed=1000
expect_keys_reach_year_box() {
  local took
  for (( ; ; )); do
    typed=$((typed + 1))
    at 120 "$year_row"
    xdotool mousemove --window "$main" "$x" "$y" click 1 key ctrl+a
    xdotool type --delay 10 "$typed"
    copy_box "$year_row"
    took=$((($(date +%s%N) - forged_at) / 1000000))
    [[ $copied == "$typed" ]] && break
    ((took < 2000)) || fail "typed $typed into the year box and expected to copy $typed back" \
      "out of it within two seconds of the forged messages; after $took ms it gave '$copied'"
  done
  echo "  the window answered after $took ms"
}

# Sends the main window of a program of its own scenario $1, and expects it to answer.
forged_case() {
  echo "$2"
  open_window "$harusem"
  forge "$main" "$1"
  expect_keys_reach_year_box
  close_and_expect_clean_exit "$main"
}

forged_case own-source "An enter and a position that name the window itself as their source"
forged_case vanishing "An enter and a position from a window that then goes, with no leave"
forged_case missing-source "An enter and a position from a window that does not exist"
forged_case flood "A thousand enters and positions, with no leave"
forged_case drop-only "A drop with no enter before it"

echo "An enter and a position that name the open message box as their source"
open_window "$harusem"
xdotool key Tab Tab Tab space
box=$(wait_for_window Error)
wait_for_focus "$box"
forge "$box" own-source
xdotool key Return
for _ in $(seq 100); do
  shown_window Error >/dev/null || break
  sleep 0.02
done
! shown_window Error >/dev/null ||
  fail "pressed Return in the message box and expected it to close within two seconds;" \
    "it is still open"
expect_keys_reach_year_box
close_and_expect_clean_exit "$main"

# Drags from $1, $2 to $3, $4 of the window, as a hand does: press, a few moves, release.
drag() {
  local step
  at "$1" "$2"
  xdotool mousemove --window "$main" "$x" "$y" mousedown 1
  for step in $(seq 10); do
    at $(($1 + step * ($3 - $1) / 10)) $(($2 + step * ($4 - $2) / 10))
    xdotool mousemove --window "$main" "$x" "$y"
    sleep 0.02
  done
  xdotool mouseup 1
}

# Expects the box at height $1 to hold $2, $3 saying after what.
expect_box() {
  copy_box "$1"
  [[ $copied == "$2" ]] || fail "after $3 expected the box to hold '$2'; it holds '$copied'"
}

echo "The program's own drags, after an enter that names the window as its source"
open_window "$with_drags"
forge "$main" own-source
xdotool type --delay 10 1990
xdotool key Home shift+Right shift+Right
# From the first of the two letters selected to beyond the end of the text.
drag 53 "$year_row" 185 "$year_row"
expect_box "$year_row" 199019 "dragging the selected 19 of 1990 to its end"
xdotool key ctrl+a
drag 60 "$year_row" 120 "$month_row"
expect_box "$month_row" 199019 "dragging the year box's text to the month box, the month box"
expect_box "$year_row" 199019 "dragging the year box's text to the month box, the year box"
close_and_expect_clean_exit "$main"
echo "PASS"
