#!/usr/bin/env bash
# Presses the button a few hundred times from outside, alternating an answer, an empty box and
# a day that does not exist, and dismisses each box. The program must answer every press with
# the right box, its resident memory must stay within a small bound once warmed up, and it
# must still end with status 0 when closed.
#
# Usage: soak_test.sh PROGRAM PRESSES GROWTH_BOUND_KIB|none
set -euo pipefail
source "$(dirname "$0")/../../../tests/x_session.sh"
presses=$2 bound_kib=$3
warm_up=30

resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$program_pid/status"; }

start_x_session
start_program "$1"
main=$(wait_for_window 하루셈)
activate_window "$main"
xdotool key Tab Tab Tab  # to the button, where every round starts and ends

entries=("1990 5 3 정보" "1990 _ 3 Error" "2007 2 29 Error")
start=$(date +%s)
for ((round = 1; round <= presses; round++)); do
  read -r year month day title <<<"${entries[round % 3]}"
  # One xdotool call a round: the digits go as key names, "1" to "9" being keysyms.
  keys=(shift+Tab shift+Tab shift+Tab)
  for text in "$year" "$month" "$day"; do
    keys+=(ctrl+a BackSpace)
    [[ $text == _ ]] || keys+=($(grep -o . <<<"$text"))
    keys+=(Tab)
  done
  xdotool key --delay 1 "${keys[@]}" Return
  wait_for_window "$title" >/dev/null
  xdotool key Return
  wait_until_gone "$title"
  ((round == warm_up)) && warm_kib=$(resident_kib)
done
end_kib=$(resident_kib)
growth=$((end_kib - warm_kib))
echo "$presses presses in $(($(date +%s) - start)) s; resident memory after $warm_up presses" \
  "${warm_kib} KiB, at the end ${end_kib} KiB, growth ${growth} KiB (bound: ${bound_kib})"
[[ $bound_kib == none ]] || ((growth <= bound_kib)) ||
  fail "expected the resident memory to grow by ${bound_kib} KiB at the most; it grew by ${growth} KiB"

close_and_expect_clean_exit "$main"
echo "PASS"
