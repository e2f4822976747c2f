#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes cmake/StartupOrder.ld anew: the sections of the functions that the
# program and its start-up benchmark run up to the main window's first
# paint, so that the linker lays them side by side. Run it after changing
# what the start-up runs; a function missing from the list still works, its
# page is only one more for the start-up to read.
# Usage: scripts/startup-order.sh [BUILD_DIR]
# Needs a build of the program and the benchmarks (BUILD_TESTING), valgrind,
# xvfb-run and xdotool.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# On the virtual display: each program under callgrind up to its first paint.
if [ "${1:-}" = "--profile" ]; then
    build=$2 out=$3
    profile() {   # PROGRAM PROFILE: runs it and ends it once it has painted
        valgrind --tool=callgrind --demangle=no --callgrind-out-file="$2" "$1" >"$2.stdout" 2>/dev/null &
    }
    # The probe says when it has painted its window.
    profile "$build/bench/bench_startup_probe" "$out/probe"
    pid=$!
    timeout 120 sh -c "until grep -q '^paint ' '$out/probe.stdout'; do sleep 0.2; done"
    kill -TERM "$pid"
    wait "$pid" || true
    # The program paints as soon as its window shows.
    profile "$build/rasterling" "$out/program"
    pid=$!
    timeout 120 xdotool search --sync --onlyvisible --name '^Rasterling für Ferolt Juni 2001$' >/dev/null
    sleep 2
    kill -TERM "$pid"
    wait "$pid" || true
    exit 0
fi

build=$(cd "${1:-$top/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=xcb
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -nolisten tcp" "$0" --profile "$build" "$work"

# The functions that ran in either program, by their linker names; callgrind
# marks a recursive call's name with a quote and a number.
for program in probe:bench_startup_probe program:rasterling; do
    awk -v object="/${program#*:}" '
        /^c?ob=\(/ { id = $1; sub(/^c?ob=/, "", id); if (NF > 1) name[id] = $2; if ($1 ~ /^ob=/) ours = (name[id] ~ (object "$")); next }
        /^c?fn=\(/ { id = $1; sub(/^c?fn=/, "", id); if (NF > 1) fn[id] = $2; if ($1 ~ /^fn=/ && ours) print fn[id]; next }
    ' "$work/${program%%:*}"
done | sed "s/'[0-9]*$//" | LC_ALL=C sort -u >"$work/ran"

if [ ! -s "$work/ran" ]; then
    echo "startup-order.sh: the profiles hold no function of the programs; cmake/StartupOrder.ld is left as it is" >&2
    exit 1
fi

# Each function's section, as the compiler named it (-ffunction-sections):
# one section may carry several names (constructors, folded functions).
mapfile -t resources < <(find "$build/src" -name 'qrc_*.cpp.o')
objdump -t "$build"/src/*/librasterling_*.a "${resources[@]}" "$build/CMakeFiles/rasterling.dir/src/Rasterling.cpp.o" \
    "$build/bench/CMakeFiles/bench_startup_probe.dir/startup_probe.cpp.o" |
    awk '$3 == "F" && $4 ~ /^\.text\./ && $4 !~ /^\.text\.(startup|unlikely)/ { print $NF, $4 }' |
    LC_ALL=C sort -u >"$work/sections"

order=$work/StartupOrder.ld
{
    echo "/* SPDX-License-Identifier: MIT"
    echo "   Written by scripts/startup-order.sh: the code that runs up to the main"
    echo "   window's first paint, at the head of .text (rasterling_startup_order in"
    echo "   cmake/RasterlingLibrary.cmake), so that the start-up reads few of the"
    echo "   program's pages. */"
    echo "*(.text.startup .text.startup.*)"
    echo "*crt1.o(.text .text.*)"
    echo "*crtbeginS.o(.text .text.*)"
    LC_ALL=C join "$work/ran" "$work/sections" | awk '{ print $2 }' | LC_ALL=C sort -u | sed 's/.*/*(&)/'
} >"$order"
mv "$order" "$top/cmake/StartupOrder.ld"
echo "cmake/StartupOrder.ld: $(grep -c '^\*(\.text\._' "$top/cmake/StartupOrder.ld") sections for the $(wc -l <"$work/ran") functions that ran"
