# Sourced by the tests that paste into the real program's year box from sources of their own,
# on X11 and on Wayland: how a paste is made, timed and checked, whatever the window system.
# The test sets work (a folder of its own) and limit (the box's) before, and defines
# prepare_box (puts "2000" in the box, selected), offer ARGS... (starts a source and waits
# until it holds its selection), press KEY... (types into the window) and copy_text (copies
# the box's text into $work/held once the window answers, or fails).

paste_started=0
# Copies the box's text back out of it into $work/held; fails when the paste that began at
# paste_started took longer than five seconds before the window answered.
copy_box() {
  copy_text
  local took=$((($(date +%s%N) - paste_started) / 1000000))
  echo "  answered after $took ms"
  ((took < 5000)) || fail "expected the window to answer within 5000 ms of the paste; it took $took ms"
}

# Expects the box to hold exactly the bytes of file $1 (in UTF-8).
expect_box() {
  copy_box
  cmp -s "$work/held" "$1" ||
    fail "expected the box to hold $(describe_text "$1"); it holds $(describe_text "$work/held")"
}

# The peak resident memory of process $1, in KiB.
resident_peak() { awk '/VmHWM/ { print $2 }' "/proc/$1/status"; }
# expect_peak_growth PID START_KIB BOUND_KIB: fails when the peak resident memory of process
# PID has grown by more than BOUND_KIB ("none": no bound) since it was START_KIB.
expect_peak_growth() {
  local growth=$(($(resident_peak "$1") - $2))
  echo "peak resident memory grew by $growth KiB (bound: $3)"
  [[ $3 == none ]] || ((growth <= $3)) ||
    fail "expected the peak resident memory to grow by $3 KiB at the most; it grew by $growth KiB"
}

repeat() { for _ in $(seq "$2"); do printf '%s' "$1"; done; }

# expect_fill AFTER_WHAT: expects the box, copied out of it, to hold the 2000 that was there and
# sevens of an endless source up to the box's limit, $limit characters in all.
expect_fill() {
  copy_box
  [[ $(tr -d 7 <"$work/held") == 2000 && $(wc -c <"$work/held") -eq $limit ]] ||
    fail "$1 expected the box to hold 2000 and sevens, $limit characters in all; it holds" \
      "$(describe_text "$work/held")"
}
printf 2000 >"$work/unchanged"

# paste_case WHAT KEY EXPECTED OFFER_ARGS...: pastes with KEY from the source that OFFER_ARGS
# start, over "2000" selected, and expects the box to hold the bytes of file EXPECTED.
paste_case() {
  local what=$1 keys=$2 expected=$3
  shift 3
  echo "$what"
  prepare_box
  offer "$@"
  paste_started=$(date +%s%N)
  press "$keys"
  expect_box "$expected"
}
