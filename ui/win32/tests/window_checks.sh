# Sourced by the tests that drive harusem.exe under Wine, after tests/x_session.sh and
# tests/wine_session.sh: reading its window back through window_reader.exe, whose path the test
# sets in reader, and the checks built on it.

read_window() { wine_korean "$reader" "$@" | tr -d '\r'; }
# The focus reaches control $1 within ten seconds, once the keys sent before are handled.
expect_focus() {
  local focus
  for _ in $(seq 100); do
    focus=$(read_window focus 하루셈)
    [[ "$focus" == "$1" ]] && return 0
    sleep 0.1
  done
  fail "focus in '$focus', expected $1 $2"
}
# Text $1 as a failure shows it: a line each, indented, with a carriage return written \r.
shown_lines() { printf '%s\n' "$1" | sed 's/\r/\\r/g; s/^/    /'; }
# Character $2 of text $1 as a failure names it.
character_at() {
  local character=${1:$2:1}
  case $character in
    '') echo "the end of the text" ;;
    $'\r') echo "a carriage return" ;;
    $'\n') echo "a line feed" ;;
    *) echo "'$character'" ;;
  esac
}
# Fails unless what came of $1, $3, is exactly the text $2. The failure shows both as text, and
# the line and character where they first differ.
expect_text() {
  local what=$1 expected=$2 got=$3
  [[ "$got" == "$expected" ]] && return 0
  local at=0
  while [[ "${expected:at:1}" == "${got:at:1}" ]]; do at=$((at + 1)); done
  local before=${expected:0:at}
  local line_start=${before##*$'\n'}
  fail "$what: another text than expected.
  expected:
$(shown_lines "$expected")
  got:
$(shown_lines "$got")
  They part at line $(grep -c '' <<<"$before"), character $((${#line_start} + 1)):" \
    "expected $(character_at "$expected" "$at"), got $(character_at "$got" "$at")."
}
# The screen shows what a window draws only a moment after the window manager has shown it:
# the program paints it, Wine sends that to the X server, and a compositing window manager
# puts it on the screen in its next frame, each later on a busy machine. What is read from
# the screen is read again until it shows what it should, within ten seconds.

# The icon and text of the message box titled $1 (window_reader message) once the screen shows
# it with icon $2, or as it shows it after ten seconds. Until the box is drawn the screen shows
# what lies beneath, where the desktop's blue may pass for the information icon: only the icon
# expected ends the wait.
drawn_message() {
  local shown deadline=$((SECONDS + 10))
  # The marker keeps a line break at the end of the text, which $(...) would drop.
  until shown=$(wine_korean "$reader" message "$1"; echo .) && [[ $shown == "icon $2"$'\n'* ]]; do
    ((SECONDS < deadline)) || break
    sleep 0.1
  done
  printf '%s' "${shown%.}"
}
# Closes the message box titled $1 with Enter and waits, as a user waits to see the window
# active again before typing on, until the window manager has handed the keyboard back to the
# window titled 하루셈: on a busy machine keys typed sooner are lost.
close_message() {
  xdotool key Return
  wait_until_gone "$1"
  wait_for_focus "$(wait_for_window 하루셈)"
}
# The message box titled $1 shows icon $2 and exactly the text $3 (CR LF kept); Enter closes it.
expect_message() {
  local title=$1 shown
  wait_for_window "$title" >/dev/null
  shown=$(drawn_message "$title" "$2"; echo .)
  expect_text "the box titled '$title'" "icon $2"$'\n'"$3" "${shown%.}"
  close_message "$title"
}
