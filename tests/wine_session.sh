# Sourced by the tests and benchmarks that run Windows programs under Wine: the environment
# they share and the making of a Wine prefix.

export WINEDEBUG=-all
# No .NET and no HTML engine: nothing here uses them, and a fresh prefix would offer to
# download them. No menu builder: it would copy shortcuts into the desktop of the user who
# runs the tests.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# A LOGFONTW as reg add takes a REG_BINARY: height $1 (negative: in pixels at 96 DPI), weight
# 400, character set $2, a variable-pitch sans-serif face $3.
logfont_hex() {
  local height charset face font
  height=$(printf '%08X' $(($1 & 0xFFFFFFFF)) | sed 's/\(..\)\(..\)\(..\)\(..\)/\4\3\2\1/')
  charset=$(printf '%02X' "$2")
  face=$(printf '%s' "$3" | iconv -t UTF-16LE | od -An -tx1 | tr -d ' \n')
  font=$height$(printf '0%.0s' {1..24})90010000000000${charset}00000022$face
  # 92 bytes, the face's name padded with zeros.
  printf '%s' "$font$(printf '0%.0s' $(seq $((184 - ${#font}))))"
}

# Makes a Wine prefix at $1, ready for programs to start at once.
make_wine_prefix() {
  mkdir -p "$(dirname "$1")"
  WINEPREFIX=$1 env LC_ALL=ko_KR.UTF-8 wineboot -i >/dev/null 2>&1
  # The message font of Wine 8's Korean prefixes, Hangul included, whichever Wine makes this
  # one: from Wine 10 on a fresh prefix has Tahoma, which has no Hangul, and every window
  # would be measured in another font than on Wine 8.
  WINEPREFIX=$1 env LC_ALL=ko_KR.UTF-8 wine reg add 'HKCU\Control Panel\Desktop\WindowMetrics' \
    /v MessageFont /t REG_BINARY /d "$(logfont_hex -12 129 'MS Shell Dlg')" /f >/dev/null 2>&1
  # A program that crashes ends at once, its backtrace written on its standard output, and
  # Wine's line naming the fault on its standard error. On a display, Wine's debugger would
  # instead open a dialog and keep the program until someone closes it: a test would see a
  # window it did not expect, and its deadline pass, with nothing written.
  WINEPREFIX=$1 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 \
    /f >/dev/null 2>&1
  # Until the first boot's server is gone, every start would stall for seconds.
  WINEPREFIX=$1 wineserver -w
}

# Wine draws Hangul only in a Korean locale, and names its X windows in Hangul only when the C
# library has that locale too: where the system lacks it, it is compiled into directory $1.
make_korean_locale() {
  locale -a 2>/dev/null | grep -qi '^ko_KR\.utf-\?8$' && return 0
  localedef -i ko_KR -f UTF-8 "$1/ko_KR.UTF-8" 2>/dev/null
  korean_wine=(env LOCPATH="$1" LC_ALL=ko_KR.UTF-8 wine)
}

# The command that runs a Windows program in the Korean locale, keeping the caller's own, which
# xdotool needs to be UTF-8, as it is: "${korean_wine[@]}" PROGRAM for a program that starts it,
# wine_korean PROGRAM in a script.
korean_wine=(env LC_ALL=ko_KR.UTF-8 wine)
wine_korean() { "${korean_wine[@]}" "$@"; }

# Sets the prefix's screen to $1 dots per inch for the programs started from then on. Wine 10
# reads the setting once, when its server starts, so a server that runs is ended, with whatever
# runs in it, and a new one started for the rest of the run.
set_wine_dpi() {
  wine_korean reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    >/dev/null 2>&1
  wineserver -k 2>/dev/null || true
  wineserver -w
  start_wine_server
}

# One Wine server for the rest of the run, so that every program it starts finds the server
# warm; start_wine_prefix ends it with the run.
start_wine_server() { wineserver -p </dev/null &>/dev/null; }

# For a run on a display of tests/x_session.sh: a fresh Wine prefix of the run's own in
# directory $1, exported as WINEPREFIX, and the Korean locale; the prefix's server is ended
# with the run, and the display after it.
start_wine_prefix() {
  export WINEPREFIX="$1/prefix"
  make_korean_locale "$1"
  make_wine_prefix "$WINEPREFIX"
  x_session_at_exit+=(end_wine_server)
}
end_wine_server() { wineserver -k 2>/dev/null || true; }
