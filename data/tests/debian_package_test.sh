#!/usr/bin/env bash
# The .deb that CPack makes carries the version, depends on the program's shared libraries and
# on a Hangul font, recommends the toolkit's Korean texts, holds every installed file with its
# licence and history, and installs with dpkg into a scratch root.
set -euo pipefail
# dpkg runs ldconfig and start-stop-daemon, which live in the sbin folders that a user's PATH
# lacks; and a fixed locale keeps its messages and ours the same for everyone.
export PATH="$PATH:/usr/sbin:/sbin" LC_ALL=C.UTF-8
cpack=$1 build=$2 app_id=$3 version=$4
source "$(dirname "$0")/installed_files.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && "$cpack" -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)
echo "built $(basename "$deb")"

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == harusem ]] || fail "expected the Package harusem; it is '$(field Package)'"
[[ $(field Version) == "$version" ]] ||
  fail "expected the Version $version; it is '$(field Version)'"
depends=$(field Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6; do
  [[ $depends == *"$library"* ]] || fail "expected Depends to name $library; it reads: $depends"
done
[[ $depends == *"fonts-noto-cjk | fonts-nanum | fonts-unfonts-core | fonts-baekmuk"* ]] ||
  fail "expected Depends to name the Hangul fonts; it reads: $depends"
[[ $(field Recommends) == *qt6-translations-l10n* ]] ||
  fail "expected Recommends to name the toolkit's Korean texts; it reads: $(field Recommends)"
[[ $(field Recommends) == *"qt6-svg-plugins | libqt6svg6"* ]] ||
  fail "expected Recommends to name the icon engine for the icon themes' SVG icons; it reads:" \
    "$(field Recommends)"

root="$work/root"
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
touch "$root/var/lib/dpkg/status"
# The scratch root holds no Qt, so the dependencies cannot be met there.
dpkg --root="$root" --force-depends --force-not-root --force-script-chrootless \
  --log=/dev/null -i "$deb" >/dev/null 2>"$work/dpkg.log" ||
  fail "dpkg -i failed: $(cat "$work/dpkg.log")"
for file in "${installed_files[@]}"; do
  [[ -s "$root/usr/$file" ]] || fail "the package did not install /usr/$file"
  echo "ok: /usr/$file"
done
doc="$root/usr/share/doc/harusem"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$doc/copyright" || fail "the copyright file is not in the machine-readable format"
grep -q '^License: Expat$' "$doc/copyright" || fail "the copyright file names no MIT (Expat) licence"
[[ $(zcat "$doc/changelog.gz" | head -n 1) == "harusem ($version) "* ]] ||
  fail "expected the changelog's latest entry to be $version; it is: $(zcat "$doc/changelog.gz" |
    head -n 1)"
grep -q '^Status: install ok installed' "$root/var/lib/dpkg/status" ||
  fail "dpkg does not list the package as installed"
echo PASS
