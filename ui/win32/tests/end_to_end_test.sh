#!/usr/bin/env bash
# Drives harusem.exe under Wine on a virtual X display with a window manager, only from outside
# and only with the keyboard, as a user would; reads its window and message boxes back through
# the Windows API with window_reader.exe. In a fresh Wine prefix of its own. Under mutter,
# which offers what the window asks for, the title bar must offer the close box alone. The
# answer is read from the same window built with a clock that tells a fixed day,
# harusem_on_a_fixed_day.exe, and compared to the letter.
# Usage: end_to_end_test.sh harusem.exe harusem_on_a_fixed_day.exe window_reader.exe
#                           [openbox|mutter]
set -euo pipefail
here=$(dirname "$0")
source "$here/../../../tests/x_session.sh"
source "$here/../../../tests/wine_session.sh"
source "$here/window_checks.sh"
exe=$1 fixed_day_exe=$2 reader=$3
x_window_manager=${4:-openbox}
work=$x_session_work

start_wine_prefix "$work"
start_x_session
start_wine_server

# Key $1 in Text1 presses nothing and closes nothing. A Tab after it takes the focus on to
# Text2, which it could not past a message box: once it has, the key has been handled, and no
# box may be there.
expect_key_does_nothing() {
  xdotool key "$1" Tab
  expect_focus Text2 "after $1 and Tab in Text1"
  local title
  for title in Error 정보; do
    if shown_window "$title" >/dev/null; then fail "$1 in Text1 opened '$title'"; fi
  done
  xdotool key shift+Tab
  expect_focus Text1 "after Shift+Tab"
}
# Every control that shows a text is at least as large as its texts need in the font it draws in.
expect_texts_fit() {
  local fit
  fit=$(read_window fit 하루셈)
  awk '{ split($2, has, "x"); split($4, needs, "x")
         if (has[1] < needs[1] || has[2] < needs[2]) exit 1 }' <<<"$fit" ||
    fail "$1: texts cut: $fit"
}
# expect_ink WHAT LINES READER_ARGUMENTS...: window_reader READER_ARGUMENTS prints LINES lines,
# each ending in the size of some ink on the screen and the size expected of it, and within ten
# seconds, once the screen shows the window drawn, each ink is there and as large as expected.
expect_ink() {
  local what=$1 lines=$2 ink deadline=$((SECONDS + 10))
  shift 2
  until ink=$(read_window "$@") && awk -v lines="$lines" '{
          drawn = $(NF - 1); split(drawn, size, "x")
          if (drawn != $NF || size[1] == 0 || size[2] == 0) wrong = 1
        } END { exit wrong || NR != lines }' <<<"$ink"; do
    ((SECONDS < deadline)) ||
      fail "$what: expected the ink on the screen as large as in the measured font within ten" \
        "seconds; got (drawn, in the measured font): $ink"
    sleep 0.1
  done
}
# Each label draws its caption in the font the window measured its texts in: the ink on the
# screen has the size the caption's glyphs have in that font, not that of the empty boxes a font
# without Hangul draws.
expect_hangul_drawn() { expect_ink "$1: the three labels' ink" 3 ink 하루셈; }

start_program wine_korean "$exe"
main=$(wait_for_window 하루셈)
activate_window "$main"

echo "The window: 200 x 103, a close box only, a fixed border; the focus in Text1"
expect_text "the window's form" \
  $'client 200x103\nclose_box yes\nminimize_box no\nmaximize_box no\nsizing_border no' \
  "$(read_window form 하루셈)"
[[ $x_window_manager != mutter ]] || expect_close_box_only "$main"
[[ "$(xdotool getwindowgeometry "$main" | grep -o '[0-9]*x[0-9]*$')" == 200x103 ]] ||
  fail "the X window is $(xdotool getwindowgeometry "$main")"
xdotool windowsize "$main" 400 300
# The window manager carries out a move asked for after the resize: once the window has moved,
# the resize has been dealt with too.
read -r x y < <(xdotool getwindowgeometry "$main" |
  awk '/Position/ { split($2, at, ","); print at[1], at[2] }')
xdotool windowmove --sync "$main" $((x + 10)) $((y + 10))
[[ "$(xdotool getwindowgeometry "$main" | grep -o '[0-9]*x[0-9]*$')" == 200x103 ]] ||
  fail "the X window was resized: $(xdotool getwindowgeometry "$main")"
[[ "$(read_window form 하루셈 | head -n 1)" == "client 200x103" ]] || fail "the window was resized"
expect_focus Text1 "at start"
expect_texts_fit "at the default font"
expect_hangul_drawn "at the default font"

echo "The controls where Form1 has them, each box after its label, Label1 beneath Label2"
expected_controls=$'Label2 16 8 17 17\nText1 48 8 145 18\nLabel3 16 32 17 17\nText2 48 32 145 18
Label4 16 56 17 17\nText3 48 56 145 18\nCommand1 8 80 185 17\nLabel1 0 0 25 17'
expect_text "the controls" "$expected_controls" "$(read_window controls 하루셈)"

echo "Each box takes as many characters as Form1 allows"
# Each line reads "TextN <the box's limit> of <the layout's bound>".
limits=$(read_window limits 하루셈)
awk 'NF != 4 || $2 != $4 { exit 1 } END { exit NR != 3 }' <<<"$limits" ||
  fail "box limits: $limits"

echo "Tab walks Text1, Text2, Text3, Command1 and back; Shift+Tab walks back"
for next in Text2 Text3 Command1 Text1; do
  xdotool key Tab
  expect_focus "$next" "after Tab"
done
xdotool key shift+Tab
expect_focus Command1 "after Shift+Tab from Text1"
xdotool key Tab

echo "Enter and Escape in a box press nothing and close nothing"
expect_key_does_nothing Return
expect_key_does_nothing Escape
[[ "$(read_window form 하루셈 | head -n 1)" == "client 200x103" ]] || fail "the window closed"

# Types 1990, 5 and 3 into the boxes from Text1 on, and moves on to Command1.
type_1990_5_3() {
  local field
  for field in 1990 5 3; do
    xdotool type --delay 20 "$field"
    xdotool key Tab
  done
}

echo "An error: 1990, 5 and the day box emptied, the button pressed with Enter"
type_1990_5_3
xdotool key shift+Tab ctrl+a BackSpace Tab Return
expect_message Error error "입력해주세요~>_<"

echo "No such day: 1990-2-30"
xdotool key shift+Tab shift+Tab ctrl+a BackSpace
xdotool type --delay 20 2
xdotool key Tab
xdotool type --delay 20 30
xdotool key Tab Return
expect_message Error error "일 칸에는 1부터 28까지의 정수를 입력해주세요~>_<"

echo "Half a surrogate pair pasted into the year box gets the answer for a year that is no number"
xdotool key shift+Tab shift+Tab shift+Tab ctrl+a BackSpace
xdotool type --delay 20 19x90
xdotool key Tab Tab Tab Return
wait_for_window Error >/dev/null
typed=$(drawn_message Error error)
close_message Error
# 1, 9, the high half of U+1F600 alone, 9, 0.
read_window paste 하루셈 Text1 31 39 D83D 39 30
xdotool key Return
wait_for_window Error >/dev/null
pasted=$(drawn_message Error error)
close_message Error
expect_text "the box after the paste, beside the one after typing 19x90" "$typed" "$pasted"

echo "Closing the window through the window manager ends the program with status 0"
close_and_expect_clean_exit "$main"

echo "An answer on 24 December 2026: 1990, 5, 3, the button pressed with Space, then with Enter"
start_program wine_korean "$fixed_day_exe" 2026-12-24
main=$(wait_for_window 하루셈)
activate_window "$main"
expect_focus Text1 "at start"
type_1990_5_3
answer=$'오늘은 단기 2026년 12월 24일이며,\r\n서기 1990년5월3일 부터 13385일째 되는 날입니다.'
xdotool key space
expect_message 정보 information "$answer"
expect_focus Command1 "after the box closed"
xdotool key Return
expect_message 정보 information "$answer"
close_and_expect_clean_exit "$main"

echo "At 144 DPI every length is half as long again"
set_wine_dpi 144
start_program wine_korean "$exe"
main=$(wait_for_window 하루셈)
[[ "$(read_window form 하루셈 | head -n 1)" == "client 300x155" ]] ||
  fail "at 144 DPI: $(read_window form 하루셈 | head -n 1)"
# Each edge at 1.5 times its place, rounded half away from zero.
scaled_controls=$(awk '{
  left = int($2 * 1.5 + 0.5); top = int($3 * 1.5 + 0.5)
  print $1, left, top, int(($2 + $4) * 1.5 + 0.5) - left, int(($3 + $5) * 1.5 + 0.5) - top
}' <<<"$expected_controls")
[[ "$(read_window controls 하루셈)" == "$scaled_controls" ]] ||
  fail "controls at 144 DPI: $(read_window controls 하루셈), expected $scaled_controls"
expect_texts_fit "at 144 DPI"
expect_hangul_drawn "at 144 DPI"
close_and_expect_clean_exit "$main"

echo "With a message font of 21 pixels at 96 DPI the whole form grows by one factor, texts uncut"
set_wine_dpi 96
# Tahoma, in the default character set: no Hangul of its own.
wine_korean reg add 'HKCU\Control Panel\Desktop\WindowMetrics' /v MessageFont /t REG_BINARY \
  /d "$(logfont_hex -21 1 Tahoma)" /f >/dev/null 2>&1
start_program wine_korean "$exe"
main=$(wait_for_window 하루셈)
client=$(read_window form 하루셈 | head -n 1 | cut -d' ' -f2)
width=${client%x*} height=${client#*x}
((width > 200)) || fail "the window did not grow for the large font: $client"
# Every edge as Scaled by the one factor that gives the client width, within its rounding.
awk -v width="$width" -v height="$height" '
  function within(edge, scaled) {
    return scaled >= int(edge * low + 0.5) && scaled <= int(edge * high + 0.5)
  }
  BEGIN { low = (width - 0.5) / 200; high = (width + 0.5) / 200 }
  NR == FNR { left[$1] = $2; top[$1] = $3; right[$1] = $2 + $4; bottom[$1] = $3 + $5; next }
  { if (!within(left[$1], $2) || !within(top[$1], $3) || !within(right[$1], $2 + $4) ||
        !within(bottom[$1], $3 + $5)) exit 1 }
  END { if (!within(103, height)) exit 1 }' \
  <(printf '%s\n' "$expected_controls") <(read_window controls 하루셈) ||
  fail "not one factor: client $client, controls $(read_window controls 하루셈)"
expect_texts_fit "at the large font"
expect_hangul_drawn "at the large font"

echo "In that font, which has no Hangul of its own, the answer box draws its Hangul too"
activate_window "$main"
type_1990_5_3
xdotool key space
wait_for_window 정보 >/dev/null
expect_ink "the answer's ink" 1 message_ink 정보
xdotool key Return
wait_until_gone 정보
close_and_expect_clean_exit "$main"

echo "With a message font of 300 pixels the window grows only as far as the screen has room"
wine_korean reg add 'HKCU\Control Panel\Desktop\WindowMetrics' /v MessageFont /t REG_BINARY \
  /d "$(logfont_hex -300 1 Tahoma)" /f >/dev/null 2>&1
start_program wine_korean "$exe"
main=$(wait_for_window 하루셈)
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
on_screen=$(xwininfo -id "$main" | awk -v w="$screen_width" -v h="$screen_height" '
  /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
  /Width:/ { width = $NF } /Height:/ { height = $NF }
  END { print (x >= 0 && y >= 0 && x + width <= w && y + height <= h) ? "yes" : "no",
          width "x" height "+" x "+" y }')
[[ $on_screen == yes* ]] ||
  fail "the window leaves the ${screen_width}x$screen_height screen: ${on_screen#* }"
client=$(read_window form 하루셈 | head -n 1 | cut -d' ' -f2)
((${client%x*} > 400)) || fail "the window did not grow for the huge font: $client"
close_and_expect_clean_exit "$main"
echo PASS
