#!/usr/bin/env bash
# Starts the real program on a virtual X display in environments that have gone wrong for it:
# standard error a pipe that nobody reads or closed altogether, no DISPLAY but a -display
# argument, and locales whose character set is not UTF-8. Each time the window must open and
# be titled right in every title property, its boxes too, and closing it must end the
# program with status 0.
set -euo pipefail
source "$(dirname "$0")/../../../tests/x_session.sh"
harusem=$1
start_x_session

# Korean in the EUC-KR character set, made into a locale of the test's own.
locales=$x_session_work/locales
mkdir -p "$locales"
localedef -i ko_KR -f EUC-KR "$locales/ko_KR.EUC-KR" 2>/dev/null ||
  fail "could not make the locale ko_KR.EUC-KR"

# The properties a window list, a pager or xdotool read a title from must all read $2, in
# whichever encoding they are labelled with (xprop decodes them all).
expect_titles() {
  local window=$1 title=$2 property
  for property in WM_NAME _NET_WM_NAME; do
    xprop -id "$window" "$property" | grep -qxE "$property\((UTF8_STRING|COMPOUND_TEXT|STRING)\) = \"$title\"" ||
      fail "expected $property to read \"$title\"; it reads: $(xprop -id "$window" "$property")"
  done
}

# Runs a whole session on the program last started: the Error box for untouched boxes, the
# answer for a date, and a close through the window manager.
check_session() {
  local main box
  main=$(wait_for_window 하루셈)
  expect_titles "$main" 하루셈
  activate_window "$main"
  xdotool key Tab Tab Tab space
  box=$(wait_for_window Error)
  expect_titles "$box" Error
  xdotool key Return
  wait_until_gone Error
  xdotool key --delay 20 shift+Tab shift+Tab shift+Tab 1 9 9 0 Tab 5 Tab 3 Tab space
  box=$(wait_for_window 정보)
  expect_titles "$box" 정보
  xdotool key Return
  wait_until_gone 정보
  close_and_expect_clean_exit "$main"
}

for locale in C POSIX ko_KR.EUC-KR; do
  echo "In the locale $locale"
  start_program env LOCPATH="$locales" LC_ALL="$locale" "$harusem"
  check_session
done
echo "With no locale set at all"
start_program env -u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE -u LC_MESSAGES "$harusem"
check_session

# Plenty of the toolkit's debugging messages, so that standard error is written to at once.
export QT_LOGGING_RULES='*.debug=true'
echo "Standard error a pipe whose reader has gone"
exec {sink}> >(exit 0)
wait $! 2>/dev/null || sleep 0.5
"$harusem" 2>&$sink &
watch_program $! /dev/null "$harusem" "(standard error a pipe whose reader has gone)"
exec {sink}>&-
check_session
echo "Standard error closed"
"$harusem" 2>&- &
watch_program $! /dev/null "$harusem" "(standard error closed)"
check_session
unset QT_LOGGING_RULES

echo "No DISPLAY, but -display names the display"
display=$DISPLAY
start_program env -u DISPLAY "$harusem" -display "$display"
check_session
echo "PASS"
