#!/usr/bin/env bash
# Prints the size of harusem.exe beside the floors built the same way (a bare Win32 window, and
# one with the visual style's common controls and a Hangul label), with their code and their
# resources, the icon within them, and the installer that carries harusem.exe.
#
# Usage: bench/windows_sizes.sh WINDOWS_BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The size of section $2 of the exe $1 in bytes, 0 where it has none.
section_bytes() {
  local size
  size=$(x86_64-w64-mingw32-objdump -h "$1" | awk -v name="$2" '$2 == name { print $3 }')
  echo $((16#${size:-0}))
}

# makensis opens files by names in the locale's encoding: a folder named in Hangul needs UTF-8.
LC_ALL=C.UTF-8 cpack -G NSIS --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
installer=$(ls "$work"/harusem-*-win64.exe)

echo "== Windows: sizes in bytes"
printf '%-30s %10s %10s %10s\n' file bytes code resources
for exe in "$build/ui/win32/harusem.exe" "$build/bench/win32/floor_window.exe" \
  "$build/bench/win32/floor_window_label.exe"; do
  printf '%-30s %10s %10s %10s\n' "$(basename "$exe")" "$(stat -c %s "$exe")" \
    "$(section_bytes "$exe" .text)" "$(section_bytes "$exe" .rsrc)"
done
printf '%-30s %10s\n' "harusem.ico, in the exe" "$(stat -c %s "$build/ui/win32/harusem.ico")"
printf '%-30s %10s\n' "$(basename "$installer")" "$(stat -c %s "$installer")"
