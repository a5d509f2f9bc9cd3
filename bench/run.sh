#!/usr/bin/env bash
# Prints the benchmark figures: CountDays per call; start-up time and peak resident memory of
# harusem against the toolkit's floor, measured from outside on a bare Xvfb; the time from
# a key press on the button until the answer is painted; and what a paste of 10 MB and of
# 100 MB costs: time until the window takes input again, peak memory, and the press after it.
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
work=$x_session_work

echo "== CountDays, time per call"
"$build/bench/count_days_bench" --benchmark_min_time=0.3 2>/dev/null

# A bare X server: no window manager, so that nothing but the program itself is timed.
start_x_display

# The values of the probe's "$1=..." words in file $2, one a line.
values() { grep -o "$1=[^ ]*" "$2" | cut -d= -f2 | tr ',' '\n'; }
# min median max of the numbers on standard input.
summary() { sort -g | awk '{ v[NR] = $1 } END { printf "%s %s %s\n", v[1], v[int((NR + 1) / 2)], v[NR] }'; }
median() { summary | awk '{ print $2 }'; }

for ((i = 0; i < runs; i++)); do  # interleaved, so that drift in the machine hits all alike
  "$probe" "$harusem" 2>/dev/null >>"$work/harusem"
  "$probe" "$floor" 2>/dev/null >>"$work/floor"
  "$probe" "$floor" label 2>/dev/null >>"$work/floor_label"
done

echo
echo "== Start-up, exec until the window is mapped and painted ($runs runs each)"
printf '%-30s %10s %10s %10s %16s\n' program "min ms" "median ms" "max ms" "peak RSS KiB"
for name in harusem floor floor_label; do
  read -r low mid high < <(values startup_ms "$work/$name" | summary)
  printf '%-30s %10s %10s %10s %16s\n' "$name" "$low" "$mid" "$high" \
    "$(values peak_rss_kib "$work/$name" | median)"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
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
  "$probe" --presses 5 --tabs 3 "$harusem" 2>/dev/null >>"$work/presses"
done
grep -o 'press_ms=[^ ]*' "$work/presses" | cut -d= -f2 | cut -d, -f1 >"$work/first"
grep -o 'press_ms=[^ ]*' "$work/presses" | cut -d= -f2 | cut -d, -f2- | tr ',' '\n' >"$work/later"
printf '%-30s %10s %10s %10s\n' press "min ms" "median ms" "max ms"
printf '%-30s %10s %10s %10s\n' "first press" $(summary <"$work/first")
printf '%-30s %10s %10s %10s\n' "later presses" $(summary <"$work/later")
echo "one frame at 60 Hz: 16.67 ms"

paste_runs=$(((runs + 3) / 4))
echo
echo "== Ctrl+V of 10 MB and of 100 MB of digits into the year box ($paste_runs runs each)"
echo "   answers: until the box is repainted and the window answers a ping; press: 구하기 after it"
printf '%-12s %10s %10s %10s %16s %16s\n' paste "min ms" "median ms" "max ms" "peak RSS KiB" \
  "press median ms"
for megabytes in 10 100; do
  head -c $((megabytes * 1000 * 1000)) /dev/zero | tr '\0' 7 >"$work/paste"
  for ((i = 0; i < paste_runs; i++)); do
    # A fresh owner each run: xclip serves one transfer at a time and waits for ever on one
    # whose requestor was ended in the middle of it.
    xclip -quiet -selection clipboard -i "$work/paste" >/dev/null 2>&1 &
    owner=$!
    sleep 0.2
    "$paste_probe" "$harusem" 2>/dev/null >>"$work/paste_$megabytes"
    kill "$owner" 2>/dev/null || true
  done
  read -r low mid high < <(values answers_ms "$work/paste_$megabytes" | summary)
  printf '%-12s %10s %10s %10s %16s %16s\n' "$megabytes MB" "$low" "$mid" "$high" \
    "$(values peak_rss_kib "$work/paste_$megabytes" | median)" \
    "$(values press_ms "$work/paste_$megabytes" | median)"
done
rm -f "$work/paste"
echo
# The Windows program beside its own floor, when the Windows build is there.
windows_build="$(dirname "$build")/windows"
if [[ -f "$windows_build/ui/win32/harusem.exe" ]]; then
  "$(dirname "$0")/windows_startup.sh" "$windows_build" "$probe" "$runs"
else
  echo "== Windows: no build in $windows_build (make windows makes it)"
fi
