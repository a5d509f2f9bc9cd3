#!/usr/bin/env bash
# Pastes into the year box, in a session of Wayland alone (sway, without XWayland), from
# selection sources that misbehave, by every way a user pastes from the keyboard, and opens
# the box's context menu over them; and pastes with the middle button of a mouse of its own. Each paste must be over within the transfer's deadline of
# two seconds (checked here as five, for slow machines and sanitizers), the box must hold what
# fitted of a transfer that completed or filled it, and be unchanged by one that failed or
# offered no text; the program's peak memory must not grow by more than GROWTH_BOUND_KIB (far
# above the box's worth, far below one whole transfer), and no pipe or socket of the
# program's may stay open.
#
# Usage: hostile_paste_test.sh PROGRAM QTPATHS SELECTION_SOURCE TEXT_BOX_LIMIT VIRTUAL_POINTER
#        GROWTH_BOUND_KIB|none
# (TEXT_BOX_LIMIT prints the box's limit)
set -euo pipefail
source "$(dirname "$0")/../../../../tests/wayland_session.sh"
source "$(dirname "$0")/../../../../tests/paste_checks.sh"
require_tools "$2" sway swaymsg wtype wl-paste wl-copy python3
harusem=$(for_user "$1")
source_program=$(for_user "$3")
limit=$("$4")
pointer=$(for_user "$5")
bound_kib=$6

start_sway
# A keyboard for the whole session, as a user has one. Each of sway_keys' keyboards comes and
# goes, and with the last keyboard gone the program lets go of its own: keys typed while the
# program is busy with a paste would then reach no keyboard of its, and be lost.
start_as_user /dev/null "$work/keyboard.log" WAYLAND_DISPLAY="$sway_display" \
  wtype -s 3600000 -k F24
# libwayland's trace of the program's requests shows its menus opening.
start_program QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$sway_display" WAYLAND_DEBUG=client
until_true 20 "no window titled 하루셈 was shown" sway_window 하루셈
until_true 10 "the main window never had the focus" sway_focused 하루셈

# The program's pipes and sockets: its connection to the compositor, and each transfer's pipe.
channels() {
  find "/proc/$program/fd" -mindepth 1 \( -lname 'pipe:*' -o -lname 'socket:*' \) | wc -l
}
# A client of the session's, such as wl-clipboard's, which reads and sets the clipboard
# through sway's data-control devices, with no window and so no focus.
wayland() { as_user WAYLAND_DISPLAY="$sway_display" "$@"; }

source_pid=
ended() { ! kill -0 "$1" 2>/dev/null; }
# Starts a source with the arguments given and waits until it holds its selection and the
# main window has the focus again. The source's window takes the focus, and sets its
# selection with the serial of the keyboard's coming to it.
offer() {
  local last=$source_pid
  start_as_user "$work/source.out" "$work/source.err" WAYLAND_DISPLAY="$sway_display" \
    "$source_program" "$@"
  source_pid=$started
  until_true 10 "the source $* showed no window" \
    grep -q mapped "$work/source.out"
  until_true 10 "the source $* set no selection" \
    grep -q ready "$work/source.out"
  until_true 10 "the main window did not have the focus back" sway_focused 하루셈
  [[ -n $last ]] || return 0
  until_true 10 "the last source still runs after another took its selection" ended "$last"
  forget "$last"
}

# Puts "2000" in the year box, selected, so that a paste replaces it all.
prepare_box() { sway_keys ctrl+a 2 0 0 0 ctrl+a; }

# The program's context menus, as many as it has opened: a menu opened from the keyboard shows
# that the window answers.
popups() { grep -c 'xdg_surface[@#][0-9]*\.get_popup(' "$program_log" || true; }
# Whether the window opens its context menu within three seconds (and closes it again).
answers() {
  local shown deadline=$((SECONDS + 3))
  shown=$(popups)
  sway_keys Menu
  while ((SECONDS < deadline)); do
    (($(popups) > shown)) && { sway_keys Escape; return 0; }
    sleep 0.05
  done
  return 1
}

# Copies the box's text back out of it into $work/held, once the window answers. The
# program's copy takes the clipboard from the source, which then ends; until then the
# clipboard is the source's.
copy_text() {
  sway_keys ctrl+a ctrl+c
  local deadline=$((SECONDS + 10)) copied=
  while ((SECONDS < deadline)); do
    if ended "$source_pid" && wayland timeout 1 wl-paste -n >"$work/held" 2>/dev/null; then
      copied=yes
      break
    fi
    sleep 0.05
  done
  if [[ -z $copied ]]; then
    answers || fail "expected the window to answer within ten seconds of Ctrl+A, Ctrl+C; it does not"
    fail "expected the box's text on the clipboard within ten seconds of Ctrl+A, Ctrl+C;" \
      "nothing was copied from it"
  fi
}

press() { sway_keys "$@"; }

head -c 100000000 /dev/zero | tr '\0' 7 >"$work/huge"
printf 1990 >"$work/1990"

start_peak=$(resident_peak "$program")
start_channels=$(channels)

repeat $'\xEF\xBF\xBD' "$limit" >"$work/replacements"
paste_case "Bytes that make no character, without end: the box fills with U+FFFD" \
  ctrl+v "$work/replacements" invalid
repeat 7 "$limit" >"$work/sevens"
paste_case "Digits without end: the box fills" ctrl+v "$work/sevens" endless
paste_case "A source that never writes: nothing changes" ctrl+v "$work/unchanged" stall
paste_case "One byte a second: the deadline passes, nothing changes" ctrl+v "$work/unchanged" \
  trickle
paste_case "A source that stops in the middle: nothing changes" ctrl+v "$work/unchanged" partial
paste_case "A source that offers no text: nothing changes" ctrl+v "$work/unchanged" nontext
paste_case "100 MB: the box fills" ctrl+v "$work/sevens" --file "$work/huge" serve
paste_case "A short text, Shift+Insert" shift+Insert "$work/1990" --file "$work/1990" serve

echo "Ctrl+Shift+Insert from a primary selection without end: what fits beside the text"
prepare_box
sway_keys End
# The clipboard empty, so that only the box's copy can fill it.
wayland wl-copy --clear
offer --primary endless
paste_started=$(date +%s%N)
sway_keys ctrl+shift+Insert
expect_fill "after Ctrl+Shift+Insert"

echo "The middle button pressed in the box and released off the window, from a primary" \
  "selection without end: what fits beside the text"
prepare_box
sway_keys End
wayland wl-copy --clear
offer --primary endless
# The window's place on the output (sway's, with one output of 800 x 600), and the year box's
# middle in it, at whatever scale the window has.
read -r left top width height < <(sway -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("name") == "하루셈" and node.get("type") in ("con", "floating_con"):
        outer, inner = node["rect"], node["window_rect"]
        print(outer["x"] + inner["x"], outer["y"] + inner["y"], inner["width"], inner["height"])
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))')
paste_started=$(date +%s%N)
wayland "$pointer" 800 600 move $((left + 120 * width / 200)) $((top + 17 * height / 103)) \
  press 2 move $((left + width + 40)) $((top + height + 40)) release 2
expect_fill "after the middle button"

echo "The context menu with a source that never writes, and with one of 100 MB"
for behaviour in stall serve; do
  prepare_box
  offer --file "$work/huge" "$behaviour"
  shown=$(popups)
  paste_started=$(date +%s%N)
  sway_keys Menu
  until_true 5 "no context menu appeared" eval '(($(popups) > shown))'
  sway_keys Escape
  expect_box "$work/unchanged"
done

echo "Twenty pastes from sources without end leave no pipe or socket open"
for _ in $(seq 20); do
  prepare_box
  offer endless
  sway_keys ctrl+v
done
paste_started=$(date +%s%N)
copy_box
echo "pipes and sockets: $start_channels at the start, $(channels) now"
(($(channels) <= start_channels)) ||
  fail "expected $start_channels pipes and sockets open at the most, as at the start; there" \
    "are $(channels)"

expect_peak_growth "$program" "$start_peak" "$bound_kib"

sway '[title="^하루셈$"] kill' >/dev/null
expect_clean_exit
echo "PASS"
