#!/usr/bin/env bash
# make, on a machine that may not have it yet: installs what the targets asked for need, make
# among it (a fresh Debian has none), then hands over to make in this folder, telling it that
# the packages are in so that its recipes do not look again. A user who cannot install gets one
# line saying what to run as root, before make adds errors of its own.
# Usage: ./make run|test|package|bench|windows|screenshots|release...
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps "${@:-run}"
exec make INSTALL_DEPS=: "$@"
