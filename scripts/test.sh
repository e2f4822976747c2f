#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Rasterling and runs all its tests. The
# real-window tests start and stop their own virtual X display.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${RASTERLING_BUILD_DIR:-$top/build}

"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)"
