#!/usr/bin/env bash
# Another X client destroys the program's windows (XDestroyWindow, through destroy_window):
# the main window while idle and while a message box is open, which must end the program
# with status 0; and the message box, which must give the main window back, so that the next
# press opens a box again.
#
# Usage: destroyed_window_test.sh PROGRAM DESTROY_WINDOW
set -euo pipefail
source "$(dirname "$0")/../../../../tests/x_session.sh"
harusem=$1 destroy_window=$2
start_x_session

# Presses the button of the program just started, with the boxes untouched; sets main and box
# to the main window's id and the Error box's. In this shell, not in a subshell, so that a
# failure to find either ends the test.
open_box() {
  main=$(wait_for_window 하루셈)
  activate_window "$main"
  xdotool key Tab Tab Tab space
  box=$(wait_for_window Error)
}

echo "The main window destroyed while idle"
start_program "$harusem"
"$destroy_window" "$(wait_for_window 하루셈)"
expect_clean_exit "after its window was destroyed"

echo "The main window destroyed while its message box is open"
start_program "$harusem"
open_box
"$destroy_window" "$main"
expect_clean_exit "after its window was destroyed"

echo "The message box destroyed: the window takes input again"
start_program "$harusem"
open_box
"$destroy_window" "$box"
wait_until_gone Error
activate_window "$main"
xdotool key space
wait_for_window Error >/dev/null
xdotool key Return
wait_until_gone Error
close_and_expect_clean_exit "$main"
echo "PASS"
