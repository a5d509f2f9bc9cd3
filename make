#!/usr/bin/env bash
# make, on a machine that may not have it yet: a fresh Debian has no make, so this installs it,
# with the packages of the target asked for, then hands over to make in this folder.
# Usage: ./make run|test|package|bench
set -euo pipefail
cd "$(dirname "$0")"
command -v make >/dev/null || scripts/install-deps "${1:-run}"
exec make "$@"
