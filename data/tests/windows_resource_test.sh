#!/usr/bin/env bash
# Compiles the Windows version resource with the cross resource compiler and reads it back,
# to see the version, the names and the language that Windows will show.
set -euo pipefail
windres=$1 rc=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The host's C preprocessor serves: the resource includes no Windows headers.
"$windres" --preprocessor=cpp -i "$rc" -O coff -o "$work/harusem.o"
"$windres" --preprocessor=cpp -i "$rc" -O res -o "$work/harusem.res"
"$windres" -i "$work/harusem.res" -O rc -o "$work/readback.rc"
readback=$(cat "$work/readback.rc")
echo "$readback"

major=${version%%.*}
minor=$((10#${version#*.}))
# The read-back writes Hangul as UTF-16 escapes: 하루셈 is U+D558 U+B8E8 U+C148.
harusem='L"\\xd558\\xb8e8\\xc148"'
# expect LINE WHAT: the read-back, printed above, must hold a line that begins with LINE (a
# regular expression), WHAT saying in words what that line gives.
expect() {
  grep -q "^ *$1" <<<"$readback" ||
    fail "expected $2, a line '$1' in the read-back above; it has none"
}
expect "LANGUAGE 18, 1" "the resource marked Korean"
expect "FILEVERSION $major, $minor, 0, 0" "FILEVERSION $major.$minor"
expect "PRODUCTVERSION $major, $minor, 0, 0" "PRODUCTVERSION $major.$minor"
expect "VALUE \"FileDescription\", $harusem" "the FileDescription 하루셈"
expect "VALUE \"ProductName\", $harusem" "the ProductName 하루셈"
expect "VALUE \"FileVersion\", \"$version\"" "the FileVersion $version"
expect "VALUE \"ProductVersion\", \"$version\"" "the ProductVersion $version"
expect 'BLOCK "041204B0"' "the strings in a Korean block"
expect 'VALUE "Translation", 0x412, 1200' "the language Korean"
echo PASS
