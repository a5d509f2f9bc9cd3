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
grep -q "^LANGUAGE 18, 1" <<<"$readback" || fail "the resource is not marked Korean"
grep -q "FILEVERSION $major, $minor, 0, 0" <<<"$readback" || fail "no FILEVERSION $major.$minor"
grep -q "PRODUCTVERSION $major, $minor, 0, 0" <<<"$readback" || fail "no PRODUCTVERSION"
grep -q "VALUE \"FileDescription\", $harusem" <<<"$readback" || fail "FileDescription is not 하루셈"
grep -q "VALUE \"ProductName\", $harusem" <<<"$readback" || fail "ProductName is not 하루셈"
grep -q "VALUE \"FileVersion\", \"$version\"" <<<"$readback" || fail "no FileVersion $version"
grep -q "VALUE \"ProductVersion\", \"$version\"" <<<"$readback" || fail "no ProductVersion"
grep -q 'BLOCK "041204B0"' <<<"$readback" || fail "the strings are not in a Korean block"
grep -q 'VALUE "Translation", 0x412, 1200' <<<"$readback" || fail "the language is not Korean"
echo PASS
