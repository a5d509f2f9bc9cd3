# Sourced by the tests that drive the real program, and by the benchmarks: a virtual X display
# of its own, with a window manager where wanted, and helpers to wait for windows, all cleaned
# up when the script exits.

# xdotool matches window titles in the locale's character set: Hangul titles need UTF-8.
export LC_ALL=C.UTF-8

x_session_work=$(mktemp -d)
x_session_pids=()
# Ends process $1 if it still runs as a child of this script. One that has ended has been
# reaped, and its number may already belong to another program: another test's X server, say.
end_child() {
  local stat ppid
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  # After the name in parentheses, which may hold blanks: the state, then the parent.
  read -r _ ppid _ <<<"${stat##*) }"
  # It may end between the look and the kill.
  if ((ppid == $$)); then kill "$1" 2>/dev/null || true; fi
}
x_session_cleanup() {
  for pid in "${x_session_pids[@]}"; do end_child "$pid"; done
  rm -rf "$x_session_work"
}
trap x_session_cleanup EXIT

# On standard error, so that it is seen from inside $(...) too.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts Xvfb on whichever display number is free and exports DISPLAY for it. The screen is
# small, which is enough for the tests; x_screen, when set beforehand, asks for another size.
start_x_display() {
  Xvfb -displayfd 3 -screen 0 "${x_screen:-640x480x24}" -nolisten tcp \
    3>"$x_session_work/display" 2>"$x_session_work/xvfb.log" &
  x_session_pids+=($!)
  for _ in $(seq 100); do [[ -s "$x_session_work/display" ]] && break; sleep 0.1; done
  [[ -s "$x_session_work/display" ]] || fail "Xvfb did not start: $(cat "$x_session_work/xvfb.log")"
  export DISPLAY=":$(cat "$x_session_work/display")"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

# A display as start_x_display makes it, with a window manager managing its windows: openbox,
# or mutter where x_window_manager says so beforehand. Mutter is GNOME's, and like most
# desktops' it offers only the title-bar buttons that a window asks for; openbox offers its
# own whatever the window asks. A window manager announces itself before it is ready, and a
# window that asks to be shown while it starts up can be lost for good: it stays unmapped,
# with no WM_STATE. Slow starts (a font cache to build, on a user's first start) widen that
# gap. So the window manager counts as started once it has shown a window of its own; a probe
# window that is not shown within three seconds is replaced by a new one.
start_x_session() {
  start_x_display
  x_window_manager=${x_window_manager:-openbox}
  local manager_command
  case $x_window_manager in
    openbox) manager_command=(openbox --sm-disable) ;;
    # With GNOME's defaults but for animations, which would show a window scaled and faded in
    # for a moment after it is mapped; kept off the bus of a desktop session the tests run in.
    mutter)
      mkdir -p "$x_session_work/config/glib-2.0/settings"
      printf '[org/gnome/desktop/interface]\nenable-animations=false\n' \
        >"$x_session_work/config/glib-2.0/settings/keyfile"
      manager_command=(env -u DBUS_SESSION_BUS_ADDRESS GSETTINGS_BACKEND=keyfile
        XDG_CONFIG_HOME="$x_session_work/config" mutter --x11 --sm-disable) ;;
    *) fail "no window manager '$x_window_manager' to start" ;;
  esac
  "${manager_command[@]}" >"$x_session_work/window-manager.log" 2>&1 &
  local manager=$!
  x_session_pids+=("$manager")
  x_session_managed=yes
  local deadline=$((SECONDS + 60)) probe shown
  while ((SECONDS < deadline)); do
    kill -0 "$manager" 2>/dev/null ||
      fail "$x_window_manager ended: $(cat "$x_session_work/window-manager.log")"
    xmessage -title x-session-probe ready 2>"$x_session_work/probe.log" &
    # Not in x_session_pids: it is reaped here, and its number may then go to another process.
    # Should this script end early, the probe ends with the display.
    probe=$!
    shown=
    for _ in $(seq 30); do
      shown_window x-session-probe >/dev/null && { shown=yes; break; }
      sleep 0.1
    done
    kill "$probe" 2>/dev/null || fail "xmessage ended: $(cat "$x_session_work/probe.log")"
    wait "$probe" 2>/dev/null || true
    [[ -z $shown ]] || return 0
  done
  fail "$x_window_manager showed no window within a minute:" \
    "$(cat "$x_session_work/window-manager.log")"
}

# Starts the program in the background; sets program_pid.
start_program() {
  "$@" 2>"$x_session_work/program.log" &
  program_pid=$!
  x_session_pids+=("$program_pid")
}

# Whether window $1 is as a user sees it: mapped on the screen and, when a window manager runs,
# managed by it (the window manager sets WM_STATE to Normal once it has framed and shown it).
is_shown() {
  [[ $(xwininfo -id "$1" 2>/dev/null) == *"Map State: IsViewable"* ]] || return 1
  [[ -z ${x_session_managed:-} ]] ||
    [[ $(xprop -id "$1" WM_STATE 2>/dev/null) == *"window state: Normal"* ]]
}

# Prints the id of a shown window whose title is exactly $1; fails quietly if there is none.
shown_window() {
  local id
  for id in $(xdotool search --name "^$1\$" 2>/dev/null); do
    is_shown "$id" && { echo "$id"; return 0; }
  done
  return 1
}

# Waits up to ten seconds for a shown window whose title is exactly $1; prints its id.
wait_for_window() {
  for _ in $(seq 500); do
    shown_window "$1" && return 0
    sleep 0.02
  done
  fail "no window titled '$1' appeared; the keyboard focus is on" \
    "'$(xdotool getwindowfocus getwindowname 2>/dev/null || echo nothing)'"
}

# Waits up to ten seconds until no visible window is titled exactly $1.
wait_until_gone() {
  for _ in $(seq 500); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.02
  done
  fail "the window titled '$1' stayed open"
}

# Waits up to ten seconds until window $1 has the keyboard focus, as a user waits to see the
# window active again before typing on: some window managers hand it back to the main window a
# moment after its message box has gone.
wait_for_focus() {
  for _ in $(seq 500); do
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]] && return 0
    sleep 0.02
  done
  fail "window $1 did not get the keyboard focus back"
}

# For mutter, which offers a window the title-bar buttons it asks for: fails unless window $1
# may be closed and neither resized, maximised nor minimised.
expect_close_box_only() {
  local actions action
  actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)
  [[ $actions == *_NET_WM_ACTION_CLOSE* ]] || fail "no close box: $actions"
  for action in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT FULLSCREEN MINIMIZE; do
    [[ $actions != *_NET_WM_ACTION_$action* ]] || fail "$action offered: $actions"
  done
}

# Closes a window through the window manager, as its close box does, and expects the program
# to end with status 0 within ten seconds.
close_and_expect_clean_exit() {
  wmctrl -i -c "$1"
  expect_clean_exit "after its window closed"
}

# Expects the program to end by itself within ten seconds with status 0, $1 saying after what.
expect_clean_exit() {
  for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$program_pid" 2>/dev/null && fail "the program is still running $1"
  local status=0
  wait "$program_pid" || status=$?
  [[ $status -eq 0 ]] || fail "exit status $status; $(cat "$x_session_work/program.log")"
}
