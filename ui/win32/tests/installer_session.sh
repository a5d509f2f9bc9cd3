# Sourced by the installer's tests: this build's installer and an older version's, made with
# cpack, in a fresh Korean Wine prefix on a display of the test's own (tests/x_session.sh and
# tests/wine_session.sh), and how to read what they install.
# Usage: start_installer_session CPACK BUILD_DIR VERSION
source "$(dirname "${BASH_SOURCE[0]}")/../../../tests/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../../tests/wine_session.sh"
work=$x_session_work

# Makes the installer of this build, C:\harusem-setup.exe in the prefix, and one of version 0.99
# that also installed a file this version no longer has, C:\harusem-old-setup.exe; starts the
# prefix and the display. Sets installer to this build's installer.
start_installer_session() {
  local cpack=$1 build=$2 version=$3
  "$cpack" -G NSIS --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
  installer="$work/package/harusem-$version-win64.exe"
  [[ -f "$installer" ]] || fail "cpack made no $(basename "$installer")"
  mkdir "$work/old-files"
  echo "only in the older version" >"$work/old-files/old-only.txt"
  "$cpack" -G NSIS --config "$build/CPackConfig.cmake" -B "$work/old-package" \
    -D CPACK_PACKAGE_VERSION=0.99 -D CPACK_PACKAGE_FILE_NAME=harusem-old \
    -D "CPACK_INSTALLED_DIRECTORIES=$work/old-files;." >/dev/null

  start_wine_prefix "$work"
  start_x_session
  cp "$installer" "$WINEPREFIX/drive_c/harusem-setup.exe"
  cp "$work/old-package/harusem-old.exe" "$WINEPREFIX/drive_c/harusem-old-setup.exe"
}

# NSIS reads /D= and _?= only where they stand unquoted at the end of its command line, and wine
# quotes every argument that holds a space: a command line written out goes through cmd.
wine_command_line() { wine_korean cmd /c "$1"; }

# Presses Enter on the last page of the wizard titled $1 until its run, process $2, ends (while
# it is still at work, its default button does nothing), and expects it to end with status $3,
# 0 unless given.
finish_wizard() {
  local page status=0
  for _ in $(seq 40); do
    page=$(shown_window "$1 .*") || break
    xdotool windowactivate --sync "$page" key Return
    sleep 0.25
  done
  wait "$2" || status=$?
  [[ $status -eq ${3:-0} ]] || fail "'$1' ended with status $status, not ${3:-0}"
}

# The entry among the installed programs, as Wine keeps the registry, written out once the
# server has stopped: in system.reg for everyone's installation (HKLM), in user.reg for the
# user's own (HKCU). Hangul appears in its \x escapes of UTF-16.
uninstall_key='[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\harusem]'
uninstall_entry() { grep -F -A14 "$uninstall_key" "$WINEPREFIX/$1" | sed '/^$/q' || true; }

# Text $1 as Wine writes a string in its registry files: backslashes and quotes escaped, and
# every character beyond ASCII as \x and its UTF-16 code in hexadecimal.
registry_text() {
  local text=$1 out= character code i
  for ((i = 0; i < ${#text}; i++)); do
    character=${text:i:1}
    printf -v code '%d' "'$character"
    if ((code > 127)); then
      printf -v character '\\x%x' "$code"
    elif [[ $character == '\' || $character == '"' ]]; then
      character="\\$character"
    fi
    out+=$character
  done
  printf '%s' "$out"
}
