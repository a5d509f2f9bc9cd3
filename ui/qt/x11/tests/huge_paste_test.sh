#!/usr/bin/env bash
# Pastes a hundred megabytes into the year box, as a user pastes from another program with
# Ctrl+V, and checks what the box then holds (copied back out of it) and that the button
# answers for it. The paste is 1990, then blanks up to the box's limit, then letters: the box
# must hold exactly the part up to its limit, and read it as the year 1990. Then Hangul, whose
# letters take three bytes each in UTF-8, replaces it: the box must hold whole letters up to
# its limit, the last one too.
# Usage: huge_paste_test.sh PROGRAM TEXT_BOX_LIMIT (the program that prints the limit)
set -euo pipefail
source "$(dirname "$0")/../../../../tests/x_session.sh"
limit=$("$2")
size=100000000

paste=$x_session_work/paste
{
  printf 1990
  head -c $((limit - 4)) /dev/zero | tr '\0' ' '
  head -c $((size - limit)) /dev/zero | tr '\0' x
} >"$paste"

start_x_session
# xclip serves the clipboard from the background, as the program copied from would: file $1.
offer() {
  xclip -quiet -selection clipboard -i "$1" >/dev/null 2>&1 &
  x_session_pids+=($!)
  for _ in $(seq 100); do
    timeout 1 xclip -o -selection clipboard -t TARGETS >/dev/null 2>&1 && break
    sleep 0.1
  done
}

# Copies the box's text back out of it, and expects it to be the first $2 bytes of file $1.
expect_box_holds() {
  xdotool key ctrl+a ctrl+c
  local held=$x_session_work/held
  for _ in $(seq 60); do
    # xclip serves one transfer at a time, so a read can wait behind the rest of the paste.
    timeout 5 xclip -o -selection clipboard >"$held" 2>/dev/null || true
    [[ $(stat -c %s "$held") -eq $2 ]] && break
    sleep 0.2
  done
  echo "the box holds $(stat -c %s "$held") bytes"
  head -c "$2" "$1" >"$x_session_work/expected"
  cmp -s "$held" "$x_session_work/expected" ||
    fail "expected the box to hold the first $2 bytes of the paste, $(describe_text \
      "$x_session_work/expected"); it holds $(describe_text "$held")"
}

offer "$paste"
start_program "$1"
main=$(wait_for_window 하루셈)
xdotool windowactivate --sync "$main"

echo "Ctrl+V in the year box"
xdotool key ctrl+v
expect_box_holds "$paste" "$limit"

echo "The answer for 1990, 5, 3"
# "5" and "3" are keysyms too.
xdotool key --delay 20 End Tab 5 Tab 3 Tab space
wait_for_window 정보 >/dev/null
xdotool key Return
wait_until_gone 정보

echo "Ctrl+V of Hangul over the whole box"
hangul=$x_session_work/hangul
for _ in $(seq $((limit + 1000))); do printf 하; done >"$hangul"
offer "$hangul"
xdotool key --delay 20 shift+Tab shift+Tab shift+Tab ctrl+a ctrl+v
expect_box_holds "$hangul" $((3 * limit))

close_and_expect_clean_exit "$main"
echo "PASS"
