#!/usr/bin/env bash
# `cmake --install` into a scratch prefix puts each file in its standard place.
set -euo pipefail
cmake=$1 build=$2 app_id=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
status=0
for file in \
  bin/harusem \
  "share/applications/$app_id.desktop" \
  "share/metainfo/$app_id.metainfo.xml" \
  "share/icons/hicolor/scalable/apps/$app_id.svg" \
  share/man/man1/harusem.1.gz \
  share/doc/harusem/copyright \
  share/doc/harusem/changelog.gz; do
  if [[ -s "$prefix/$file" ]]; then echo "ok: $file"; else echo "FAIL: missing $file"; status=1; fi
done
[[ -x "$prefix/bin/harusem" ]] || { echo "FAIL: bin/harusem is not executable"; status=1; }
exit $status
