#!/usr/bin/env bash
# A desktop font far too large for the screen, 100 points as a KDE desktop gives it to its
# programs: the window and its answer box stay on the screen, frame and title bar included,
# the box from its first showing on.
set -euo pipefail
source "$(dirname "$0")/../../../tests/x_session.sh"
harusem=$1
x_screen=1280x800x24
start_x_session
read -r screen_width screen_height < <(xdotool getdisplaygeometry)

# Window $1, with the frame the window manager gives it, lies on the screen within five
# seconds; $2 names it.
expect_on_screen() {
  local where
  for _ in $(seq 50); do
    where=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF }
      /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
      END { print x, y, w, h }')
    read -r x y w h <<<"$where"
    # left, right, top, bottom
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS |
      grep -o '[0-9]*, [0-9]*, [0-9]*, [0-9]*$' | tr -d ,)
    if ((x - left >= 0 && y - top >= 0 && x + w + right <= screen_width &&
      y + h + bottom <= screen_height)); then
      return 0
    fi
    sleep 0.1
  done
  fail "expected $2 on the ${screen_width}x$screen_height screen, its frame included; it is" \
    "${w}x$h at $x,$y, with a frame of $left, $right, $top and $bottom (left, right, top, bottom)"
}

desktop=$x_session_work/config
mkdir -p "$desktop"
printf '[General]\nfont=Noto Sans CJK KR,100,-1,5,50,0,0,0,0,0\n' >"$desktop/kdeglobals"
XDG_CONFIG_HOME=$desktop XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true \
  start_program "$harusem"
main=$(wait_for_window 하루셈)
expect_on_screen "$main" "the window"
activate_window "$main"
xdotool key --delay 20 1 9 9 0 Tab 5 Tab 3 Tab space
box=$(wait_for_window 정보)
expect_on_screen "$box" "the answer box"
xdotool key Return
wait_until_gone 정보
close_and_expect_clean_exit "$main"
echo PASS
