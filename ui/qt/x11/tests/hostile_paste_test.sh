#!/usr/bin/env bash
# Pastes into the year box from selection owners that misbehave, by every way a user pastes,
# and drops a hundred megabytes on it. Each paste must be over within the transfer's deadline
# of two seconds (checked here as five, for slow machines and sanitizers), the box must hold
# what fitted of a transfer that completed or filled it, and be unchanged by one that failed;
# the program's peak memory must not grow by more than GROWTH_BOUND_KIB (far above the box's
# worth, far below one whole transfer), and no connection of the program's may stay open.
#
# Usage: hostile_paste_test.sh PROGRAM SELECTION_OWNER TEXT_BOX_LIMIT GROWTH_BOUND_KIB|none
# (TEXT_BOX_LIMIT prints the box's limit)
set -euo pipefail
source "$(dirname "$0")/../../../../tests/x_session.sh"
harusem=$1 owner=$2 bound_kib=$4
limit=$("$3")
work=$x_session_work
source "$(dirname "$0")/../../../../tests/paste_checks.sh"

start_x_session
start_program "$harusem"
main=$(wait_for_window 하루셈)
xdotool windowactivate --sync "$main"
read -r width height < <(xwininfo -id "$main" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 }
  END { print w, h }')
# The year box's middle, in the window and on the screen, at whatever scale the window has.
box_x=$((120 * width / 200)) box_y=$((17 * height / 103))
read -r left top < <(xwininfo -id "$main" | awk '/Absolute upper-left X/ { x = $4 }
  /Absolute upper-left Y/ { y = $4 } END { print x, y }')

connections() { find "/proc/$program_pid/fd" -mindepth 1 -lname 'socket:*' | wc -l; }
start_peak=$(resident_peak "$program_pid")
start_connections=$(connections)

# Starts an owner with the arguments given, and waits until it owns its selection.
offer() {
  "$owner" "$@" >"$work/owner.out" 2>"$work/owner.err" &
  owner_pid=$!
  x_session_pids+=("$owner_pid")
  for _ in $(seq 500); do
    grep -q ready "$work/owner.out" 2>/dev/null && return 0
    kill -0 "$owner_pid" 2>/dev/null ||
      fail "expected the selection owner $* to say ready; it ended, having written: $(cat \
        "$work/owner.out" "$work/owner.err")"
    sleep 0.02
  done
  fail "expected the selection owner $* to say ready; it has not, having written: $(cat \
    "$work/owner.out" "$work/owner.err")"
}

# Puts "2000" in the year box, selected, so that a paste replaces it all; and a text of the
# test's own on the clipboard, which the box's text replaces there only once the window has
# taken the copy keys: a copy made before the paste would otherwise be read back as its result
# where the paste is not from the clipboard.
stale="not copied from the box"
prepare_box() {
  xdotool key ctrl+a
  xdotool type --delay 10 2000
  xdotool key ctrl+a
  printf '%s' "$stale" | xclip -selection clipboard -i
}

# Copies the box's text back out of it into $work/held, once the window answers.
copy_text() {
  xdotool key ctrl+a ctrl+c
  # Until the window has taken the keys, the clipboard is the hostile owner's, or the test's own.
  local copied= deadline=$((SECONDS + 10))
  while ((SECONDS < deadline)); do
    timeout 0.5 xclip -o -selection clipboard >"$work/held" 2>/dev/null &&
      [[ $(<"$work/held") != "$stale" ]] && { copied=yes; break; }
    sleep 0.05
  done
  [[ -n $copied ]] ||
    fail "expected the box's text on the clipboard within ten seconds of Ctrl+A, Ctrl+C; the" \
      "clipboard holds $(describe_text "$work/held"): the window does not answer"
}

press() { xdotool key "$@"; }

repeat $'\xEF\xBF\xBD' "$limit" >"$work/replacements"
paste_case "Bytes that make no character, without end: the box fills with U+FFFD" \
  ctrl+v "$work/replacements" invalid
repeat 7 "$limit" >"$work/sevens"
paste_case "Digits without end: the box fills" ctrl+v "$work/sevens" endless
paste_case "An owner that never answers: nothing changes" ctrl+v "$work/unchanged" stall
paste_case "One byte a second: the deadline passes, nothing changes" ctrl+v "$work/unchanged" \
  trickle
paste_case "An owner that ends in the middle: nothing changes" ctrl+v "$work/unchanged" dies
printf 1990 >"$work/1990"
paste_case "A transfer announced as four gigabytes, Shift+Insert" shift+Insert "$work/1990" liar
printf 'caf\xE9 1990' >"$work/latin1"
printf 'café 1990' >"$work/latin1.utf8"
paste_case "An owner that refuses UTF8_STRING gives Latin-1" ctrl+v "$work/latin1.utf8" \
  --file "$work/latin1" latin1
repeat 7 400 >"$work/400-sevens"
paste_case "Text as a hundred 32-bit items, not bytes: nothing changes" ctrl+v "$work/unchanged" \
  --file "$work/400-sevens" wide
paste_case "Text in pieces of 16-bit items: nothing changes" ctrl+v "$work/unchanged" \
  --file "$work/400-sevens" wide-pieces

echo "The middle button from an owner of PRIMARY without end: what fits beside the text"
prepare_box
xdotool key End
offer --primary endless
paste_started=$(date +%s%N)
xdotool mousemove --window "$main" "$box_x" "$box_y" click 2
expect_fill "after the middle button"

echo "The middle button pressed in the box and released off the window: what fits, as well"
prepare_box
xdotool key End
offer --primary endless
paste_started=$(date +%s%N)
xdotool mousemove --window "$main" "$box_x" "$box_y" mousedown 2 \
  mousemove --window "$main" "$((width + 40))" "$((height + 40))" mouseup 2
expect_fill "after the middle button released off the box"

# Waits up to five seconds for a menu of the program's: a window shown over the others, not
# managed, of the program's class.
wait_for_menu() {
  local window
  for _ in $(seq 100); do
    for window in $(xwininfo -root -children | grep -o '^ *0x[0-9a-f]*'); do
      xwininfo -id "$window" | grep -q 'Override Redirect State: yes' &&
        xwininfo -id "$window" | grep -q IsViewable &&
        xprop -id "$window" WM_CLASS | grep -q '"harusem"' && return 0
    done
    sleep 0.05
  done
  fail "expected a context menu of the program's within five seconds; got none. $(what_was_shown)"
}

head -c 100000000 /dev/zero | tr '\0' 7 >"$work/huge"
echo "The context menu with an owner that never answers, and with one of 100 MB"
for behaviour in stall serve; do
  prepare_box
  offer --file "$work/huge" "$behaviour"
  paste_started=$(date +%s%N)
  xdotool mousemove --window "$main" "$box_x" "$box_y" click 3
  wait_for_menu
  xdotool key Escape
  expect_box "$work/unchanged"
done

echo "A drop of 100 MB on the year box"
prepare_box
xdotool key End
offer --file "$work/huge" drop $((left + box_x)) $((top + box_y))
paste_started=$(date +%s%N)
timeout 10 tail --pid="$owner_pid" -f /dev/null ||
  fail "expected the drop to be finished within ten seconds; the drag source still runs," \
    "having said: $(cat "$work/owner.out")"
grep -qx "finished accepted=1" "$work/owner.out" ||
  fail "expected the drag source to say 'finished accepted=1'; it said: $(cat "$work/owner.out")"
expect_fill "after the drop"

echo "Twenty pastes from owners without end leave no connection open"
for _ in $(seq 20); do
  prepare_box
  offer endless
  xdotool key ctrl+v
done
paste_started=$(date +%s%N)
copy_box
# At most the one transfer under way, whose rest is being taken and dropped.
(($(connections) <= start_connections + 1)) ||
  fail "expected $((start_connections + 1)) connections open at the most, one more than the" \
    "$start_connections at the start; there are $(connections)"

expect_peak_growth "$program_pid" "$start_peak" "$bound_kib"

close_and_expect_clean_exit "$main"
echo "PASS"
