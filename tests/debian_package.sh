#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: debian_package.sh BUILD_DIR SCRATCH_DIR (on an X display)
# Makes the .deb, has lintian judge it, unpacks it into a scratch root,
# checks what it declares and holds and how its program is built, and starts
# the installed program until its main window shows.
set -euo pipefail
build=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/out" "$scratch/root"
(cd "$build" && cpack -G DEB -B "$scratch/out" >/dev/null)
deb=$(ls "$scratch"/out/rasterling_*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libjpeg62-turbo libglib2.0-0 fonts-liberation qt6-translations-l10n; do
    grep -q "$needed" <<<"$depends" || { echo "the package does not depend on $needed: $depends"; exit 1; }
done
dpkg-deb -x "$deb" "$scratch/root"
for file in usr/bin/rasterling usr/share/applications/org.example.Rasterling.desktop \
            usr/share/icons/hicolor/256x256/apps/org.example.Rasterling.png \
            usr/share/doc/rasterling/copyright usr/share/doc/rasterling/changelog.gz \
            usr/share/man/man1/rasterling.1.gz; do
    [ -e "$scratch/root/$file" ] || { echo "the package lacks $file"; exit 1; }
done

# The program as Debian would ship it: stripped, no run path, hardened.
program=$scratch/root/usr/bin/rasterling
fail() { echo "the packaged program $1"; exit 1; }
sections=$(readelf -SW "$program")
! grep -qE '\.symtab|\.debug_' <<<"$sections" || fail "is not stripped"
dynamic=$(readelf -dW "$program")
! grep -qE '\((RPATH|RUNPATH)\)' <<<"$dynamic" || fail "carries a run path"
grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" || fail "binds its symbols lazily (no -z now)"
grep -q 'PIE' <<<"$dynamic" || fail "is not position-independent"
headers=$(readelf -lW "$program")
grep -q 'GNU_RELRO' <<<"$headers" || fail "has no read-only relocations (RELRO)"
grep -qE 'GNU_STACK.* RW ' <<<"$headers" || fail "has an executable stack"
symbols=$(readelf --dyn-syms -W "$program")
grep -q '__stack_chk_fail' <<<"$symbols" || fail "has no stack protector"
# No pipe into grep -q here: grep leaving at the first match would end awk
# with SIGPIPE, and pipefail would count that as no match.
names=$(awk '{print $8}' <<<"$symbols")
grep -qE '^__[a-z0-9_]+_chk(@|$)' <<<"$names" || fail "calls no checked function (_FORTIFY_SOURCE)"

# Debian's own judgement of the package: errors and warnings fail.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>"$scratch/lintian-stderr" \
    || { cat "$scratch/lintian-stderr"; echo "lintian found errors or warnings in $(basename "$deb")"; exit 1; }

"$scratch/root/usr/bin/rasterling" 2>"$scratch/stderr" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
if ! timeout 20 xdotool search --sync --onlyvisible --name '^Rasterling für Ferolt Juni 2001$' >/dev/null; then
    echo "the installed program showed no main window"
    cat "$scratch/stderr"
    exit 1
fi
if [ -s "$scratch/stderr" ]; then
    echo "the installed program printed:"
    cat "$scratch/stderr"
    exit 1
fi
echo "installed from $(basename "$deb") and started"
