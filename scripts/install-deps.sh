#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages Rasterling needs to build, run and test; the
# one list of them. Installs only what is missing, through sudo when not root.
set -euo pipefail

packages=(
    # build
    cmake g++ make ninja-build qt6-base-dev
    # the banner picture (libjpeg) and handing links to the desktop (GIO)
    libjpeg-dev libglib2.0-dev
    # the version-block reader's fuzzer
    clang libclang-rt-14-dev
    # validating the desktop entry and the AppStream metainfo; the package
    # and Debian's checks of it
    desktop-file-utils appstream dpkg-dev lintian
    # fonts the window design is measured in (Arial metrics, umlauts)
    fonts-liberation fonts-dejavu-core
    # a virtual X display, a window manager on it and a real pointer for the
    # real-window tests, and for starting the program where no display is;
    # xprop and xwininfo to see where the window manager put the windows
    xvfb xauth xdotool openbox x11-utils
    # a screenshot of the window when it runs on the virtual display
    imagemagick
    # Qt's own German texts: file dialogs, standard buttons, key names, the
    # line edit's menu (the package declares it too)
    qt6-translations-l10n
    # the exports assembled and compiled as firmware developers do: pasmo
    # (DEFB, DB, and a saved set file), cc65's ca65 and ld65 (.byte $FF), GNU as and gcc, avr-gcc
    # with avr-libc (PROGMEM)
    pasmo cc65 binutils gcc gcc-avr binutils-avr avr-libc
    # bdftopcf, the X11 font compiler that judges the BDF export
    xfonts-utils
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
as_root=(env DEBIAN_FRONTEND=noninteractive)
[ "$(id -u)" -eq 0 ] || as_root=(sudo "${as_root[@]}")
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
