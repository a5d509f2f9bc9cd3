# Sourced by the tests and benchmarks that run Windows programs under Wine: the environment
# they share and the making of a Wine prefix.

export WINEDEBUG=-all
# No .NET and no HTML engine: nothing here uses them, and a fresh prefix would offer to
# download them. No menu builder: it would copy shortcuts into the desktop of the user who
# runs the tests.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Makes a Wine prefix at $1, ready for programs to start at once.
make_wine_prefix() {
  mkdir -p "$(dirname "$1")"
  WINEPREFIX=$1 env LC_ALL=ko_KR.UTF-8 wineboot -i >/dev/null 2>&1
  # Until the first boot's server is gone, every start would stall for seconds.
  WINEPREFIX=$1 wineserver -w
}

# Wine draws Hangul only in a Korean locale, and names its X windows in Hangul only when the C
# library has that locale too: where the system lacks it, it is compiled into directory $1.
make_korean_locale() {
  locale -a 2>/dev/null | grep -qi '^ko_KR\.utf-\?8$' && return 0
  localedef -i ko_KR -f UTF-8 "$1/ko_KR.UTF-8" 2>/dev/null
  export HARUSEM_KOREAN_LOCPATH=$1
}

# Runs a Windows program in the Korean locale, keeping the caller's own, which xdotool needs to
# be UTF-8, as it is.
wine_korean() {
  env ${HARUSEM_KOREAN_LOCPATH:+LOCPATH="$HARUSEM_KOREAN_LOCPATH"} LC_ALL=ko_KR.UTF-8 wine "$@"
}

# For a run on a display of tests/x_session.sh: a fresh Wine prefix of the run's own in
# directory $1, exported as WINEPREFIX, and the Korean locale; the prefix's server is ended
# with the run, and the display after it.
start_wine_prefix() {
  export WINEPREFIX="$1/prefix"
  make_korean_locale "$1"
  make_wine_prefix "$WINEPREFIX"
  trap 'wineserver -k 2>/dev/null || true; x_session_cleanup' EXIT
}
