#!/usr/bin/env bash
# Pastes a hundred megabytes into the year box, as a user pastes from another program with
# Ctrl+V, and checks what the box then holds (copied back out of it) and that the button
# answers for it. The paste is 1990, then blanks up to the box's limit, then letters: the box
# must hold exactly the part up to its limit, and read it as the year 1990.
# Usage: huge_paste_test.sh PROGRAM TEXT_BOX_LIMIT (the program that prints the limit)
set -euo pipefail
source "$(dirname "$0")/../../../tests/x_session.sh"
limit=$("$2")
size=100000000

paste=$x_session_work/paste
{
  printf 1990
  head -c $((limit - 4)) /dev/zero | tr '\0' ' '
  head -c $((size - limit)) /dev/zero | tr '\0' x
} >"$paste"

start_x_session
# xclip serves the clipboard from the background, as the program copied from would.
xclip -quiet -selection clipboard -i "$paste" >/dev/null 2>&1 &
x_session_pids+=($!)
for _ in $(seq 100); do
  xclip -o -selection clipboard -t TARGETS >/dev/null 2>&1 && break
  sleep 0.1
done
start_program "$1"
main=$(wait_for_window 하루셈)
xdotool windowactivate --sync "$main"

echo "Ctrl+V in the year box"
xdotool key ctrl+v

echo "What the box holds, copied back out of it"
xdotool key ctrl+a ctrl+c
held=$x_session_work/held
for _ in $(seq 60); do
  # xclip serves one transfer at a time, so a read can wait behind the rest of the paste.
  timeout 5 xclip -o -selection clipboard >"$held" 2>/dev/null || true
  [[ $(stat -c %s "$held") -eq $limit ]] && break
  sleep 0.2
done
held_size=$(stat -c %s "$held")
echo "the box holds $held_size bytes"
[[ $held_size -eq $limit ]] || fail "the box holds $held_size characters, not $limit"
cmp -s "$held" <(head -c $limit "$paste") || fail "the box holds something else than the paste's start"

echo "The answer for 1990, 5, 3"
# "5" and "3" are keysyms too.
xdotool key --delay 20 End Tab 5 Tab 3 Tab space
wait_for_window 정보 >/dev/null
xdotool key Return
wait_until_gone 정보

close_and_expect_clean_exit "$main"
echo "PASS"
