#!/usr/bin/env bash
# Makes the NSIS installer and goes through what a user does with it in a fresh Korean Wine
# prefix: a silent install into Program Files, the Start-menu shortcut that opens the window,
# and an uninstall meanwhile, which asks to close 하루셈 until it is closed, and then takes it
# all away; then an older version in a folder of the user's own, upgraded while 하루셈 hangs
# (which must change nothing) and while it runs (which closes it and puts the new version in
# that same folder, with nothing of the old one left), reinstalled by hand while it runs (asked
# whether to, then to close 하루셈, and started again from the last page), and uninstalled while
# it hangs (nothing changes) and while it runs. All of it for everyone, the mode a user who may
# be administrator is offered first: installer_modes_test.sh goes through the user's own.
# Usage: installer_test.sh CPACK BUILD_DIR VERSION PROGRAM WINDOW_READER
set -euo pipefail
here=$(dirname "$0")
source "$here/installer_session.sh"
cpack=$1 build=$2 version=$3 program=$4 reader=$5
start_installer_session "$cpack" "$build" "$version"

default_folder="$WINEPREFIX/drive_c/Program Files/하루셈"
custom_folder="$WINEPREFIX/drive_c/내 도구/하루셈"
custom_folder_name='C:\내 도구\하루셈'
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/하루셈"

# The installation of version $2 in folder $1 with the files $3 (a sorted list), as a user
# finds it once every program has ended: this build's program, the shortcuts 하루셈 and 하루셈
# 제거, and the entry among the installed programs.
expect_installation() {
  local folder=$1 version=$2 files=$3
  wineserver -w
  [[ $(ls -A "$folder" | LC_ALL=C sort | xargs) == "$files" ]] ||
    fail "the installation folder holds '$(ls -A "$folder" | xargs)', not '$files'"
  cmp -s "$folder/harusem.exe" "$program" || fail "harusem.exe is not this build's"
  [[ $(ls -A "$menu" | LC_ALL=C sort | xargs) == "하루셈 제거.lnk 하루셈.lnk" ]] ||
    fail "the Start menu holds '$(ls -A "$menu" | xargs)', not the shortcuts 하루셈 and 하루셈 제거"
  local entry
  entry=$(uninstall_entry system.reg)
  grep -qF '"DisplayName"="\xd558\xb8e8\xc148"' <<<"$entry" ||
    fail "no entry named 하루셈 among the installed programs: $entry"
  grep -qF "\"DisplayVersion\"=\"$version\"" <<<"$entry" || fail "the entry has not version $version"
  grep -qF 'Uninstall.exe' <<<"$entry" || fail "the entry has no uninstaller"
}

expect_nothing_installed() {
  wineserver -w
  [[ ! -e "$default_folder" ]] || fail "Program Files\\하루셈 is there: $(ls -A "$default_folder")"
  [[ ! -e "$custom_folder" ]] || fail "$custom_folder_name is there: $(ls -A "$custom_folder")"
  [[ ! -e "$menu" ]] || fail "the Start-menu folder 하루셈 is there: $(ls -A "$menu")"
  [[ -z "$(uninstall_entry system.reg)" ]] ||
    fail "the entry among the installed programs is still there"
}

# Opens the Start-menu shortcut 하루셈 as the Start menu does; sets window to the window it opens,
# whose program's end expect_shortcut_program_ended then reads. Wine 10's start hands a shortcut
# to the shell and gets no process back: it neither waits for the program nor knows its exit
# status. So the status is read through the Windows API, from a watcher that holds the
# program's process before anything may end it.
start_from_shortcut() {
  wine_korean start /unix "$menu/하루셈.lnk" || fail "the shortcut did not start: status $?"
  window=$(wait_for_window 하루셈)
  wine_korean "$reader" exit 하루셈 >"$work/shortcut-exit" 2>/dev/null &
  shortcut_watcher=$!
  for _ in $(seq 500); do
    grep -q watching "$work/shortcut-exit" && return 0
    sleep 0.02
  done
  fail "no watcher holds the process of the window that the shortcut opened"
}

# Expects the program that the shortcut started to have ended with status 0, as when its window
# is closed.
expect_shortcut_program_ended() {
  wait "$shortcut_watcher" || true
  [[ $(tr -d '\r' <"$work/shortcut-exit") == $'watching\nexit 0' ]] ||
    fail "the program from the shortcut: $(tr -d '\r' <"$work/shortcut-exit" | tail -n 1)"
}

# Starts the program installed in folder $1 and stops its process, as if it hung: it holds its
# file and answers no message. Sets window, and hung_process to the process to continue.
start_hung_program() {
  start_program wine_korean "$1/harusem.exe"
  window=$(wait_for_window 하루셈)
  hung_process=$(pgrep -f -x -- "$1/harusem.exe")
  kill -STOP "$hung_process"
}

# Waits for a message box titled $1 other than window $2, expects it to say exactly $3, and
# prints its id. The installer's and the uninstaller's boxes are titled 하루셈 설치 and 하루셈
# 제거; their own windows' titles go on after that.
expect_question() {
  local box=
  for _ in $(seq 500); do
    box=$(shown_window "$1") && [[ $box != "$2" ]] && break
    box=
    sleep 0.02
  done
  [[ -n $box ]] || fail "'$1' asked nothing"
  [[ $(wine_korean "$reader" message "$1" | tail -n +2) == "$3" ]] ||
    fail "'$1' says: $(wine_korean "$reader" message "$1")"
  echo "$box"
}
close_question=$'하루셈이 실행 중입니다.\r\n\r\n하루셈을 닫은 다음 [다시 시도]를 누르세요.'

# Starts the uninstaller as it starts itself, from a copy elsewhere told where the installation
# is, so that its status can be seen; $1 is the folder, $2 its name in Windows, and the rest the
# options. Sets uninstaller to its process.
start_uninstaller() {
  cp "$1/Uninstall.exe" "$WINEPREFIX/drive_c/harusem-uninstall.exe"
  wine_command_line "C:\\harusem-uninstall.exe ${*:3} _?=$2" &
  uninstaller=$!
}

# Expects the running program to have ended with status 0, as when its window is closed.
expect_program_closed() {
  local status=0
  wait "$program_pid" || status=$?
  [[ $status -eq 0 ]] || fail "the program ended with status $status"
}

echo "A silent install into Program Files; the shortcut opens the window"
wine_korean "$installer" /S
expect_installation "$default_folder" "$version" "Uninstall.exe harusem.exe"
start_from_shortcut

echo "An uninstall meanwhile asks to close 하루셈; 취소 stops it, with nothing removed"
start_uninstaller "$default_folder" 'C:\Program Files\하루셈'
xdotool windowactivate --sync "$(wait_for_window '하루셈 제거 .*')" key Return
prompt=$(expect_question '하루셈 제거' none "$close_question")
xdotool windowactivate --sync "$prompt" key Escape
finish_wizard '하루셈 제거' "$uninstaller" 2
[[ $(ls -A "$default_folder" | LC_ALL=C sort | xargs) == "Uninstall.exe harusem.exe" ]] ||
  fail "a cancelled uninstall removed files: '$(ls -A "$default_folder" | xargs)' are left"
[[ $(ls -A "$menu" | LC_ALL=C sort | xargs) == "하루셈 제거.lnk 하루셈.lnk" ]] ||
  fail "a cancelled uninstall removed shortcuts: '$(ls -A "$menu" | xargs)' are left"

echo "An uninstall meanwhile asks to close 하루셈, again on each retry, until it is closed"
start_uninstaller "$default_folder" 'C:\Program Files\하루셈'
xdotool windowactivate --sync "$(wait_for_window '하루셈 제거 .*')" key Return
prompt=$(expect_question '하루셈 제거' none "$close_question")
xdotool windowactivate --sync "$prompt" key Return
prompt=$(expect_question '하루셈 제거' "$prompt" "$close_question")
[[ $(ls -A "$default_folder" | LC_ALL=C sort | xargs) == "Uninstall.exe harusem.exe" ]] ||
  fail "the uninstaller went on while 하루셈 ran: '$(ls -A "$default_folder" | xargs)'"
wmctrl -i -c "$window"
expect_shortcut_program_ended
xdotool windowactivate --sync "$prompt" key Return
finish_wizard '하루셈 제거' "$uninstaller"
expect_nothing_installed

echo "An older version, installed silently into $custom_folder_name"
wine_command_line "C:\\harusem-old-setup.exe /S /D=$custom_folder_name"
expect_installation "$custom_folder" 0.99 "Uninstall.exe harusem.exe old-only.txt"
cp "$custom_folder/Uninstall.exe" "$work/old-uninstaller.exe"

echo "A silent upgrade while 하루셈 hangs fails, and leaves the older version as it was"
start_hung_program "$custom_folder"
status=0
wine_korean "$installer" /S || status=$?
kill -CONT "$hung_process"
[[ $status -eq 2 ]] || fail "the installer ended with status $status, not 2"
[[ $(ls -A "$custom_folder" | LC_ALL=C sort | xargs) == "Uninstall.exe harusem.exe old-only.txt" ]] ||
  fail "the older version's folder holds '$(ls -A "$custom_folder" | xargs)'"
cmp -s "$custom_folder/Uninstall.exe" "$work/old-uninstaller.exe" ||
  fail "the older version's uninstaller was replaced"
[[ ! -e "$default_folder" ]] || fail "the installer wrote to Program Files\\하루셈"

echo "A silent upgrade while 하루셈 runs closes it, and replaces the older version in its folder"
wine_korean "$installer" /S
expect_program_closed
expect_installation "$custom_folder" "$version" "Uninstall.exe harusem.exe"
[[ ! -e "$default_folder" ]] || fail "the upgrade moved to Program Files\\하루셈"

echo "A reinstall while 하루셈 runs asks first, then to close 하루셈, and stays in its folder"
start_program wine_korean "$custom_folder/harusem.exe"
window=$(wait_for_window 하루셈)
wine_korean "$installer" &
installer_run=$!
reinstall_question=$'하루셈이 이미 설치되어 있습니다.\r\n\r\n설치된 하루셈을 제거하고 같은 폴더에 새로 설치할까요?\r\n'
question=$(expect_question '하루셈 설치' none "$reinstall_question$custom_folder_name")
xdotool windowactivate --sync "$question" key Return
# No page to choose a folder comes between: the next question is the one to close 하루셈.
prompt=$(expect_question '하루셈 설치' "$question" "$close_question")
close_and_expect_clean_exit "$window"
xdotool windowactivate --sync "$prompt" key Return
# The last page's box 하루셈 실행 is checked, and 마침 starts the program anew.
finish_wizard '하루셈 설치' "$installer_run"
wmctrl -i -c "$(wait_for_window 하루셈)"
wait_until_gone 하루셈
expect_installation "$custom_folder" "$version" "Uninstall.exe harusem.exe"
[[ ! -e "$default_folder" ]] || fail "the reinstall moved to Program Files\\하루셈"

echo "A silent uninstall while 하루셈 hangs fails, and leaves the installation whole"
start_hung_program "$custom_folder"
start_uninstaller "$custom_folder" "$custom_folder_name" /S
status=0
wait "$uninstaller" || status=$?
kill -CONT "$hung_process"
[[ $status -eq 2 ]] || fail "the uninstaller ended with status $status, not 2"
close_and_expect_clean_exit "$window"
expect_installation "$custom_folder" "$version" "Uninstall.exe harusem.exe"

echo "A silent uninstall while 하루셈 runs closes it and removes everything"
start_from_shortcut
wine_korean "$custom_folder/Uninstall.exe" /S
wineserver -w
expect_shortcut_program_ended
expect_nothing_installed
echo PASS
