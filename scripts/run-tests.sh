#!/bin/bash
# Runs every test of the built trees; called by scripts/test.sh on a display.
set -uo pipefail
cd "$(dirname "$0")/.."

export WINEPREFIX="$PWD/build/x86_64/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
# A persistent server, and the prefix started once, with every stream on
# /dev/null: what Wine starts must not hold the test runner's pipes open.
wineserver -p </dev/null >/dev/null 2>&1
wineboot </dev/null >/dev/null 2>&1

ctest --test-dir build -j"$(nproc)" --output-on-failure --timeout 300 "$@"
status=$?
wineserver -k </dev/null >/dev/null 2>&1
exit $status
