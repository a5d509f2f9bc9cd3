#!/usr/bin/env bash
# The real program's colours as the desktop's settings portal asks for them, under openbox on
# a virtual X display, read from the window's pixels. A stand-in portal on a private session
# bus answers light, dark, high contrast (the portal's own setting, or GNOME's alone), values
# of every wrong type, or never; or there is none. Dark shows a dark window and dark message
# boxes; high contrast black on white with strong frames and the focus in its own colour;
# everything else the window the program shows without a portal. A change of the setting
# restyles the running program, a flood of them too, and each time the program ends cleanly.
# Under the toolkit's own Fusion colours, or under the GTK platform theme as a GNOME session
# chooses it, which on Qt 6.5 and later gives colours of its own: those keep their highlight.
# With real-portal, the desktop's own xdg-desktop-portal and its GTK backend answer instead,
# from GNOME's settings, changed with gsettings; skipped where they are not installed.
# Usage: appearance_test.sh PROGRAM QTPATHS fusion|gtk3|real-portal
set -euo pipefail
source "$(dirname "$0")/../../../../tests/x_session.sh"
source "$(dirname "$0")/portal_session.sh"
program=$1
qtpaths=$2
theme=$3
# Nothing of the machine's user.
export HOME=$x_session_work/home XDG_CONFIG_HOME=$x_session_work/home/.config
mkdir -p "$HOME"
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP
case $theme in
  # The toolkit's generic platform theme, which gives no colours of its own.
  fusion) ;;
  gtk3)
    plugins=$("$qtpaths" --query QT_INSTALL_PLUGINS)
    [[ -e $plugins/platformthemes/libqgtk3.so ]] || {
      echo "SKIP: no GTK platform theme in $plugins/platformthemes (qt6-gtk-platformtheme)"
      exit 77
    }
    # Without GTK's bridge to an accessibility bus, which there is none of here, and which
    # keeps what it allocates at start-up until the end, where LeakSanitizer would report it.
    export XDG_CURRENT_DESKTOP=GNOME NO_AT_BRIDGE=1 ;;
  real-portal)
    # The portal and its GTK backend, and none of the services they would start beside them:
    # the document portal, for one, mounts a file system of its own.
    services=$x_session_work/services
    mkdir -p "$services"
    for name in org.freedesktop.portal.Desktop org.freedesktop.impl.portal.desktop.gtk; do
      cp "/usr/share/dbus-1/services/$name.service" "$services/" 2>/dev/null ||
        { echo "SKIP: no $name here (xdg-desktop-portal-gtk)"; exit 77; }
    done
    # The portal picks its GTK backend for GNOME; GNOME's settings are kept in a file of the
    # test's own, which the portal, started by the bus, reads and watches too.
    export XDG_CURRENT_DESKTOP=GNOME NO_AT_BRIDGE=1 GSETTINGS_BACKEND=keyfile
    export XDG_RUNTIME_DIR=$x_session_work/runtime
    mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/glib-2.0/settings" ;;
  *) fail "no theme '$theme' to test under" ;;
esac
# The high-contrast palette's colour for the focus on white.
high_contrast_focus='#1C4EA6'

start_x_session

# Starts the program, waits for its window with the focus on 구하기 (where no caret blinks);
# sets main.
start_harusem() {
  start_program "$program"
  main=$(wait_for_window 하루셈)
  activate_window "$main"
  xdotool key Tab Tab Tab
}
snap() { import -window "$1" "$2"; }
differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# How many pixels of image $1 have the colour $2 (as #RRGGBB).
pixels_of_colour() {
  convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -colorspace Gray \
    -format '%[fx:round(mean*w*h)]' info:
}
# Pictures of the window, every tenth of a second for up to ten seconds, until two in a row are
# the same; the last in file $1.
snap_when_still() {
  snap "$main" "$1"
  for _ in $(seq 100); do
    sleep 0.1
    snap "$main" "$x_session_work/next.png"
    [[ $(differing_pixels "$1" "$x_session_work/next.png") == 0 ]] && return 0
    mv "$x_session_work/next.png" "$1"
  done
  fail "the window kept changing for ten seconds"
}
# wait_until WHAT TEST ARGUMENT...: snaps the window into $x_session_work/now.png until TEST,
# given that file and the arguments, succeeds; ten seconds at most.
wait_until() {
  local what=$1
  shift
  for _ in $(seq 100); do
    snap "$main" "$x_session_work/now.png"
    "$1" "$x_session_work/now.png" "${@:2}" && return 0
    sleep 0.1
  done
  local unlike=""
  [[ ! -e $light ]] ||
    unlike=", $(differing_pixels "$light" "$x_session_work/now.png") pixels unlike the light window"
  fail "the window did not become $what within ten seconds: mean luminance" \
    "$(mean_luminance "$x_session_work/now.png")$unlike; program: $(cat "$x_session_work/program.log")"
}
is_light() { [[ $(differing_pixels "$light" "$1") == 0 ]]; }
is_light_enough() { awk -v mean="$(mean_luminance "$1")" 'BEGIN { exit !(mean > 0.8) }'; }
# Black on white with strong frames: mostly white, black frames round the boxes and the button,
# and the button that has the focus framed in the focus colour.
is_high_contrast() {
  local black white focus
  black=$(pixels_of_colour "$1" '#000000')
  white=$(pixels_of_colour "$1" '#FFFFFF')
  focus=$(pixels_of_colour "$1" "$high_contrast_focus")
  awk -v black="$black" -v white="$white" -v focus="$focus" -v all="$(identify -format '%[fx:w*h]' "$1")" \
    'BEGIN { exit !(white > 0.6 * all && black > 1000 && focus > 400) }'
}
close_harusem() { close_and_expect_clean_exit "$main"; }

light=$x_session_work/light.png

if [[ $theme == real-portal ]]; then
  start_private_bus "$services"
  echo "GNOME's dark style on before the start: a dark window"
  gsettings set org.gnome.desktop.interface color-scheme prefer-dark
  start_harusem
  wait_until dark is_dark
  echo "  mean luminance $(mean_luminance "$x_session_work/now.png")"
  echo "Dark style off: light, as the program is without a portal"
  gsettings set org.gnome.desktop.interface color-scheme default
  wait_until light is_light_enough
  echo "High contrast on: black on white, strong frames, the focus unmistakable"
  gsettings set org.gnome.desktop.a11y.interface high-contrast true
  wait_until "high contrast" is_high_contrast
  close_harusem
  echo "PASS"
  exit 0
fi

start_private_bus

echo "No portal on the bus: the window as it has always been, light"
start_harusem
snap_when_still "$light"
is_light_enough "$light" ||
  fail "the window without a portal is not light: mean luminance $(mean_luminance "$light")"
echo "  mean luminance $(mean_luminance "$light")"
close_harusem

for answer in light no-preference hostile; do
  echo "A portal that answers $answer: the same light window"
  start_portal "$answer"
  start_harusem
  wait_for_portal_line "answered ReadAll"
  snap_when_still "$x_session_work/$answer.png"
  is_light "$x_session_work/$answer.png" ||
    fail "$(differing_pixels "$light" "$x_session_work/$answer.png") pixels unlike the light window"
  close_harusem
  end_portal
done

echo "A portal that answers dark: a dark window, and a dark message box"
start_portal dark
start_harusem
wait_until dark is_dark
echo "  mean luminance $(mean_luminance "$x_session_work/now.png")"
xdotool key space
box=$(wait_for_window Error)
snap "$box" "$x_session_work/box.png"
is_dark "$x_session_work/box.png" ||
  fail "the message box is not dark: mean luminance $(mean_luminance "$x_session_work/box.png")"
xdotool key Return
wait_until_gone Error
close_harusem
end_portal

echo "Dark in two variants, one inside the other: dark"
start_portal doubly-wrapped
start_harusem
wait_until dark is_dark
close_harusem
end_portal

echo "An accent colour: the focus in it, everything else as without"
# 구하기, which has the focus, tinted and framed in the accent; the rest of the window, three
# quarters of it and more, as it was. Colours that a platform theme gives keep their highlight:
# there nothing need change, but neither must the boxes.
least_in_accent=100
[[ $theme == fusion ]] || least_in_accent=0
is_in_accent() {
  local changed all
  changed=$(differing_pixels "$2" "$1")
  all=$(identify -format '%[fx:w*h]' "$1")
  ((changed >= least_in_accent && changed < all / 4))
}
for scheme in light dark; do
  start_portal "$scheme"
  start_harusem
  wait_for_portal_line "answered ReadAll"
  snap_when_still "$x_session_work/$scheme-without.png"
  steer Answer "string:$scheme-accent"
  wait_until "$scheme in the accent" is_in_accent "$x_session_work/$scheme-without.png"
  close_harusem
  end_portal
done

for answer in high-contrast gnome-high-contrast; do
  echo "A portal that answers $answer: black on white, strong frames, the focus unmistakable"
  start_portal "$answer"
  start_harusem
  wait_until "high contrast" is_high_contrast
  echo "  $(differing_pixels "$light" "$x_session_work/now.png") pixels unlike the light window"
  close_harusem
  end_portal
done

echo "The setting changed while the program runs: dark, light, high contrast, light, dark, none"
start_portal light
start_harusem
wait_for_portal_line "answered ReadAll"
steer Answer string:dark
wait_until dark is_dark
steer Answer string:light
wait_until "light again" is_light
steer Answer string:high-contrast
wait_until "high contrast" is_high_contrast
steer Answer string:light
wait_until "light after high contrast" is_light
steer Answer string:dark
wait_until "dark again" is_dark
steer Answer string:no-preference
wait_until "light with no preference" is_light

echo "A flood of changes, of every wrong type among them: the program follows the last"
steer Flood uint32:20000 string:dark
wait_until "dark after the flood" is_dark
steer Flood uint32:20000 string:hostile
wait_until "light after the flood" is_light
xdotool key space
wait_for_window Error >/dev/null
xdotool key Return
wait_until_gone Error
close_harusem
end_portal

echo "A portal that never answers: the window opens at once, light, and stays so"
start_portal light silent
started=$SECONDS
start_harusem
((SECONDS - started <= 5)) || fail "the window took $((SECONDS - started)) s to open"
wait_for_portal_line "holding ReadAll"
snap_when_still "$x_session_work/silent.png"
is_light "$x_session_work/silent.png" || fail "the window is not the light one"
close_harusem
end_portal
echo "PASS"
