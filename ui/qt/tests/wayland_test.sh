#!/usr/bin/env bash
# Wayland sessions must keep the window as it is on X11: framed by the compositor with a close
# box only where it can be, at its fixed size, neither ended nor enlarged for good by a
# maximise or full-screen request, and with a message box that keeps the keyboard after a
# focus change to the main window: Return and Escape still close it. Where the session offers
# X11 as well (XWayland, as GNOME's and KDE's do), the program takes X11; where it offers
# Wayland alone, the window still opens and works, and a maximise from the toolkit's own
# frame does not end it. Run under weston (headless; and in a window of a virtual X display,
# where it takes pointer input), mutter and sway (headless), with the toolkit's Wayland plugin.
# Usage: wayland_test.sh PROGRAM QTPATHS
set -euo pipefail
source "$(dirname "$0")/../../../tests/wayland_session.sh"
require_tools "$2" weston sway swaymsg mutter dbus-run-session Xwayland Xvfb wtype xdotool \
  wmctrl xwininfo xprop python3
harusem=$(for_user "$1")

# ---- Windows seen from X, on a session's XWayland ----

x() { as_user env DISPLAY="$x_display" "$@"; }
# The program's own window titled $1, not the frame around it: mutter 48 draws the frames of
# X windows in X windows of a client of its own, which take the framed window's title.
x_window() {
  local id
  for id in $(x xdotool search --onlyvisible --name "^$1\$"); do
    [[ $(x xprop -id "$id" WM_CLASS) == *'"harusem"'* ]] && { echo "$id"; return 0; }
  done
  return 1
}
x_size() { x xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
x_normal_at() {
  [[ $(x_size "$1") == "$2" ]] && ! x xprop -id "$1" _NET_WM_STATE | grep -q 'MAXIMIZED\|FULLSCREEN'
}

# expect_box_keeps_keyboard SEEN KEY PRESS...: the box that an empty form answers, opened by
# the keys PRESS, and closed by KEY after the main window took the focus: the box must keep the
# keyboard. Its window is seen by SEEN (x_window or sway_window).
expect_box_keeps_keyboard() {
  local seen=$1 key=$2
  shift 2
  until_true 10 "the main window never had the focus" sway_focused 하루셈
  sway_keys "$@"
  until_true 10 "no box titled Error after the button was pressed" "$seen" Error
  until_true 10 "the box never had the focus" sway_focused Error
  until_true 10 "the main window did not take the focus" sway_focus 하루셈
  sway_keys "$key"
  until_true 10 "$key did not close the box after the main window took the focus" \
    sway_window_gone Error
}

# ---- The sessions ----

start_weston() {
  start_as_user "$work/weston.log" "$work/weston.log" weston --backend=headless-backend.so \
    --use-pixman --socket=harusem-weston --width=800 --height=600 --idle-time=0 "$@"
  compositor=$started
  until_true 20 "weston did not start" \
    test -S "$work/runtime/harusem-weston"
}

echo "weston, Wayland and X11 both offered: the window is X11's, framed by weston"
start_weston --xwayland
until_true 20 "weston's XWayland did not start" \
  grep -q 'listening on display' "$work/weston.log"
x_display=$(grep -o 'listening on display :[0-9]*' "$work/weston.log" | grep -o ':[0-9]*$')
start_program WAYLAND_DISPLAY=harusem-weston DISPLAY="$x_display"
until_true 20 "no X window titled 하루셈 was shown" x_window 하루셈
main=$(x_window 하루셈)
size=$(x_size "$main")
for request in maximized_vert,maximized_horz fullscreen; do
  x wmctrl -i -r "$main" -b "add,$request"
  until_true 10 "the window did not come back to $size after a $request request" \
    x_normal_at "$main" "$size"
  expect_alive_after "a $request request"
done
end_session

echo "weston, Wayland alone: the window opens and works"
start_weston
# libwayland's trace of the program's requests, held with the rest of standard error until
# the window is shown: a title set and a buffer committed after the compositor's configure.
start_program WAYLAND_DISPLAY=harusem-weston WAYLAND_DEBUG=client
until_true 20 "no window titled 하루셈 was shown" \
  grep -q 'xdg_toplevel[@#][0-9]*\.set_title("하루셈")' "$program_log"
until_true 20 "the window never acknowledged the compositor's configure" \
  grep -q 'xdg_surface[@#][0-9]*\.ack_configure' "$program_log"
expect_alive_after "its window was shown"
end_session

echo "weston, Wayland alone, the toolkit's own frame: its maximise button does not end the program"
# In a window of a virtual X display, weston takes the pointer from X. An output smaller than
# the window puts the window at its top-left corner, with no panel.
start_test_xvfb start_as_user forget "$work" -screen 0 640x480x24 -nolisten tcp
host_display=$test_display
printf '[shell]\npanel-position=none\n' >"$work/weston.ini"
start_as_user "$work/weston-x.log" "$work/weston-x.log" DISPLAY="$host_display" weston \
  --config="$work/weston.ini" --backend=x11-backend.so --use-pixman \
  --socket=harusem-weston-x --width=200 --height=130 --idle-time=0
compositor=$started
until_true 20 "weston did not start" \
  test -S "$work/runtime/harusem-weston-x"
start_program WAYLAND_DISPLAY=harusem-weston-x WAYLAND_DEBUG=client
# Shown: a buffer attached after the compositor's configure was acknowledged.
until_true 20 "the window was never drawn" \
  eval 'sed -n "/xdg_surface[@#][0-9]*\.ack_configure/,\$p" "$program_log" | grep -q "wl_surface[@#][0-9]*\.attach(wl_buffer"'
geometry=$(grep -o 'set_window_geometry(0, 0, [0-9]*, [0-9]*)' "$program_log" | head -n 1)
width=$(grep -o '[0-9]*, [0-9]*)$' <<<"$geometry" | cut -d, -f1)
# The frame's maximise button: 18 pixels wide, 13 pixels left of the close box, whose right
# edge is 8 pixels inside the window's; both centred in the frame's 30-pixel title bar.
env DISPLAY="$host_display" xdotool mousemove $((width - 40)) 15
until_true 10 "the pointer never came into the window" \
  grep -q 'wl_pointer[@#][0-9]*\.enter(' "$program_log"
env DISPLAY="$host_display" xdotool click 1
until_true 10 "the click asked for no maximise (the button is not where it was looked for)" \
  grep -q 'xdg_toplevel[@#][0-9]*\.set_maximized()' "$program_log"
until_true 10 "the window did not ask to be normal again after its maximise" \
  grep -q 'xdg_toplevel[@#][0-9]*\.unset_maximized()' "$program_log"
until_true 10 "the window did not take its size again: $(grep set_window_geometry "$program_log" | tail -n 1)" \
  eval '[[ $(grep -o "set_window_geometry([^)]*)" "$program_log" | tail -n 1) == "$geometry" ]]'
expect_alive_after "its frame's maximise button was pressed"
end_session

echo "mutter (GNOME), Wayland and X11 both offered: the window is X11's, with a close box alone"
start_as_user "$work/mutter.log" "$work/mutter.log" dbus-run-session -- mutter --headless \
  --wayland --wayland-display=harusem-mutter --virtual-monitor 800x600
compositor=$started
until_true 20 "mutter's XWayland did not start" \
  compgen -G "$work/runtime/.mutter-Xwaylandauth.*"
export XAUTHORITY
XAUTHORITY=$(compgen -G "$work/runtime/.mutter-Xwaylandauth.*")
# The display of the XWayland that mutter started with that authority file.
mutter_x_display() {
  pgrep -a Xwayland | grep -F -- "$XAUTHORITY" | grep -o ' :[0-9]*' | tr -d ' ' | grep .
}
until_true 20 "mutter named no X display" mutter_x_display
x_display=$(mutter_x_display)
start_program WAYLAND_DISPLAY=harusem-mutter DISPLAY="$x_display"
until_true 20 "no X window titled 하루셈 was shown" x_window 하루셈
main=$(x_window 하루셈)
size=$(x_size "$main")
# What mutter offers in the window's title bar and menu.
until_true 10 "mutter offers no close box: $(x xprop -id "$main" _NET_WM_ALLOWED_ACTIONS)" \
  eval 'x xprop -id "$main" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_CLOSE'
actions=$(x xprop -id "$main" _NET_WM_ALLOWED_ACTIONS)
[[ $actions != *MAXIMIZE* && $actions != *MINIMIZE* && $actions != *RESIZE* ]] ||
  fail "expected mutter to offer the close box alone; it allows: $actions"
x wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
until_true 10 "the window did not keep $size after a maximise request" x_normal_at "$main" "$size"
expect_alive_after "a maximise request"
# Keys through XWayland's own test extension, as mutter's XWayland takes them; a click on the
# main window while the box is open.
x xdotool windowactivate --sync "$main" key Tab Tab Tab space
until_true 10 "no box titled Error after the button was pressed" x_window Error
x xdotool mousemove --window "$main" 30 30 click 1 key Return
until_true 10 "Return did not close the box after a click on the main window" \
  eval '! x_window Error'
x wmctrl -i -c "$main"
expect_clean_exit
end_session
unset XAUTHORITY

# in_sway SHELL SEEN ENV_SETTINGS...: the program started in a sway session with the settings
# (which may name $x_display) must show a floating window of SHELL's, whose box keeps the
# keyboard (the box seen by SEEN: x_window or sway_window), that comes back from full screen
# at its size and ends the program with status 0 when closed.
in_sway() {
  local wanted_shell=$1 seen=$2 settings=()
  shift 2
  start_sway with-xwayland
  for setting in "$@"; do settings+=("${setting//'$x_display'/$x_display}"); done
  start_program WAYLAND_DISPLAY="$sway_display" "${settings[@]}"
  until_true 20 "no window titled 하루셈 was shown" sway_window 하루셈
  read -r _ shell size _ placement _ < <(sway_window 하루셈)
  [[ $shell == "$wanted_shell" ]] || fail "expected the window to be $wanted_shell's; it is $shell's"
  [[ $placement == floating ]] || fail "expected the window floating; it is $placement"
  # The focus is on the button once the first box has closed.
  expect_box_keeps_keyboard "$seen" Return Tab Tab Tab space
  expect_box_keeps_keyboard "$seen" Escape space
  sway '[title="^하루셈$"] fullscreen enable' >/dev/null
  until_true 10 "the window did not come back to $size after a full-screen request: $(sway_window 하루셈)" \
    eval '[[ $(sway_window 하루셈) == "하루셈 $shell $size normal floating "* ]]'
  expect_alive_after "a full-screen request"
  sway '[title="^하루셈$"] kill' >/dev/null
  expect_clean_exit
  end_session
}

echo "sway, Wayland and X11 both offered: the window is X11's, floating at its size"
in_sway xwayland x_window 'DISPLAY=$x_display'
echo "sway, Wayland alone: the window is Wayland's, floating at its size"
in_sway xdg_shell sway_window

echo "PASS"
