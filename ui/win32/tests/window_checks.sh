# Sourced by the tests that drive harusem.exe under Wine, after tests/x_session.sh and
# tests/wine_session.sh: reading its window back through window_reader.exe, whose path the test
# sets in reader, and the checks built on it; work is a folder of the test's own.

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
# The message box titled $1 shows icon $2 and exactly the text $3, or one of the texts after it
# (CR LF kept); Enter closes it.
expect_message() {
  local title=$1 icon=$2 text
  shift 2
  wait_for_window "$title" >/dev/null
  wine_korean "$reader" message "$title" >"$work/message"
  for text in "$@"; do
    printf 'icon %s\n%s' "$icon" "$text" >"$work/expected"
    cmp -s "$work/message" "$work/expected" && break
  done
  cmp -s "$work/message" "$work/expected" ||
    fail "box '$title': $(od -c "$work/message" | head -20) expected $(od -c "$work/expected" | head -20)"
  xdotool key Return
  wait_until_gone "$title"
}
