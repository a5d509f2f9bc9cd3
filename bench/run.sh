#!/usr/bin/env bash
# Prints the benchmark figures: CountDays per call; start-up time and peak resident memory of
# harusem against the toolkit's floor, measured from outside on a bare Xvfb; the time from
# a key press on the button until the answer is painted; and what a paste of 4 digits and of
# 100 MB costs (10 MB and 100 MB for the Windows program under Wine): time until the window
# takes input again, peak memory, processor time while idle afterwards, a keystroke in the
# full box, and the press after it.
#
# Usage: bench/run.sh BUILD_DIR [RUNS]   (BUILD_DIR as made by the "bench" preset)
set -euo pipefail
build=$1
runs=${2:-21}
harusem="$build/ui/qt/harusem"
floor="$build/bench/floor_window"
probe="$build/bench/startup_probe"
paste_probe="$build/bench/paste_probe"
source "$(dirname "$0")/../tests/x_session.sh"
source "$(dirname "$0")/figures.sh"
work=$x_session_work

echo "== CountDays, time per call"
"$build/bench/count_days_bench" --benchmark_min_time=0.3 2>/dev/null

# A bare X server: no window manager, so that nothing but the program itself is timed.
start_x_display

# Runs the probe given as ${@:2} and appends its line of figures to file $1. A run that fails
# (a window that never showed on a loaded machine) is left out, and its reason said.
measure() {
  local out=$1
  shift
  if "$@" >"$work/probe.out" 2>"$work/probe.err"; then
    cat "$work/probe.out" >>"$out"
  else
    echo "(a run left out: $(grep '^probe:' "$work/probe.err" | tail -n 1))" >&2
  fi
}

# The values of the probe's "$1=..." words in file $2, one a line.
values() { grep -o "$1=[^ ]*" "$2" | cut -d= -f2 | tr ',' '\n'; }

for ((i = 0; i < runs; i++)); do  # interleaved, so that drift in the machine hits all alike
  measure "$work/harusem" "$probe" "$harusem"
  measure "$work/floor" "$probe" "$floor"
  measure "$work/floor_label" "$probe" "$floor" label
done

echo
echo "== Start-up, exec until the window is mapped and painted ($runs runs each)"
printf '%-30s %10s %10s %10s %16s\n' program "min ms" "median ms" "max ms" "peak RSS KiB"
for name in harusem floor floor_label; do
  read -r low mid high < <(values startup_ms "$work/$name" | summary)
  printf '%-30s %10s %10s %10s %16s\n' "$name" "$low" "$mid" "$high" \
    "$(values peak_rss_kib "$work/$name" | median)"
done
h_time=$(values startup_ms "$work/harusem" | median)
f_time=$(values startup_ms "$work/floor" | median)
l_time=$(values startup_ms "$work/floor_label" | median)
h_rss=$(values peak_rss_kib "$work/harusem" | median)
f_rss=$(values peak_rss_kib "$work/floor" | median)
l_rss=$(values peak_rss_kib "$work/floor_label" | median)
echo "harusem / floor:            start-up $(ratio "$h_time" "$f_time")  memory $(ratio "$h_rss" "$f_rss")"
echo "harusem / floor with label: start-up $(ratio "$h_time" "$l_time")  memory $(ratio "$h_rss" "$l_rss")"

echo
echo "== Key press on 구하기 until the answer is painted (Enter; 5 presses a run, $runs runs)"
for ((i = 0; i < runs; i++)); do
  measure "$work/presses" "$probe" --presses 5 --tabs 3 "$harusem"
done
grep -o 'press_ms=[^ ]*' "$work/presses" | cut -d= -f2 | cut -d, -f1 >"$work/first"
grep -o 'press_ms=[^ ]*' "$work/presses" | cut -d= -f2 | cut -d, -f2- | tr ',' '\n' >"$work/later"
printf '%-30s %10s %10s %10s\n' press "min ms" "median ms" "max ms"
printf '%-30s %10s %10s %10s\n' "first press" $(summary <"$work/first")
printf '%-30s %10s %10s %10s\n' "later presses" $(summary <"$work/later")
echo "one frame at 60 Hz: 16.67 ms"

paste_runs=$(((runs + 3) / 4))
# Ctrl+V of file $2 into the year box of the program started as ${@:3}, $paste_runs times, each
# time from a fresh owner (xclip serves one transfer at a time and waits for ever on one whose
# requestor was ended in the middle of it); prints the medians as one row, labelled $1.
paste_row() {
  local label=$1 file=$2 out=$work/paste_row owner
  shift 2
  : >"$out"
  for ((i = 0; i < paste_runs; i++)); do
    xclip -quiet -selection clipboard -i "$file" >/dev/null 2>&1 &
    owner=$!
    for _ in $(seq 200); do
      timeout 1 xclip -o -selection clipboard -t TARGETS >/dev/null 2>&1 && break
      sleep 0.05
    done
    measure "$out" "$paste_probe" "$@"
    end_child "$owner"
  done
  printf '%-24s %11s %13s %10s %9s %9s\n' "$label" "$(values answers_ms "$out" | median)" \
    "$(values peak_rss_kib "$out" | median)" "$(values idle_cpu_percent "$out" | median)" \
    "$(values key_ms "$out" | median)" "$(values press_ms "$out" | median)"
}
paste_header() {
  echo
  echo "== $1: Ctrl+V into the year box, medians of $paste_runs runs"
  echo "   answers: until the box is repainted and the window answers a ping; idle: processor"
  echo "   time over 5 s afterwards, focus in the box; key: BackSpace or 7 in that box until the"
  echo "   window answers; press: 구하기 until the answer is painted. One frame: 16.67 ms"
  printf '%-24s %11s %13s %10s %9s %9s\n' paste "answers ms" "peak RSS KiB" "idle %CPU" \
    "key ms" "press ms"
}
printf 1990 >"$work/paste_4"
head -c 10000000 /dev/zero | tr '\0' 7 >"$work/paste_10m"
head -c 100000000 /dev/zero | tr '\0' 7 >"$work/paste_100m"
paste_header harusem
paste_row "4 digits" "$work/paste_4" "$harusem"
paste_row "10 MB of digits" "$work/paste_10m" "$harusem"
paste_row "100 MB of digits" "$work/paste_100m" "$harusem"

# The Windows program beside its own floor, when the Windows build is there.
windows_build="$(dirname "$build")/windows"
if [[ -f "$windows_build/ui/win32/harusem.exe" ]]; then
  source "$(dirname "$0")/../tests/wine_session.sh"
  start_wine_prefix "$work"
  start_wine_server
  exe=$windows_build/ui/win32/harusem.exe
  paste_header "harusem.exe under Wine"
  paste_row "4 digits" "$work/paste_4" "${korean_wine[@]}" "$exe"
  paste_row "10 MB of digits" "$work/paste_10m" "${korean_wine[@]}" "$exe"
  paste_row "100 MB of digits" "$work/paste_100m" "${korean_wine[@]}" "$exe"
  rm -f "$work"/paste_*
  echo
  "$(dirname "$0")/windows_startup.sh" "$windows_build" "$probe" "$runs"
  echo
  "$(dirname "$0")/windows_sizes.sh" "$windows_build"
else
  echo "== Windows: no build in $windows_build (make windows makes it)"
fi
