#!/usr/bin/env bash
# The .deb as Debian judges it: lintian may have notes on it, but no error. Every tag it gives
# is printed, so that a new warning is seen in the test's output.
set -euo pipefail
export LC_ALL=C.UTF-8
cpack=$1 build=$2 lintian=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && "$cpack" -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)
status=0
"$lintian" --display-info --pedantic --fail-on error "$deb" >"$work/tags" 2>&1 || status=$?
cat "$work/tags"
((status == 0)) || { echo "FAIL: lintian reports errors (exit status $status)"; exit 1; }
echo PASS
