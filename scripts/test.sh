#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Rasterling and runs all its tests. The
# real-window tests start and stop their own virtual X display.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${RASTERLING_BUILD_DIR:-$top/build}

"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)")

# The whole suite once more with the address and undefined-behaviour sanitizers.
RASTERLING_BUILD_DIR="$build-sanitize" "$top/scripts/build.sh" -DRASTERLING_SANITIZE=ON
(cd "$build-sanitize" && ctest --output-on-failure --parallel "$(nproc)")
