# Sourced by the tests and benchmarks that run Windows programs under Wine: the environment
# they share and the making of a Wine prefix.

export WINEDEBUG=-all
# No .NET and no HTML engine: nothing here uses them, and a fresh prefix would offer to
# download them.
export WINEDLLOVERRIDES="mscoree,mshtml="

# Makes a Wine prefix at $1, ready for programs to start at once.
make_wine_prefix() {
  mkdir -p "$(dirname "$1")"
  WINEPREFIX=$1 env LC_ALL=ko_KR.UTF-8 wineboot -i >/dev/null 2>&1
  # Until the first boot's server is gone, every start would stall for seconds.
  WINEPREFIX=$1 wineserver -w
}

# Runs a Windows program in the Korean locale: only in it does Wine draw Hangul, and it keeps
# the caller's locale, which xdotool needs to be UTF-8, as it is.
wine_korean() {
  env LC_ALL=ko_KR.UTF-8 wine "$@"
}
