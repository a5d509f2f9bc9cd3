#!/usr/bin/env bash
# Drives the real program on a virtual X display with a window manager, only from outside, as a
# user would: with the keyboard, an answer, an error for an emptied box, and a close through the
# title bar that ends the program with status 0; and a click on the window while its message
# box is open, after which the keys that close the box still close it. Under mutter, which offers what
# the window asks for, the title bar must offer the close box and nothing that resizes,
# maximises or minimises the window.
# Usage: end_to_end_test.sh PROGRAM [openbox|mutter]
set -euo pipefail
source "$(dirname "$0")/../../../tests/x_session.sh"
x_window_manager=${2:-openbox}

start_x_session
start_program "$1"
main=$(wait_for_window 하루셈)
activate_window "$main"

if [[ $x_window_manager == mutter ]]; then
  echo "The title bar: a close box only"
  expect_close_box_only "$main"
fi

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
wait_for_focus "$main"

echo "An error: the day box emptied, the button pressed with Enter"
xdotool key shift+Tab ctrl+a BackSpace Tab Return
wait_for_window Error >/dev/null
xdotool key Return
wait_until_gone Error

echo "A click on the window while its box is open: Return and Escape still close the box"
for key in Return Escape; do
  wait_for_focus "$main"
  xdotool key Return
  wait_for_window Error >/dev/null
  xdotool mousemove --window "$main" 30 30 click 1 key "$key"
  wait_until_gone Error
done

echo "Closing the window through the window manager ends the program"
close_and_expect_clean_exit "$main"
echo "PASS"
