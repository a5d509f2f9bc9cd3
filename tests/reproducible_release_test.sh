#!/usr/bin/env bash
# Makes the release twice, side by side, from two copies of the source tree: in folders of other
# names, one of them Hangul with a space; with the clock moved on by 397 days; and in another
# time zone, locale, umask and home folder. Every artefact must come out the same, byte for byte.
# Usage: reproducible_release_test.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# The tree as it is, uncommitted changes and all, without the build folders.
copy_tree() {
  mkdir -p "$1"
  tar -C "$source" --exclude=./build -c . | tar -C "$1" -x
}
first="$work/first/harusem"
second="$work/다른 곳/하루셈 소스"
copy_tree "$first"
copy_tree "$second"
mkdir "$work/first-home" "$work/second-home"

(
  cd "$first"
  umask 022
  HOME="$work/first-home" TZ=UTC0 LC_ALL=C.UTF-8 scripts/make-release "$work/first-release"
) >"$work/first.log" 2>&1 &
first_run=$!
(
  cd "$second"
  umask 0002
  HOME="$work/second-home" TZ=Asia/Seoul LC_ALL=C LANG=ko_KR.UTF-8 \
    faketime -f +397d scripts/make-release "$work/second-release"
) >"$work/second.log" 2>&1 || fail "the second release failed: $(tail -20 "$work/second.log")"
wait "$first_run" || fail "the first release failed: $(tail -20 "$work/first.log")"

cat "$work/first-release/SHA256SUMS"
artefacts=$(sed 's/^[0-9a-f]*  //' "$work/first-release/SHA256SUMS" | xargs)
[[ $artefacts == harusem-*-win64.exe\ harusem-*-win64.zip\ harusem-*.tar.gz\ harusem_*_amd64.deb ]] ||
  fail "the release holds $artefacts, not the installer, the zip, the source archive and the .deb"
diff "$work/first-release/SHA256SUMS" "$work/second-release/SHA256SUMS" ||
  fail "the two releases differ"
echo PASS
