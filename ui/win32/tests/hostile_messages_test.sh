#!/usr/bin/env bash
# Another program sends texts of any length into harusem.exe's year box under Wine, through
# text_sender.exe: WM_SETTEXT, EM_REPLACESEL, WM_PASTE of a clipboard that holds the text, and
# WM_CHAR after a limit raised by EM_SETLIMITTEXT. After each the box holds only the text's first
# characters, as many as the box's limit and never half of a surrogate pair, the window answers
# within two seconds, and 구하기 answers for what the box holds. In a fresh Wine prefix of its
# own, on a virtual X display with openbox.
# Usage: hostile_messages_test.sh harusem.exe window_reader.exe text_sender.exe text_box_limit.exe
set -euo pipefail
here=$(dirname "$0")
source "$here/../../../tests/x_session.sh"
source "$here/../../../tests/wine_session.sh"
source "$here/window_checks.sh"
exe=$1 reader=$2 sender=$3
work=$x_session_work

start_wine_prefix "$work"
start_x_session
start_wine_server
limit=$(wine_korean "$4" | tr -d '\r')

# send_text HOW LENGTH KEEP [AT=HEX...]: text_sender gives the year box the text, and fails, with
# what it said and what the program wrote, unless the box then holds the first KEEP characters
# of it and the window answers.
send_text() {
  local said status=0
  said=$(wine_korean "$sender" 하루셈 Text1 "$@" | tr -d '\r') || status=$?
  echo "$said"
  ((status == 0)) || fail "text_sender $*, as above; the program wrote:" \
    "$(cat "$x_session_work/program.log")"
}
# 구하기, pressed, answers that the year box's digits, far too many, are no year.
expect_year_fault() {
  xdotool key space
  expect_message Error error "년 칸에는 1부터 9999까지의 정수를 입력해주세요~>_<"
}

start_program wine_korean "$exe"
main=$(wait_for_window 하루셈)
activate_window "$main"
expect_focus Text1 "at start"
# The month and day boxes hold 5 and 3, and 구하기 has the focus: each press answers for the
# year box alone.
xdotool key Tab
xdotool type --delay 20 5
xdotool key Tab
xdotool type --delay 20 3
xdotool key Tab
expect_focus Command1 "after typing the month and the day"

echo "WM_SETTEXT of 100,000 and of 10,000,000 characters"
send_text settext 100000 "$limit"
expect_year_fault
send_text settext 10000000 "$limit"
expect_year_fault

echo "EM_REPLACESEL of 10,000,000 characters"
send_text replacesel 10000000 "$limit"
expect_year_fault

echo "WM_PASTE of a clipboard of 10,000,000 characters"
send_text paste 10000000 "$limit"
expect_year_fault

echo "WM_CHAR, one character at a time, after EM_SETLIMITTEXT asked for a higher limit"
send_text chars $((limit + 100)) "$limit"
expect_year_fault

echo "A surrogate pair across the bound is left out whole; one that ends at the bound is kept"
for how in settext replacesel paste; do
  send_text "$how" 100000 $((limit - 1)) "$((limit - 1))=D83D" "$limit=DE00"
  send_text "$how" 100000 "$limit" "$((limit - 2))=D83D" "$((limit - 1))=DE00"
done

echo "Closing the window still ends the program with status 0"
close_and_expect_clean_exit "$main"
echo PASS
