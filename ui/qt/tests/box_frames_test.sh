#!/usr/bin/env bash
# The real program under one widget style, on a virtual X display with a window manager: each
# of the three boxes shows a frame, and the focus shows on the box that has it, as the focus
# moves from box to box with Tab. Read from the window's pixels, which are kept beside the
# test as box_frames-STYLE-BOX.png. Exits 77, which the test counts as skipped, where this
# machine has no such style.
# Usage: box_frames_test.sh PROGRAM BOX_FRAMES QTPATHS fusion|gtk3|breeze
set -euo pipefail
source "$(dirname "$0")/../../../tests/x_session.sh"
harusem=$1
box_frames=$2
qtpaths=$3
style=$4

skip() {
  echo "SKIP: $*"
  exit 77
}

# Nothing of the machine's user: each style with its own defaults.
home=$x_session_work/home
mkdir -p "$home"
environment=(env -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME -u XDG_CURRENT_DESKTOP
  HOME="$home" XDG_CONFIG_HOME="$home/.config")
case $style in
  fusion) environment+=(QT_STYLE_OVERRIDE=fusion) ;;
  # The style and palette that GNOME, Xfce and Cinnamon give the toolkit through GTK.
  gtk3)
    plugins=$("$qtpaths" --query QT_INSTALL_PLUGINS)
    [[ -e $plugins/platformthemes/libqgtk3.so ]] ||
      skip "no GTK platform theme in $plugins/platformthemes (qt6-gtk-platformtheme)"
    # Without GTK's bridge to an accessibility bus, which there is none of here, and which
    # keeps what it allocates at start-up until the end, where LeakSanitizer would report it.
    environment+=(QT_QPA_PLATFORMTHEME=gtk3 NO_AT_BRIDGE=1) ;;
  breeze)
    QT_QPA_PLATFORM=offscreen "$box_frames" --has-style breeze 2>/dev/null ||
      skip "no Breeze style for this Qt (kde-style-breeze, on Debian 13 on)"
    environment+=(QT_STYLE_OVERRIDE=breeze) ;;
  *) fail "no style '$style' to test" ;;
esac

start_x_session
start_program "${environment[@]}" "$harusem"
main=$(wait_for_window 하루셈)
activate_window "$main"
# Off the window, where no box is drawn as hovered.
xdotool mousemove 0 0
echo "Under $style, $(xwininfo -id "$main" | awk '/Width:/ { w = $NF } /Height:/ { h = $NF }
  END { print w "x" h }')"

for box in Text1 Text2 Text3; do
  echo "$box has the focus"
  "$box_frames" "$main" "$box" "$PWD/box_frames-$style-$box.png" || fail "under $style"
  xdotool key Tab
done
close_and_expect_clean_exit "$main"
echo PASS
