#!/usr/bin/env bash
# Installs the Debian packages KivoPro needs to build, run and test.
# Quick when everything is already there; runs apt-get update first only when
# a package is missing (a fresh machine has no package lists).
set -euo pipefail

packages=(
  cmake
  make
  g++
  qt6-base-dev
  qt6-svg-dev
  libgl-dev
  qt6-base-private-dev
  pkg-config
  libtidy-dev
  libenchant-2-dev
  hunspell-en-us
  qt6-webengine-dev
  libqt6webenginecore6-bin
  qt6-declarative-dev
  qml6-module-qtquick
  qml6-module-qtquick-window
  qml6-module-qtqml-workerscript
  qml6-module-qtwebengine
  qml6-module-qtwebchannel
  poppler-utils
  xdg-utils
  xvfb
  openbox
  x11-utils
  xdotool
  desktop-file-utils
  appstream-util
  libglib2.0-bin
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=
[ "$(id -u)" = 0 ] || SUDO=sudo
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
