#!/usr/bin/env bash
# Another X client (hostile_client), with no window manager between it and the program: it
# resizes the main window and its message box to 32767 x 32767, and tells each, with a
# ConfigureNotify of its own making, that it has that size. Once the window answers a ping it
# must be back at its own size, and once it has painted since, the program's peak memory must
# not have grown by more than GROWTH_BOUND_KIB: a window of that size takes 4 GiB to paint.
# Then it sends the main window 10,000 client messages that the window does not understand,
# of a protocol it does not speak, naming no atom at all, or of a type of their own: the
# program must write at most one line on standard error meanwhile, answer a ping after them,
# and end with status 0 when its window is asked to close.
#
# Usage: hostile_client_test.sh PROGRAM HOSTILE_CLIENT GROWTH_BOUND_KIB|none
set -euo pipefail
source "$(dirname "$0")/../../../../tests/x_session.sh"
harusem=$1 client=$2 bound_kib=$3
work=$x_session_work
source "$(dirname "$0")/../../../../tests/paste_checks.sh"
program_log=$work/program.log

# With a window manager, another client's configures would go to it: without one they reach
# the window at once, which is what a fixed size must stand.
start_x_display
start_program "$harusem"
main=$(wait_for_window 하루셈)
start_peak=$(resident_peak "$program_pid")

size_of() {
  xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}

# Fails unless window $1 answers a ping within ten seconds; says how soon it did.
expect_answer() {
  local answer
  answer=$("$client" ping "$1") ||
    fail "window $1 does not answer: $answer; the program wrote: $(tail -n 5 "$program_log")"
  echo "  $answer"
}

# Waits up to ten seconds until window $1 shows other pixels than $2 (from hostile_client
# pixels): it has painted since, at the size the toolkit takes it to have.
await_paint() {
  for _ in $(seq 500); do
    [[ $("$client" pixels "$1") != "$2" ]] && return 0
    sleep 0.02
  done
  fail "window $1 showed nothing new within ten seconds; the program's peak resident memory" \
    "has grown by $(($(resident_peak "$program_pid") - start_peak)) KiB"
}

# Resizes window $1, titled $2, expecting it to answer at its own size; then makes up its size,
# expecting it to answer.
resize_and_claim() {
  local size
  size=$(size_of "$1")
  echo "The window $2 resized to 32767 x 32767"
  "$client" resize "$1" 32767 32767 >/dev/null
  expect_answer "$1"
  [[ $(size_of "$1") == "$size" ]] ||
    fail "after the resize the window $2 is $(size_of "$1"), not $size as before"
  echo "The window $2 told it is 32767 x 32767"
  "$client" claim-size "$1" 32767 32767 >/dev/null
  expect_answer "$1"
}

expect_no_growth() {
  local growth=$(($(resident_peak "$program_pid") - start_peak))
  echo "  peak resident memory grew by $growth KiB (bound: $bound_kib)"
  [[ $bound_kib == none ]] || ((growth <= bound_kib)) ||
    fail "the peak resident memory grew by $growth KiB, more than $bound_kib: the window took the size"
}

xdotool windowfocus --sync "$main"
resize_and_claim "$main" 하루셈
echo "A digit typed in the year box shows"
before=$("$client" pixels "$main")
xdotool key 7
await_paint "$main" "$before"
expect_no_growth

xdotool key Tab Tab Tab space
box=$(wait_for_window Error)
resize_and_claim "$box" Error
echo "The OK button shows pressed, and closes the box when let go"
xdotool windowfocus --sync "$box"
before=$("$client" pixels "$box")
xdotool keydown space
await_paint "$box" "$before"
xdotool keyup space
wait_until_gone Error
expect_no_growth

echo "10,000 client messages that the window does not understand"
lines_before=$(wc -l <"$program_log")
"$client" garbage "$main" 10000 >/dev/null
# The ping comes after them all: once it is answered, the program has handled every one.
expect_answer "$main"
written=$(tail -n +$((lines_before + 1)) "$program_log")
lines=$(($(wc -l <"$program_log") - lines_before))
echo "  the program wrote $lines lines${written:+: $written}"
((lines <= 1)) ||
  fail "the program wrote $lines lines on standard error, not one at the most: $(head -n 3 <<<"$written")"

echo "Closed by WM_DELETE_WINDOW, as a window manager's close box does"
"$client" close "$main"
expect_clean_exit "after WM_DELETE_WINDOW"
echo "PASS"
