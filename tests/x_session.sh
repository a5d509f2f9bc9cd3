# Sourced by the tests that drive the real program, and by the benchmarks: a virtual X display
# of its own, with a window manager where wanted, and helpers to wait for windows, all cleaned
# up when the script exits. A test that fails prints, after its FAIL line, how each program it
# started has ended and the end of its standard error, every sanitizer report, and the end of
# the window manager's log.

# xdotool matches window titles in the locale's character set: Hangul titles need UTF-8.
export LC_ALL=C.UTF-8

source "$(dirname "${BASH_SOURCE[0]}")/failure_report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/test_displays.sh"

x_session_work=$(mktemp -d)
report_sanitizers_into "$x_session_work"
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
# forget PID: takes a process that has ended off the list that the cleanup ends.
forget() {
  local kept=() pid
  for pid in "${x_session_pids[@]}"; do [[ $pid == "$1" ]] || kept+=("$pid"); done
  x_session_pids=("${kept[@]}")
}
x_session_cleanup() {
  for pid in "${x_session_pids[@]}"; do end_child "$pid"; done
  rm -rf "$x_session_work"
}
# Functions to run at the exit before the session's processes are ended, as a Wine server is.
x_session_at_exit=()
x_session_exit() {
  report_if_failed $? x_session_report "$x_session_work"
  local ending
  for ending in "${x_session_at_exit[@]}"; do "$ending"; done
  x_session_cleanup
  exit "$session_status"
}
trap x_session_exit EXIT

# What start_program started: each program's command and the file of its standard error; and
# the other logs a test names with show_on_failure.
x_session_programs=()
declare -A x_session_program_commands x_session_program_logs
x_session_logs=()
# show_on_failure WHAT FILE: a failure prints the end of FILE too, under a line naming WHAT.
show_on_failure() { x_session_logs+=("$1" "$2"); }

x_session_report() {
  [[ ${#x_session_programs[@]} -gt 0 || -n ${x_session_manager:-} ]] ||
    compgen -G "$x_session_work/sanitizer.*" >/dev/null || return 0
  echo "---- After the failure: what the test's session saw"
  local pid index ended_well=0
  for pid in "${x_session_programs[@]}"; do
    how_it_ended "$pid"
    # One that ended well before the last was started tells nothing of the failure: counted only.
    if [[ $process_state == "ended with status 0" && $pid != "$program_pid" ]]; then
      ended_well=$((ended_well + 1))
      continue
    fi
    echo "-- ${x_session_program_commands[$pid]} (process $pid) $process_state"
    show_log "its standard error" "${x_session_program_logs[$pid]}"
  done
  ((ended_well == 0)) ||
    echo "-- besides, $ended_well programs that the test started earlier ended with status 0"
  show_sanitizer_reports "$x_session_work"
  for ((index = 0; index < ${#x_session_logs[@]}; index += 2)); do
    show_log "${x_session_logs[index]}" "${x_session_logs[index + 1]}"
  done
  if [[ -n ${x_session_manager:-} ]]; then
    how_it_ended "$x_session_manager"
    echo "-- $x_window_manager (process $x_session_manager) $process_state"
    show_log "$x_window_manager's log" "$x_session_work/window-manager.log" 20
  fi
  echo "---- End of what the session saw"
}

# On standard error, so that it is seen from inside $(...) too.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# start_in_background OUTPUT ERRORS COMMAND...: starts COMMAND as a process of the session,
# ended with it; sets started.
start_in_background() {
  "${@:3}" >"$1" 2>"$2" &
  started=$!
  x_session_pids+=("$started")
}

# Starts Xvfb on a free display number, within HARUSEM_TEST_DISPLAYS where that is set (see
# tests/test_displays.sh), and exports DISPLAY for it. The screen is small, which is enough for
# the tests; x_screen, when set beforehand, asks for another size.
start_x_display() {
  start_test_xvfb start_in_background forget "$x_session_work" \
    -screen 0 "${x_screen:-640x480x24}" -nolisten tcp
  export DISPLAY=$test_display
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
    # With GNOME's defaults, but without mutter's own effects, which scale and fade a window in
    # over a quarter of a second after it is mapped: read from the screen meanwhile, it is
    # smaller and paler than it is. They heed no setting, not even GNOME's enable-animations,
    # which is GNOME Shell's: only this variable turns them off. Kept off the bus of a desktop
    # session the tests run in.
    mutter)
      manager_command=(env -u DBUS_SESSION_BUS_ADDRESS GSETTINGS_BACKEND=memory
        MUTTER_DEBUG_DISABLE_ANIMATIONS=1 mutter --x11 --sm-disable) ;;
    *) fail "no window manager '$x_window_manager' to start" ;;
  esac
  "${manager_command[@]}" >"$x_session_work/window-manager.log" 2>&1 &
  local manager=$!
  x_session_pids+=("$manager")
  x_session_manager=$manager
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

# Starts the program in the background, its standard error into a file of its own that a
# failure shows and that $x_session_work/program.log names for the one started last; sets
# program_pid.
start_program() {
  local log=$x_session_work/program-$((${#x_session_programs[@]} + 1)).log
  "$@" 2>"$log" &
  watch_program $! "$log" "$@"
  ln -sfn "$log" "$x_session_work/program.log"
}

# watch_program PID ERRORS COMMAND...: makes process PID, started in the background as COMMAND
# with its standard error in file ERRORS (or anywhere, for one that a test started with it
# closed, say), the session's program: program_pid, ended with the session, and shown with how
# it ended when the test fails.
watch_program() {
  program_pid=$1
  x_session_pids+=("$program_pid")
  x_session_programs+=("$program_pid")
  x_session_program_logs[$program_pid]=$2
  x_session_program_commands[$program_pid]=${*:3}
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

# The titles of the windows shown now, each in quotes, or "none".
shown_titles() {
  local id titles=()
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    is_shown "$id" && titles+=("'$(xdotool getwindowname "$id" 2>/dev/null)'")
  done
  ((${#titles[@]} > 0)) || titles=(none)
  echo "${titles[*]}"
}

# What a test that waited in vain saw, in a line: the windows shown, the focus, and whether
# the program still runs (how it ended follows the FAIL line: this may run in a subshell,
# which cannot ask).
what_was_shown() {
  local ended=
  if [[ -n ${program_pid:-} ]] && ! kill -0 "$program_pid" 2>/dev/null; then
    ended="; the program has ended"
  fi
  echo "shown: $(shown_titles); the keyboard focus is on" \
    "'$(xdotool getwindowfocus getwindowname 2>/dev/null || echo nothing)'$ended"
}

# Waits up to ten seconds for a shown window whose title is exactly $1; prints its id.
wait_for_window() {
  for _ in $(seq 500); do
    shown_window "$1" && return 0
    sleep 0.02
  done
  fail "expected a window titled '$1' within ten seconds; got none. $(what_was_shown)"
}

# Waits up to ten seconds until no visible window is titled exactly $1.
wait_until_gone() {
  for _ in $(seq 500); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.02
  done
  fail "expected the window titled '$1' to close within ten seconds; it is open." \
    "$(what_was_shown)"
}

# Waits up to ten seconds until window $1 has the keyboard focus, as a user waits to see the
# window active again before typing on: some window managers hand it back to the main window a
# moment after its message box has gone.
wait_for_focus() {
  for _ in $(seq 500); do
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]] && return 0
    sleep 0.02
  done
  fail "expected window $1 ('$(xdotool getwindowname "$1" 2>/dev/null)') to get the keyboard" \
    "focus back within ten seconds; got none. $(what_was_shown)"
}

# Activates window $1 and waits until the keyboard focus is on it. xdotool's windowactivate
# stops waiting, and reports success, where it cannot read which window is active, as while the
# window manager moves the focus from a window that has just gone: keys typed then went to that
# window, and the first Tab was lost.
activate_window() {
  xdotool windowactivate --sync "$1"
  wait_for_focus "$1"
}

# For mutter, which offers a window the title-bar buttons it asks for: fails unless window $1
# may be closed and neither resized, maximised nor minimised.
expect_close_box_only() {
  local actions action
  actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)
  [[ $actions == *_NET_WM_ACTION_CLOSE* ]] ||
    fail "expected the title bar to offer a close box; the window manager allows: $actions"
  for action in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT FULLSCREEN MINIMIZE; do
    [[ $actions != *_NET_WM_ACTION_$action* ]] ||
      fail "expected no $action in the title bar; the window manager allows: $actions"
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
  kill -0 "$program_pid" 2>/dev/null &&
    fail "expected the program to end $1 within ten seconds; it still runs"
  local status=0
  wait "$program_pid" || status=$?
  [[ $status -eq 0 ]] || fail "expected the program to end with status 0 $1; it $(ended_with "$status")"
}
