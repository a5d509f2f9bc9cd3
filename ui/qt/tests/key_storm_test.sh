#!/usr/bin/env bash
# Types into the real program on a virtual X display with a window manager, from outside and
# only with the keyboard, as a user hammering it would. First Space, Return, Space at once on
# 구하기, ten times: the second press comes while the box the first one opened is still closing,
# and must open a box of its own. Then a storm of pseudo-random keys: digits, letters, Tab and
# Shift+Tab, Ctrl+Z and Ctrl+Y, Ctrl+A, BackSpace, Insert, Ctrl+V and Shift+Insert from a
# selection owner serving as many digits as a box holds, Menu, dead keys, Hangul, Escape, Return
# and Space, and presses of 구하기, so that message boxes open and close under it. After every
# round of keys the program must answer: a message box it shows must be mapped and have the
# keyboard, and once the boxes are closed the window must take keys again, and no box may hold
# more than its limit. Its peak resident memory must stay within GROWTH_BOUND_KIB of what it was
# after the first round, and the close box must end it with status 0.
#
# Usage: key_storm_test.sh PROGRAM SELECTION_OWNER TEXT_BOX_LIMIT GROWTH_BOUND_KIB|none KEYS
# (TEXT_BOX_LIMIT prints the box's limit). HARUSEM_STORM_KEYS types another number of keys and
# HARUSEM_STORM_SEED another storm; the seed is printed first, so that a storm that failed can be
# typed again. x_window_manager=mutter runs it under mutter.
set -euo pipefail
source "$(dirname "$0")/../../../tests/x_session.sh"
harusem=$1 owner=$2 bound_kib=$4
limit=$("$3")
total=${HARUSEM_STORM_KEYS:-$5}
seed=${HARUSEM_STORM_SEED:-1990503}
round_keys=500
work=$x_session_work
source "$(dirname "$0")/../../../tests/paste_checks.sh"

echo "A storm of $total keys from seed $seed (HARUSEM_STORM_SEED=$seed types it again)"
RANDOM=$seed
repeat 7 "$limit" >"$work/digits"

start_x_session
# xdotool types a key that the keyboard map lacks by binding it to a spare key and unbinding it
# after: two changes of the map a key. The window manager takes each change anew, openbox by
# grabbing all its key bindings again, some 85 ms; a few hundred dead keys leave it minutes
# behind, and no window is mapped meanwhile, the program's message boxes neither. A keyboard
# with dead keys has them in its map all along: so has this one, from the start.
dead_keys=(dead_acute dead_grave dead_circumflex dead_tilde dead_diaeresis)
# shellcheck disable=SC2207
spare_keys=($(xmodmap -pke | awk 'NF == 3 { print $2 }' | tail -n ${#dead_keys[@]}))
for i in "${!dead_keys[@]}"; do xmodmap -e "keycode ${spare_keys[i]} = ${dead_keys[i]}"; done

start_program "$harusem"
main=$(wait_for_window 하루셈)
activate_window "$main"

rounds=0 keys=()
# What a user would see of every window of the program's titled as its message boxes are.
describe_boxes() {
  local id
  for id in $(xdotool search --name '^(정보|Error)$' 2>/dev/null); do
    echo "  box $id '$(xdotool getwindowname "$id")':" \
      "$(xwininfo -id "$id" | grep -o 'Map State: .*'), $(xprop -id "$id" WM_STATE \
        WM_TRANSIENT_FOR _NET_WM_STATE | tr -s '\n\t' '  ')"
  done
  for id in $(xwininfo -root -children | grep -o '^ *0x[0-9a-f]*'); do
    xwininfo -id "$id" | grep -q 'Override Redirect State: yes' &&
      xwininfo -id "$id" | grep -q IsViewable && xprop -id "$id" WM_CLASS | grep -q '"harusem"' &&
      echo "  a menu, $id, is open"
  done
  echo "  the keyboard focus is on '$(xdotool getwindowfocus getwindowname 2>/dev/null ||
    echo nothing)'"
}

# Fails with what the program shows, and in the storm after which round of keys; the session
# adds what it wrote.
storm_fail() {
  local when=""
  ((rounds == 0)) || when=", after round $rounds of the storm, whose last keys were '${keys[*]: -40}'"
  fail "$1$when:"$'\n'"$(describe_boxes)"
}

# Closes the message box $1 that the program shows, once it has the keyboard; fails if it is
# still shown without it after ten seconds. A box that a key still on its way closes is left
# alone.
close_box() {
  for _ in $(seq 500); do
    is_shown "$1" || return 0
    if [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; then
      xdotool key Escape
      for _ in $(seq 500); do
        is_shown "$1" || return 0
        sleep 0.02
      done
      storm_fail "a message box stayed open after Escape"
    fi
    sleep 0.02
  done
  storm_fail "a message box is shown without the keyboard"
}

box_shown() {
  local title
  for title in 정보 Error; do shown_window "$title" && return 0; done
  return 1
}

echo "Space, Return, Space at once on 구하기: the second Space opens a box, ten times"
xdotool type 1990
xdotool key Tab 5 Tab 3 Tab
for press in $(seq 10); do
  xdotool key --delay 0 space Return space
  for _ in $(seq 500); do box=$(shown_window 정보) && break; sleep 0.02; done
  [[ -n ${box:-} ]] ||
    storm_fail "no box came within ten seconds of Space, Return, Space, the time $press"
  close_box "$box"
  box=
  wait_for_focus "$main"
done

# Adds the keys of one move of the storm to `keys`: mostly a key, sometimes a press of 구하기,
# reached with Tab from wherever the focus is, so that a quarter of them find the button. In
# this shell, not a subshell, which would draw from a generator of its own.
letters=({a..z})
moves=(digit digit digit digit digit letter letter Tab Tab shift+Tab ctrl+z ctrl+y ctrl+a
  BackSpace BackSpace ctrl+v shift+Insert Insert Return Return space Escape Escape Menu dead
  Hangul press press press)
add_move() {
  local move=${moves[RANDOM % ${#moves[@]}]} tabs
  case $move in
    digit) keys+=($((RANDOM % 10))) ;;
    letter) keys+=("${letters[RANDOM % 26]}") ;;
    dead) keys+=("${dead_keys[RANDOM % ${#dead_keys[@]}]}") ;;
    press)
      for ((tabs = RANDOM % 4; tabs > 0; tabs--)); do keys+=(Tab); done
      if ((RANDOM % 2)); then keys+=(space); else keys+=(Return); fi ;;
    *) keys+=("$move") ;;
  esac
}

# Serves the digits on the clipboard, for the paste keys, until the program copies something.
offer_digits() {
  "$owner" --file "$work/digits" serve >"$work/owner.out" 2>"$work/owner.err" &
  x_session_pids+=($!)
  for _ in $(seq 500); do
    grep -q ready "$work/owner.out" 2>/dev/null && return 0
    sleep 0.02
  done
  fail "the selection owner did not start: $(cat "$work/owner.err")"
}

# Copies the text of the box that has the focus into $work/held, with a 0 typed at its end so
# that even an empty box has something to copy; false when nothing was copied within a second:
# the focus is on the button, or the window did not take the keys, or a message box did.
copy_focused_box() {
  printf storm-marker | xclip -i -selection clipboard
  xdotool key End 0 ctrl+a ctrl+c
  for _ in $(seq 20); do
    timeout 0.5 xclip -o -selection clipboard >"$work/held" 2>/dev/null || true
    [[ -s $work/held && $(cat "$work/held") != storm-marker ]] && break
    sleep 0.05
  done
  # A message box's text copied by Ctrl+C has lines; a box's text has none.
  [[ -s $work/held && $(cat "$work/held") != storm-marker && $(wc -l <"$work/held") -eq 0 ]]
}

answered_after_ms=()
# Notes when the program first answered after a round, in answered_after_ms.
note_answer() {
  ((answered)) && return
  answered=1
  answered_after_ms+=($((($(date +%s%N) - started) / 1000000)))
}

# Waits until the program has taken the storm's keys: each message box it shows in turn must
# have the keyboard, and is closed; then the window must take keys again, each of its three
# boxes in turn as Tab goes round them and the button, and none may hold more than the limit.
expect_answering() {
  local started box copied=0 stops=0 held answered=0 deadline=$((SECONDS + 60))
  started=$(date +%s%N)
  while ((copied < 3)); do
    ((SECONDS < deadline)) || storm_fail "the window has not taken a key for a minute"
    if box=$(box_shown); then
      note_answer
      close_box "$box"
      copied=0 stops=0
      continue
    fi
    if copy_focused_box; then
      note_answer
      held=$(wc -m <"$work/held")
      ((held <= limit)) || storm_fail "expected each box to hold $limit characters at the most;" \
        "one holds $held, $(describe_text "$work/held")"
      copied=$((copied + 1))
    fi
    xdotool key Tab
    # Four stops are the three boxes and the button; fewer copies mean some key went astray,
    # and none at all that a context menu has the keys, which Escape closes.
    stops=$((stops + 1))
    ((stops < 4 || copied == 3)) && continue
    ((copied > 0)) || xdotool key Escape
    copied=0 stops=0
  done
}

start=$(date +%s)
typed=0
while ((typed < total)); do
  keys=()
  while ((${#keys[@]} < round_keys && typed + ${#keys[@]} < total)); do add_move; done
  offer_digits
  xdotool key --delay 1 "${keys[@]}"
  typed=$((typed + ${#keys[@]})) rounds=$((rounds + 1))
  expect_answering
  ((rounds == 1)) && start_peak=$(resident_peak "$program_pid")
done
echo "$typed keys in $rounds rounds, $(($(date +%s) - start)) s; the window answered" \
  "$(printf '%s\n' "${answered_after_ms[@]}" | sort -n | tail -1) ms after a round at the" \
  "most, with a box shown or a copy; peak resident memory $(resident_peak "$program_pid") KiB"
expect_peak_growth "$program_pid" "$start_peak" "$bound_kib"

close_and_expect_clean_exit "$main"
echo "PASS"
