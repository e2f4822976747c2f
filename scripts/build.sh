#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds Rasterling in build/ (or $RASTERLING_BUILD_DIR).
# Usage: build.sh [--target NAME]... [CMAKE_OPTION]...
# Builds the named targets only, or everything (the program, every test,
# benchmark and fuzzer) without one; the options go to the configuration.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${RASTERLING_BUILD_DIR:-$top/build}
options=()
targets=()
while [ $# -gt 0 ]; do
    case $1 in
        --target) targets+=(--target "$2"); shift 2 ;;
        *) options+=("$1"); shift ;;
    esac
done
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
