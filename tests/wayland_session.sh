# Sourced by the tests that drive the real program in Wayland sessions: a folder of the
# session's own, where compositors, the program and the tools run as a user who may run them,
# helpers to wait for what they show, and sway (headless) with helpers to see its windows and
# type into them; everything started is ended when the script exits. A test that fails prints,
# after its FAIL line, how each process it started and has not forgotten has ended, with the
# end of what it wrote (the program's standard error, the compositors' logs), and every
# sanitizer report.

# xdotool matches window titles in the locale's character set: Hangul titles need UTF-8.
export LC_ALL=C.UTF-8

# On standard error, so that it is seen from inside $(...) too.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
skip() {
  echo "SKIP: $*"
  exit 77
}

# require_tools QTPATHS TOOL...: skips the test unless each TOOL and the toolkit's Wayland
# plugin (of the Qt that QTPATHS belongs to) are installed.
require_tools() {
  local qtpaths=$1 tool
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps test)"
  done
  compgen -G "$("$qtpaths" --query QT_INSTALL_PLUGINS)/platforms/*wayland*" >/dev/null ||
    skip "the toolkit's Wayland plugin is not installed (scripts/install-deps test)"
}

source "$(dirname "${BASH_SOURCE[0]}")/failure_report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/test_displays.sh"

work=$(mktemp -d)
chmod 755 "$work"
report_sanitizers_into "$work"
pids=()
# What each process that start_as_user started was started as, and where its errors go.
declare -A commands logs
cleanup() {
  # Each the process group that start_as_user made: while any process of it runs, its number
  # is not given to another. The leader alone, where the group is gone, could be another
  # program's process by now.
  for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
session_report() {
  echo "---- After the failure: what the test's session saw"
  local pid
  for pid in "${pids[@]}"; do
    how_it_ended "$pid"
    echo "-- ${commands[$pid]} (process $pid) $process_state"
    show_log "what it wrote" "${logs[$pid]}"
  done
  show_sanitizer_reports "$work"
  echo "---- End of what the session saw"
}
session_exit() {
  report_if_failed $? session_report "$work"
  cleanup
  exit "$session_status"
}
trap session_exit EXIT

# sway refuses to run as root, and its X server then serves only the user who started it: as
# root, the sessions, the program and the tools run as nobody, from copies nobody may run.
user=()
if [[ $(id -u) -eq 0 ]]; then
  user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chown nobody:nogroup "$work"
fi
# for_user FILE: prints the path of a copy of FILE that the user may run.
for_user() {
  cp "$1" "$work/"
  echo "$work/$(basename "$1")"
}
# So is the sanitizers' list of suppressions, where the build names one.
if [[ ${LSAN_OPTIONS:-} =~ suppressions=([^:]*) ]]; then
  export LSAN_OPTIONS=${LSAN_OPTIONS/"${BASH_REMATCH[1]}"/$(for_user "${BASH_REMATCH[1]}")}
fi
as_user() {
  "${user[@]}" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work" \
    XDG_RUNTIME_DIR="$work/runtime" "$@"
}
# start_as_user OUTPUT ERRORS COMMAND...: as_user in the background, as a process group of its
# own that the cleanup ends with all it started; sets started.
start_as_user() {
  local output=$1 errors=$2
  shift 2
  (exec setsid "${user[@]}" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work" \
    XDG_RUNTIME_DIR="$work/runtime" "$@") >"$output" 2>"$errors" &
  started=$!
  pids+=("$started")
  commands[$started]=$*
  logs[$started]=$errors
}
# forget PID: waits for the process PID, started by start_as_user and ended, and takes it off
# the cleanup's list, whose numbers must not go to another process once reaped.
forget() {
  wait "$1" 2>/dev/null || true
  local kept=() pid
  for pid in "${pids[@]}"; do [[ $pid == "$1" ]] || kept+=("$pid"); done
  pids=("${kept[@]}")
}
as_user mkdir -m 700 "$work/runtime"
# Where X servers put their sockets: the first X server that root starts makes it, and weston,
# started as nobody, cannot (weston 14 then crashes).
[[ -d /tmp/.X11-unix ]] || mkdir -m 1777 /tmp/.X11-unix

# until_true SECONDS WHAT COMMAND...: runs COMMAND every 50 ms until it succeeds; else fails
# the test, saying WHAT.
until_true() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || fail "$what, after $seconds s"
    sleep 0.05
  done
}

# ---- The program ----

# start_program ENV_SETTINGS...: starts $harusem (a copy for_user made); sets program, the
# process, and program_log, where its standard error goes.
start_program() {
  program_log=$work/program-$((${#pids[@]})).log
  start_as_user /dev/null "$program_log" env "$@" "$harusem"
  program=$started
}
program_alive() { kill -0 "$program" 2>/dev/null; }
expect_alive_after() {
  program_alive || fail "the program ended after $1: $(tail -n 20 "$program_log")"
}
program_ended() { ! program_alive; }
expect_clean_exit() {
  until_true 10 "the program still runs after its window was closed" program_ended
  local status=0
  wait "$program" || status=$?
  [[ $status -eq 0 ]] || fail "exit status $status; $(cat "$program_log")"
}

# ---- sway, and its windows ----

sway() { as_user WAYLAND_DISPLAY="$sway_display" swaymsg -s "$sway_socket" "$@"; }
# sway_windows: one line per window: title, shell, width x height, full screen or not,
# floating or not, and whether it has the focus.
sway_windows() {
  sway -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("type") in ("con", "floating_con") and node.get("name"):
        rect = node["window_rect"]
        print(node["name"], node.get("shell"), "%dx%d" % (rect["width"], rect["height"]),
              "fullscreen" if node.get("fullscreen_mode") else "normal",
              "floating" if node["type"] == "floating_con" else "tiled",
              "focused" if node.get("focused") else "unfocused")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}
sway_window() { sway_windows | grep "^$1 "; }
sway_window_gone() { ! sway_window "$1"; }
# Whether window $1 has the compositor's focus.
sway_focused() { sway_window "$1" | grep -q ' focused$'; }
# Gives window $1 the focus, as a click on it does; whether it has it now.
sway_focus() {
  sway "[title=\"^$1\$\"] focus" >/dev/null
  sway_focused "$1"
}
# Keys through the compositor, as a keyboard types them: each argument a key's name, with
# modifiers before it as in ctrl+shift+Insert. A new virtual keyboard's first keys can come
# before its key map has reached the program: it waits a moment first.
sway_keys() {
  local keys=() chord modifier modifiers
  for chord in "$@"; do
    IFS=+ read -ra modifiers <<<"$chord"
    unset 'modifiers[-1]'
    for modifier in "${modifiers[@]}"; do keys+=(-M "$modifier"); done
    keys+=(-k "${chord##*+}")
    for modifier in "${modifiers[@]}"; do keys+=(-m "$modifier"); done
  done
  as_user WAYLAND_DISPLAY="$sway_display" wtype -s 300 -d 30 "${keys[@]}"
}

# start_sway [with-xwayland]: sway on a headless output of 800x600; with XWayland, whose
# display it sets x_display to, where asked, else a session of Wayland alone.
start_sway() {
  local xwayland=disable
  [[ ${1:-} == with-xwayland ]] && xwayland=enable
  printf 'xwayland %s\noutput HEADLESS-1 resolution 800x600\n' "$xwayland" >"$work/sway.conf"
  start_as_user "$work/sway.log" "$work/sway.log" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$work/sway.conf"
  compositor=$started
  until_true 20 "sway did not start" \
    compgen -G "$work/runtime/sway-ipc.*"
  sway_socket=$(compgen -G "$work/runtime/sway-ipc.*")
  sway_display=$(basename "$(compgen -G "$work/runtime/wayland-*[0-9]")")
  [[ $xwayland == enable ]] || return 0
  # sway names its XWayland's display to the programs it starts, once XWayland is ready.
  rm -f "$work/sway-display"
  until_true 30 "sway named no X display" sway_names_x_display
  x_display=$(cat "$work/sway-display")
}

sway_names_x_display() {
  test -s "$work/sway-display" && return 0
  sway exec "printenv DISPLAY >$work/sway-display" >/dev/null
  sleep 0.5
  test -s "$work/sway-display"
}

# Ends the program and the compositor, which a failure after this no longer shows.
end_session() {
  kill -- "-$program" "-$compositor" 2>/dev/null || true
  forget "$compositor"
  forget "$program"
}
