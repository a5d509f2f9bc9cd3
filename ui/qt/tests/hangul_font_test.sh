#!/usr/bin/env bash
# With no font for Hangul the program says so in one line on standard error, naming a package
# that brings one, and opens its window all the same; with a Hangul font it says nothing.
# Usage: hangul_font_test.sh HARUSEM FONTS_WITHOUT_HANGUL FONTS_WITH_HANGUL (fontconfig files)
set -euo pipefail
source "$(dirname "$0")/../../../tests/x_session.sh"
harusem=$1 without_hangul=$2 with_hangul=$3
# Keeps the toolkit's own notes about the environment out of the program's standard error.
export XDG_RUNTIME_DIR="$x_session_work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

start_x_session

# Opens the window with the fonts of fontconfig file $1, closes it, and sets errors to what
# the program wrote on standard error.
open_with_fonts() {
  start_program env FONTCONFIG_FILE="$1" "$harusem"
  local main
  main=$(wait_for_window 하루셈)
  close_and_expect_clean_exit "$main"
  errors=$(cat "$x_session_work/program.log")
}

echo "No Hangul font: one line that names fonts-noto-cjk, and the window opens"
open_with_fonts "$without_hangul"
echo "standard error: $errors"
[[ $(grep -c . <<<"$errors") -eq 1 ]] ||
  fail "expected one line on standard error; got $(grep -c . <<<"$errors"): $errors"
[[ $errors == *"apt install fonts-noto-cjk"* ]] ||
  fail "expected the line to name 'apt install fonts-noto-cjk'; it reads: $errors"

echo "A Hangul font: nothing on standard error"
open_with_fonts "$with_hangul"
[[ -z $errors ]] || fail "expected nothing on standard error; got: $errors"
echo "PASS"
