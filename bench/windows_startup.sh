#!/usr/bin/env bash
# Prints harusem.exe's start-up under Wine, from launch until its window is mapped and painted,
# against the floors of a bare Win32 window built the same way and of one with the visual
# style's common controls and a Hangul label, in one interleaved run on a bare Xvfb with a warm
# Wine server; and the size of the exes.
#
# Usage: bench/windows_startup.sh WINDOWS_BUILD_DIR STARTUP_PROBE [RUNS]
set -euo pipefail
build=$1
probe=$2
runs=${3:-21}
harusem="$build/ui/win32/harusem.exe"
floor="$build/bench/win32/floor_window.exe"
floor_label="$build/bench/win32/floor_window_label.exe"
here=$(dirname "$0")
source "$here/../tests/x_session.sh"
source "$here/../tests/wine_session.sh"
source "$here/figures.sh"
work=$x_session_work

start_wine_prefix "$work"
start_x_display
start_wine_server

startup_ms() { "$probe" "${korean_wine[@]}" "$1" 2>/dev/null | grep -o 'startup_ms=[^ ]*' | cut -d= -f2; }

# The first start of each loads Wine's DLLs from disk; the runs time the warm starts after it.
startup_ms "$harusem" >/dev/null
startup_ms "$floor" >/dev/null
startup_ms "$floor_label" >/dev/null
for ((i = 0; i < runs; i++)); do  # interleaved, so that drift in the machine hits all alike
  startup_ms "$harusem" >>"$work/harusem"
  startup_ms "$floor" >>"$work/floor"
  startup_ms "$floor_label" >>"$work/floor_label"
done

echo "== Windows: start-up under Wine, launch until the window is mapped and painted ($runs runs each)"
printf '%-30s %10s %10s %10s %12s\n' program "min ms" "median ms" "max ms" "exe bytes"
declare -A exes=([harusem]=$harusem [floor]=$floor [floor_label]=$floor_label)
for name in harusem floor floor_label; do
  read -r low mid high < <(summary <"$work/$name")
  printf '%-30s %10s %10s %10s %12s\n' "$name.exe" "$low" "$mid" "$high" "$(stat -c %s "${exes[$name]}")"
done
for name in floor floor_label; do
  printf 'harusem.exe / %-12s start-up %s\n' "$name:" \
    "$(ratio "$(median <"$work/harusem")" "$(median <"$work/$name")")"
done
