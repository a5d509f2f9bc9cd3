#!/usr/bin/env bash
# Started with no display at all, the program must say so in one line and exit with status 1,
# not abort in the toolkit and dump core.
set -uo pipefail
harusem=$1
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$harusem" 2>"$errors" </dev/null
status=$?
lines=$(wc -l <"$errors")
echo "exit status $status; standard error: $(cat "$errors")"
[[ $status -eq 1 ]] || { echo "FAIL: expected exit status 1"; exit 1; }
[[ $lines -eq 1 ]] || { echo "FAIL: expected one line on standard error, got $lines"; exit 1; }
echo "PASS"
