# Sourced after tests/x_session.sh by what shows the real program to a stand-in for the desktop's
# settings portal (settings_portal.py): a private session bus, the stand-in on it, and ways to
# steer it, all ended with the session.

portal_stand_in="$(dirname "${BASH_SOURCE[0]}")/settings_portal.py"

# start_private_bus [SERVICES]: a session bus of its own, exported in DBUS_SESSION_BUS_ADDRESS,
# on which no service starts of itself but those described in the folder SERVICES: the
# machine's xdg-desktop-portal would otherwise answer for the stand-in.
start_private_bus() {
  local services=""
  [[ $# -eq 0 ]] || services="<servicedir>$1</servicedir>"
  cat >"$x_session_work/bus.conf" <<CONF
<busconfig>
  <type>session</type>
  <listen>unix:dir=$x_session_work</listen>
  <auth>EXTERNAL</auth>
  $services
  <policy context="default">
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  start_in_background "$x_session_work/bus-address" "$x_session_work/bus.log" \
    dbus-daemon --config-file="$x_session_work/bus.conf" --nofork --print-address
  for _ in $(seq 100); do [[ -s "$x_session_work/bus-address" ]] && break; sleep 0.05; done
  [[ -s "$x_session_work/bus-address" ]] ||
    fail "dbus-daemon did not start: $(cat "$x_session_work/bus.log")"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$x_session_work/bus-address")
  export DBUS_SESSION_BUS_ADDRESS
}

# start_portal ANSWER [silent]: the stand-in, answering as settings_portal.py says.
start_portal() {
  start_in_background "$x_session_work/portal.out" "$x_session_work/portal.log" \
    "$portal_stand_in" "$@"
  portal_pid=$started
  for _ in $(seq 200); do grep -qx ready "$x_session_work/portal.out" && return 0; sleep 0.05; done
  fail "the stand-in portal did not start: $(cat "$x_session_work/portal.log")"
}
end_portal() {
  end_child "$portal_pid"
  wait "$portal_pid" 2>/dev/null || true
}
# Steers the stand-in through its own interface: steer METHOD ARGUMENT...
steer() {
  dbus-send --session --print-reply=literal --reply-timeout=60000 \
    --dest=org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
    "kr.harusem.tests.StandIn.$1" "${@:2}" >/dev/null ||
    fail "the stand-in took no $1: $(cat "$x_session_work/portal.log")"
}
# Waits up to ten seconds for the stand-in to say line $1.
wait_for_portal_line() {
  for _ in $(seq 200); do grep -qx "$1" "$x_session_work/portal.out" && return 0; sleep 0.05; done
  fail "the stand-in never said '$1'; it said: $(cat "$x_session_work/portal.out")"
}

# The mean luminance of image $1, from 0 for black to 1 for white.
mean_luminance() { convert "$1" -colorspace Gray -format '%[fx:mean]' info:; }
# Whether image $1 shows a dark window: the light one's mean luminance is above 0.9, the dark
# one's about 0.2.
is_dark() { awk -v mean="$(mean_luminance "$1")" 'BEGIN { exit !(mean < 0.35) }'; }
