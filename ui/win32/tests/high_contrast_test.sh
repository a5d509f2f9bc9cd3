#!/usr/bin/env bash
# harusem.exe under a high-contrast colour scheme, under Wine on a virtual X display with
# openbox, in a fresh Korean Wine prefix of its own: started under the scheme, its window and
# its message boxes draw in the scheme's colours alone, and another scheme set while it runs
# redraws the window in that one. It is set from inside the program's process (see
# colour_hook.h): under Wine a program that runs keeps the colours it started with, whoever
# changes them. The prefix has no visual style then, as Wine's colour settings have it: a
# visual style draws buttons and boxes from pictures of its own, in its own colours. Prints
# the pixels that change between the prefix's own colours and the scheme's, and between the
# two schemes.
# Usage: high_contrast_test.sh harusem.exe window_reader.exe system_colours.exe scheme_pixels.py
set -euo pipefail
here=$(dirname "$0")
source "$here/../../../tests/x_session.sh"
source "$here/../../../tests/wine_session.sh"
source "$here/window_checks.sh"
exe=$1 reader=$2 colours=$3 pixels=$4
work=$x_session_work

# Two schemes of the colours that the window, its controls and the message boxes draw in, by
# their names in the registry. The text of the labels, of the button and of the boxes each
# have a colour of their own where the scheme allows, so that the pictures tell them apart.
yellow_on_black=(Window=000000 WindowText=FFFF00 WindowFrame=FFFF00 ButtonFace=000000
  ButtonText=00FFFF ButtonShadow=FFFF00 ButtonHilight=FFFF00 ButtonLight=000000
  ButtonDkShadow=000000 GrayText=00FF00 Hilight=00FFFF HilightText=000000)
black_on_white=(Window=FFFFFF WindowText=000000 WindowFrame=000000 ButtonFace=FFFFFF
  ButtonText=800000 ButtonShadow=000000 ButtonHilight=000000 ButtonLight=FFFFFF
  ButtonDkShadow=FFFFFF GrayText=008000 Hilight=800080 HilightText=FFFFFF)

# The value of colour $1 in the scheme that follows it.
colour_of() {
  local name=$1 entry
  shift
  for entry in "$@"; do [[ ${entry%=*} != "$name" ]] || { echo "${entry#*=}"; return; }; done
  fail "no colour $name in the scheme"
}
# Puts the scheme $@ into the prefix's registry, where programs started from then on read it.
set_scheme_in_registry() {
  local entry hex
  for entry in "$@"; do
    hex=${entry#*=}
    wine_korean reg add 'HKCU\Control Panel\Colors' /v "${entry%=*}" /t REG_SZ \
      /d "$((16#${hex:0:2})) $((16#${hex:2:2})) $((16#${hex:4:2}))" /f >/dev/null 2>&1
  done
}
# The picture of the window titled 하루셈, or with $2 = message_picture of the message box titled
# $3, in $work/$1.ppm; prints where the icons in it are.
take_picture() { read_window "${2:-picture}" "${3:-하루셈}" "Z:$work/$1.ppm"; }
# Picture $1 holds the colours of the scheme $3... alone, apart from the icons that $2 lists
# as take_picture prints them: its button face covers most of it, and the text of the labels
# and boxes and that of the button show.
scheme_check() {
  local picture=$1 icons=$2 entry also=() excepted=() icon left top width height
  shift 2
  for entry in "$@"; do also+=(--also "${entry#*=}"); done
  while read -r icon left top width height; do
    [[ $icon == icon ]] && excepted+=(--except "$left,$top,$width,$height")
  done <<<"$icons"
  python3 "$pixels" check "$work/$picture.ppm" "$(colour_of ButtonFace "$@")" \
    "$(colour_of WindowText "$@")" "$(colour_of ButtonText "$@")" "${also[@]}" "${excepted[@]}"
}
# expect_scheme PICTURE picture|message_picture TITLE SCHEME...: within ten seconds, once it
# is drawn, the window or message box titled TITLE shows the scheme's colours alone.
expect_scheme() {
  local picture=$1 kind=$2 title=$3 icons
  shift 3
  for _ in $(seq 20); do
    icons=$(take_picture "$picture" "$kind" "$title")
    scheme_check "$picture" "$icons" "$@" >/dev/null && break
    sleep 0.2
  done
  scheme_check "$picture" "$icons" "$@" ||
    fail "$title is not drawn in the scheme's colours alone, as above"
}

start_wine_prefix "$work"
start_x_session
start_wine_server

echo "In the prefix's own colours and visual style"
start_program wine_korean "$exe"
main=$(wait_for_window 하루셈)
take_picture own >/dev/null
close_and_expect_clean_exit "$main"

echo "Under a high-contrast scheme of yellow on black, from the start"
set_scheme_in_registry "${yellow_on_black[@]}"
wine_korean reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' \
  /v ThemeActive /t REG_SZ /d 0 /f >/dev/null 2>&1
# Windows switches high contrast on beside the colours; Wine may refuse to.
echo "Asked to switch high contrast on, the system says: $(wine_korean "$colours" high_contrast on |
  tr -d '\r')"
start_program wine_korean "$exe"
main=$(wait_for_window 하루셈)
expect_scheme yellow_on_black picture 하루셈 "${yellow_on_black[@]}"
echo "From the prefix's own colours: $(python3 "$pixels" changed "$work/own.ppm" \
  "$work/yellow_on_black.ppm")"

echo "Its message box too, the box's icon apart"
activate_window "$main"
expect_focus Text1 "at start"
xdotool key Tab Tab Tab space
wait_for_window Error >/dev/null
[[ $(take_picture error_on_black message_picture Error) == icon* ]] ||
  fail "the Error box shows no icon"
expect_scheme error_on_black message_picture Error "${yellow_on_black[@]}"
xdotool key Return
wait_until_gone Error
expect_focus Command1 "after the box closed"

echo "Another scheme, black on white, set while it runs"
take_picture before_the_change >/dev/null
wine_korean "$colours" set 하루셈 "${black_on_white[@]}" | tr -d '\r' >"$work/set"
[[ $(<"$work/set") == "colours set" ]] || fail "system_colours: $(<"$work/set")"
expect_scheme black_on_white picture 하루셈 "${black_on_white[@]}"
echo "From yellow on black: $(python3 "$pixels" changed "$work/before_the_change.ppm" \
  "$work/black_on_white.ppm")"
close_and_expect_clean_exit "$main"
echo PASS
