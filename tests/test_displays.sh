# Sourced by the test sessions that start virtual X displays (tests/x_session.sh, and the
# Wayland test's display for weston): which display numbers they take. By default Xvfb takes
# whichever number is free. On a machine shared with others who keep numbers of their own,
# HARUSEM_TEST_DISPLAYS=200-299 (or one number, 200) keeps the tests' displays within that
# range; tests that run side by side each take the next number that is free in it.

# test_display_numbers: prints the numbers HARUSEM_TEST_DISPLAYS allows, first to last, or
# nothing when it is unset; fails, saying why, when it is not a number or a range of them.
test_display_numbers() {
  local range=${HARUSEM_TEST_DISPLAYS:-}
  [[ -n $range ]] || return 0
  [[ $range =~ ^([0-9]{1,5})(-([0-9]{1,5}))?$ ]] ||
    fail "HARUSEM_TEST_DISPLAYS='$range': expected a display number or a range such as 200-299"
  local first=$((10#${BASH_REMATCH[1]})) last=$((10#${BASH_REMATCH[3]:-${BASH_REMATCH[1]}}))
  ((first <= last && last <= 65535)) ||
    fail "HARUSEM_TEST_DISPLAYS='$range': expected the first number no greater than the last," \
      "and both at most 65535"
  seq "$first" "$last"
}

# start_test_xvfb START FORGET DIR XVFB_ARGUMENTS...: starts Xvfb on a display number that
# HARUSEM_TEST_DISPLAYS allows, or on any free one, and waits until it is ready; sets
# test_display (":N") and test_display_pid. START OUTPUT ERRORS COMMAND... is the session's
# way to start a process of its own in the background, setting started; FORGET PID takes one
# that has ended off its list. Xvfb's log is DIR/xvfb.log. While every number of the range is
# taken, by tests that run beside this one, say, it tries them again for a minute.
start_test_xvfb() {
  local start=$1 forget=$2 dir=$3
  shift 3
  local numbers
  numbers=$(test_display_numbers) || exit 1
  if [[ -z $numbers ]]; then
    start_xvfb_on "" "$start" "$dir" "$@" && return 0
    fail "Xvfb did not start: $(tail -n 20 "$dir/xvfb.log")"
  fi
  local number deadline=$((SECONDS + 60))
  while ((SECONDS < deadline)); do
    for number in $numbers; do
      start_xvfb_on ":$number" "$start" "$dir" "$@" && return 0
      "$forget" "$test_display_pid"
    done
    sleep 0.5
  done
  fail "expected a free display among HARUSEM_TEST_DISPLAYS=$HARUSEM_TEST_DISPLAYS within a" \
    "minute; each was taken. On the last, Xvfb said: $(tail -n 5 "$dir/xvfb.log")"
}

# start_xvfb_on DISPLAY START DIR XVFB_ARGUMENTS...: one try, on DISPLAY (empty: any free
# number); fails when Xvfb has ended, as it does at once on a number that is taken. Xvfb writes
# the number on its standard output once it takes connections.
start_xvfb_on() {
  local display=() start=$2 dir=$3
  [[ -z $1 ]] || display=("$1")
  shift 3
  rm -f "$dir/xvfb-display"
  "$start" "$dir/xvfb-display" "$dir/xvfb.log" Xvfb "${display[@]}" -displayfd 1 "$@"
  test_display_pid=$started
  for _ in $(seq 100); do
    if [[ -s "$dir/xvfb-display" ]]; then
      test_display=":$(cat "$dir/xvfb-display")"
      return 0
    fi
    kill -0 "$test_display_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  fail "Xvfb ${display[*]} was not ready within ten seconds: $(tail -n 20 "$dir/xvfb.log")"
}
