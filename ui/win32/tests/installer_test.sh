#!/usr/bin/env bash
# Makes the NSIS installer and puts it through a user's whole round in a fresh Wine prefix: a
# silent install, the program in Program Files\하루셈 with its Start-menu shortcut and its entry
# among the installed programs, the installed program started and closed, and a silent
# uninstall that takes it all away again.
# Usage: installer_test.sh CPACK BUILD_DIR VERSION
set -euo pipefail
here=$(dirname "$0")
source "$here/../../../tests/x_session.sh"
source "$here/../../../tests/wine_session.sh"
cpack=$1 build=$2 version=$3
work=$x_session_work

"$cpack" -G NSIS --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
installer="$work/package/harusem-$version-win64.exe"
[[ -f "$installer" ]] || fail "cpack made no $(basename "$installer")"

start_wine_prefix "$work"

folder="$WINEPREFIX/drive_c/Program Files/하루셈"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/하루셈/하루셈.lnk"
# The registry as Wine keeps it, written out once the server has stopped; Hangul appears in
# its \x escapes of UTF-16.
uninstall_key='[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\harusem]'
uninstall_entry() { grep -F -A12 "$uninstall_key" "$WINEPREFIX/system.reg" || true; }

echo "A silent install"
wine_korean "$installer" /S
wineserver -w
[[ -f "$folder/harusem.exe" ]] || fail "no Program Files\\하루셈\\harusem.exe"
[[ -f "$folder/Uninstall.exe" ]] || fail "no uninstaller"
[[ -f "$shortcut" ]] || fail "no Start-menu shortcut 하루셈"
grep -aq 'harusem\.exe' "$shortcut" || fail "the shortcut does not lead to harusem.exe"
entry=$(uninstall_entry)
echo "$entry"
grep -qF '"DisplayName"="\xd558\xb8e8\xc148"' <<<"$entry" || fail "the entry is not named 하루셈"
grep -qF "\"DisplayVersion\"=\"$version\"" <<<"$entry" || fail "the entry has not version $version"
grep -qF 'Uninstall.exe' <<<"$entry" || fail "the entry has no uninstaller"

echo "The installed program starts and closes with status 0"
start_x_session
start_program wine_korean "$folder/harusem.exe"
main=$(wait_for_window 하루셈)
close_and_expect_clean_exit "$main"
wineserver -w

echo "A silent uninstall"
wine_korean "$folder/Uninstall.exe" /S
wineserver -w
[[ ! -e "$folder" ]] || fail "Program Files\\하루셈 is still there: $(ls -A "$folder")"
[[ ! -e "$shortcut" ]] || fail "the Start-menu shortcut is still there"
[[ -z "$(uninstall_entry)" ]] || fail "the entry among the installed programs is still there"
echo PASS
