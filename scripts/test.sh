#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Rasterling and runs all its tests. The
# real-window tests start and stop their own virtual X display.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${RASTERLING_BUILD_DIR:-$top/build}

# Every optional part of the suite is asked for: a missing tool stops the
# run instead of leaving its tests out.
everything=(-DBUILD_TESTING=ON -DRASTERLING_FUZZERS=ON -DRASTERLING_REAL_WINDOW_TESTS=ON
            -DRASTERLING_DESKTOP_TESTS=ON -DRASTERLING_PACKAGE_TEST=ON -DRASTERLING_TOOL_TESTS=ON)

"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" "${everything[@]}"
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)")

# The whole suite once more with the address and undefined-behaviour
# sanitizers, built with Ninja where the first pass used Make. The fuzzers
# carry their own sanitizers and ran in the first pass; the benchmarks are
# built there too.
RASTERLING_BUILD_DIR="$build-sanitize" "$top/scripts/build.sh" -G Ninja "${everything[@]}" -DRASTERLING_SANITIZE=ON \
    -DRASTERLING_FUZZERS=OFF -DRASTERLING_BENCHMARKS=OFF
(cd "$build-sanitize" && ctest --output-on-failure --parallel "$(nproc)")
