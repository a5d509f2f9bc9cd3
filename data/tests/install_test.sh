#!/usr/bin/env bash
# `cmake --install` into a scratch prefix puts each file in its standard place.
set -euo pipefail
cmake=$1 build=$2 app_id=$3
source "$(dirname "$0")/installed_files.sh"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
status=0
for file in "${installed_files[@]}"; do
  if [[ -s "$prefix/$file" ]]; then echo "ok: $file"; else echo "FAIL: missing $file"; status=1; fi
done
[[ -x "$prefix/bin/harusem" ]] || { echo "FAIL: bin/harusem is not executable"; status=1; }
exit $status
