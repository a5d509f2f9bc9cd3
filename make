#!/usr/bin/env bash
# make, on a machine that may not have it yet: installs what the target asked for needs, make
# among it (a fresh Debian has none), then hands over to make in this folder. A user who cannot
# install gets one line saying what to run as root, before make adds errors of its own.
# Usage: ./make run|test|package|bench|windows|release
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps "${1:-run}"
exec make "$@"
