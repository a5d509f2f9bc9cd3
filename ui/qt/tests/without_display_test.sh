#!/usr/bin/env bash
# Started where no window can be shown, whatever the reason, the program must say so in one
# line of its own that names what it tried, exit with status 1, and neither abort in the
# toolkit nor dump core nor advise a reinstall. That line is the only one, whatever the
# libraries below the toolkit write to standard error on their own.
# Usage: without_display_test.sh PROGRAM QTPATHS
set -uo pipefail
harusem=$(realpath "$1")
platform_plugins=$("$2" --query QT_INSTALL_PLUGINS)/platforms
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
ulimit -c unlimited

# The program as on a machine without the Wayland plugin, whatever this one has: a copy whose
# qt.conf points the toolkit at a plugin folder holding every platform plugin but Wayland's.
mkdir -p without-wayland/plugins/platforms
cp "$harusem" without-wayland/harusem
printf '[Paths]\nPlugins=%s\n' "$work/without-wayland/plugins" >without-wayland/qt.conf
for plugin in "$platform_plugins"/*; do
  [[ $(basename "$plugin") == *wayland* ]] ||
    ln -s "$plugin" without-wayland/plugins/platforms/
done
without_wayland=$work/without-wayland/harusem
wayland_plugins=("$platform_plugins"/*wayland*)
[[ -e ${wayland_plugins[0]} ]] || wayland_plugins=()

# A display number that no X server answers on.
for ((free = 5917; free < 6000; free++)); do
  [[ -e /tmp/.X11-unix/X$free || -e /tmp/.X$free-lock ]] || break
done

failures=0
# expect [-p PROGRAM] NAME TEXT_IN_THE_LINE ENV_ARGUMENTS... -- PROGRAM_ARGUMENTS...
expect() {
  local program=$harusem
  [[ $1 != -p ]] || { program=$2; shift 2; }
  local name=$1 wanted=$2
  shift 2
  local settings=()
  while [[ $1 != -- ]]; do settings+=("$1"); shift; done
  shift
  rm -f core core.*
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${settings[@]}" \
    "$program" "$@" 2>errors </dev/null
  local status=$? lines
  lines=$(wc -l <errors)
  echo "$name: exit status $status; standard error: $(cat errors)"
  local fault=
  [[ $status -eq 1 ]] || fault+=" exit status $status, not 1;"
  [[ $lines -eq 1 ]] || fault+=" $lines lines on standard error, not 1;"
  grep -q '^하루셈: ' errors || fault+=" not the program's own line;"
  grep -qF -- "$wanted" errors || fault+=" the line does not name '$wanted';"
  grep -qi reinstall errors && fault+=" advises a reinstall;"
  compgen -G 'core*' >/dev/null && fault+=" dumped core;"
  if [[ -n $fault ]]; then
    echo "FAIL ($name):$fault"
    failures=$((failures + 1))
  fi
}

expect "no display at all" "DISPLAY와 WAYLAND_DISPLAY가 모두 비어" --
expect "X display with no server" "X 화면 :$free" DISPLAY=":$free" --
expect "X display on an unknown host" "X 화면 nosuchhost.invalid:0" DISPLAY=nosuchhost.invalid:0 --
expect "-display with no server" "X 화면 :$free" -- -display ":$free"
expect "-display overrides DISPLAY" "X 화면 :$free" DISPLAY=nosuchhost.invalid:0 -- -display ":$free"
expect -p "$without_wayland" "Wayland display without the Wayland plugin" \
  "Wayland 화면 harusem-nowhere" WAYLAND_DISPLAY=harusem-nowhere --
expect -p "$without_wayland" "Wayland asked for, its plugin missing" "플랫폼 wayland" \
  QT_QPA_PLATFORM=wayland --
# With the plugin, libwayland itself complains of a missing runtime folder or compositor.
if ((${#wayland_plugins[@]})); then
  mkdir runtime && chmod 700 runtime
  expect "Wayland display with no compositor, no runtime folder" "Wayland 화면 harusem-nowhere" \
    -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=harusem-nowhere --
  expect "Wayland display with no compositor" "Wayland 화면 harusem-nowhere" \
    XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=harusem-nowhere --
  expect "Wayland asked for, no compositor" "플랫폼 wayland" \
    -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=wayland --
  expect "Wayland and X displays, neither there" "Wayland 화면 harusem-nowhere" \
    -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=harusem-nowhere DISPLAY=":$free" --
else
  echo "The Wayland plugin is not installed: the cases with it are not run."
fi
expect "no such platform" "플랫폼 bogus" QT_QPA_PLATFORM=bogus --
expect "no such platform as an argument" "플랫폼 bogus" -- -platform bogus
expect "a platform with no screen" "플랫폼 linuxfb" QT_QPA_PLATFORM=linuxfb --
expect "no platform plugins where they are looked for" "X 화면 :$free" \
  DISPLAY=":$free" QT_PLUGIN_PATH="$work" QT_QPA_PLATFORM_PLUGIN_PATH="$work" --

[[ $failures -eq 0 ]] || { echo "FAIL: $failures cases"; exit 1; }
echo "PASS"
