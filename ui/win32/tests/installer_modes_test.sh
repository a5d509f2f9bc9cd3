#!/usr/bin/env bash
# Goes through the installer's two modes in a fresh Korean Wine prefix, beside the round trip of
# installer_test.sh, which installs for everyone. First the installer's version information,
# icon and manifest, read back. Then, silently: an install that cannot write its files, which
# must fail and register nothing; an older version for the user alone, in the user's own folder
# of programs with the user's Start menu and entry, and nothing for everyone; its upgrade while
# it runs, which closes it and keeps that mode and folder; an installation for everyone beside
# it; and the uninstall of each, which leaves the other as it was. Then the wizard as a user
# meets it: the page that asks for whom, "나만 쓰도록 설치" chosen there, and the last page's box
# "하루셈 실행", checked, which starts the user's installed program.
# Usage: installer_modes_test.sh CPACK BUILD_DIR VERSION PROGRAM PUBLISHER
set -euo pipefail
here=$(dirname "$0")
source "$here/installer_session.sh"
cpack=$1 build=$2 version=$3 program=$4 publisher=$5
start_installer_session "$cpack" "$build" "$version"

echo "The installer's version information, manifest and icon"
/usr/bin/python3 "$here/installer_resources_test.py" "$installer" "$program" "$version" ||
  fail "the installer's resources are not as expected"

# The user's own folders, as Windows names them for the user that Wine runs as.
user_folder_of() { realpath -m "$(winepath -u "$(wine_korean cmd /c "echo $1" | tr -d '\r')")"; }
user_folder="$(user_folder_of '%LOCALAPPDATA%')/Programs/하루셈"
user_menu="$(user_folder_of '%APPDATA%')/Microsoft/Windows/Start Menu/Programs/하루셈"
everyone_folder="$WINEPREFIX/drive_c/Program Files/하루셈"
everyone_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/하루셈"
[[ $user_folder == "$WINEPREFIX"/drive_c/users/*/AppData/Local/Programs/하루셈 ]] ||
  fail "the user's folder of programs is $user_folder"

# Sets folder, menu and hive, which the caller declares, to where the installation for $1 (user
# or everyone) puts its files, its shortcuts and its entry among the installed programs.
places_of() {
  case $1 in
    user) folder=$user_folder menu=$user_menu hive=user.reg ;;
    everyone) folder=$everyone_folder menu=$everyone_menu hive=system.reg ;;
  esac
}

# The installation of version $3 for the user ($1 = user) or for everyone ($1 = everyone),
# holding the files $2 (a sorted list), as a user finds it once every program has ended: this
# build's program, the shortcuts 하루셈 and 하루셈 제거 in that mode's Start menu, and its entry
# among the installed programs with its size, version, icon and publisher.
expect_installation() {
  local mode=$1 files=$2 version=$3 folder menu hive entry
  places_of "$mode"
  wineserver -w
  [[ $(ls -A "$folder" 2>&1 | LC_ALL=C sort | xargs) == "$files" ]] ||
    fail "the installation for $mode holds '$(ls -A "$folder" 2>&1 | xargs)', not '$files'"
  cmp -s "$folder/harusem.exe" "$program" || fail "the $mode's harusem.exe is not this build's"
  [[ $(ls -A "$menu" 2>&1 | LC_ALL=C sort | xargs) == "하루셈 제거.lnk 하루셈.lnk" ]] ||
    fail "the $mode's Start menu holds '$(ls -A "$menu" 2>&1 | xargs)', not 하루셈 and 하루셈 제거"
  entry=$(uninstall_entry "$hive")
  local windows_folder
  windows_folder=$(winepath -w "$folder" 2>/dev/null)
  local value expected
  for value in "DisplayName=하루셈" "DisplayVersion=$version" "Publisher=$publisher" \
    "DisplayIcon=$windows_folder\\harusem.exe" "InstallLocation=$windows_folder"; do
    expected="\"${value%%=*}\"=\"$(registry_text "${value#*=}")\""
    grep -qxF "$expected" <<<"$entry" ||
      fail "the $mode's entry among the installed programs has no $expected: $entry"
  done
  # In KiB, as the list of installed programs shows it: the files' bytes, rounded either way.
  local kib bytes
  kib=$(sed -n 's/^"EstimatedSize"=dword:\([0-9a-f]*\)$/\1/p' <<<"$entry")
  bytes=$(find "$folder" -type f -printf '%s\n' | awk '{ sum += $1 } END { print sum }')
  [[ -n $kib ]] && ((0x$kib >= bytes / 1024 && 0x$kib <= bytes / 1024 + 1)) ||
    fail "the $mode's entry gives the size '${kib:-none}', where the files take $bytes bytes"
}

# Nothing of the installation for $1 (user or everyone) is left: its folder, Start menu and
# entry are gone.
expect_no_installation() {
  local mode=$1 folder menu hive
  places_of "$mode"
  wineserver -w
  [[ ! -e $folder ]] || fail "the installation for $mode is there: $(ls -A "$folder")"
  [[ ! -e $menu ]] || fail "the $mode's Start-menu folder 하루셈 is there: $(ls -A "$menu")"
  [[ -z "$(uninstall_entry "$hive")" ]] ||
    fail "the $mode's entry is still there: $(uninstall_entry "$hive")"
}

echo "A silent install that cannot make its folder ends with status 2 and registers nothing"
mkdir -p "$(dirname "$user_folder")"
echo "a file where the folder would go" >"$user_folder"
status=0
wine_korean 'C:\harusem-setup.exe' /S /CurrentUser || status=$?
[[ $status -eq 2 ]] || fail "the installer ended with status $status, not 2"
rm "$user_folder"
expect_no_installation user
expect_no_installation everyone

echo "An older version, installed silently for the user alone: nothing for everyone"
wine_korean 'C:\harusem-old-setup.exe' /S /CurrentUser
expect_installation user "Uninstall.exe harusem.exe old-only.txt" 0.99
expect_no_installation everyone

echo "A silent upgrade while the user's 하루셈 runs, with no mode given, closes it and keeps the"
echo "user's mode and folder"
start_program wine_korean "$user_folder/harusem.exe"
wait_for_window 하루셈 >/dev/null
wine_korean 'C:\harusem-setup.exe' /S
status=0
wait "$program_pid" || status=$?
[[ $status -eq 0 ]] || fail "the user's 하루셈 ended with status $status"
expect_installation user "Uninstall.exe harusem.exe" "$version"
expect_no_installation everyone

echo "An installation for everyone beside it leaves the user's as it was"
wine_korean 'C:\harusem-setup.exe' /S /AllUsers
expect_installation everyone "Uninstall.exe harusem.exe" "$version"
expect_installation user "Uninstall.exe harusem.exe" "$version"

echo "The user's uninstaller removes the user's installation alone"
wine_korean "$(winepath -w "$user_folder")\\Uninstall.exe" /S
expect_no_installation user
expect_installation everyone "Uninstall.exe harusem.exe" "$version"

echo "Everyone's uninstaller removes everyone's"
wine_korean "$(winepath -w "$everyone_folder")\\Uninstall.exe" /S
expect_no_installation everyone
expect_no_installation user

echo "The wizard asks for whom; 나만 쓰도록 설치, then 하루셈 실행 checked, starts the user's 하루셈"
wine_korean 'C:\harusem-setup.exe' &
installer_run=$!
wizard=$(wait_for_window '하루셈 설치 .*')
# The choice for everyone comes first, checked, and the button 다음 has the keyboard; the
# choice below is the user's alone.
xdotool windowactivate --sync "$wizard" key --delay 100 shift+Tab Down Return
# The folder page, the installation and the last page, whose box is checked.
finish_wizard '하루셈 설치' "$installer_run"
window=$(wait_for_window 하루셈)
pgrep -a -f 'harusem\.exe' | grep -qF 'AppData\Local\Programs\하루셈\harusem.exe' ||
  fail "the window is not of the user's installed program: $(pgrep -a -f 'harusem\.exe')"
wmctrl -i -c "$window"
wait_until_gone 하루셈
expect_installation user "Uninstall.exe harusem.exe" "$version"
expect_no_installation everyone
echo PASS
