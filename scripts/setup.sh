#!/bin/bash
# Installs the Debian packages FerrousQuill builds and tests with (quietly,
# and only what is missing), and prepares a Wine prefix for a build tree:
#   scripts/setup.sh [BUILD_DIR]
set -euo pipefail

PACKAGES=(
  cmake make g++ clang libclang-rt-14-dev python3
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix mingw-w64-tools
  wine wine64 xvfb xauth x11-apps imagemagick xdotool
  fonts-liberation fonts-wine ngspice googletest libbenchmark-dev
)

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

[ $# -ge 1 ] || exit 0

# One Wine prefix per build tree, made once, with the font replacements the
# program's dialogs and drawings expect.
export WINEPREFIX="$(realpath -m "$1")/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
export WINEARCH=win64
if [ ! -f "$WINEPREFIX/.fq-ready" ]; then
  echo "Creating the Wine prefix $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wineserver -p </dev/null >/dev/null 2>&1 || true
  wineboot -i </dev/null >/dev/null 2>&1
  key='HKCU\Software\Wine\Fonts\Replacements'
  wine reg add "$key" /v "Arial" /t REG_SZ /d "Liberation Sans" /f </dev/null >/dev/null 2>&1
  wine reg add "$key" /v "Times New Roman" /t REG_SZ /d "Liberation Serif" /f </dev/null >/dev/null 2>&1
  wine reg add "$key" /v "Courier New" /t REG_SZ /d "Liberation Mono" /f </dev/null >/dev/null 2>&1
  wineserver -k </dev/null >/dev/null 2>&1 || true
  touch "$WINEPREFIX/.fq-ready"
fi
