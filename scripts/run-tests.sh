#!/bin/bash
# Runs every test of the built trees; called by scripts/test.sh on a display.
set -uo pipefail
cd "$(dirname "$0")/.."
# Several developers may build side by side: FQ_BUILD_ROOT names their own folder.
root="${FQ_BUILD_ROOT:-build}"

export WINEPREFIX="$PWD/$root/x86_64/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
# A persistent server, and the prefix started once, with every stream on
# /dev/null: what Wine starts must not hold the test runner's pipes open.
wineserver -p </dev/null >/dev/null 2>&1
wineboot </dev/null >/dev/null 2>&1

# A test that fails is run once more before it counts as failed: Wine's
# window tests can lose a mouse capture or a focus to another test program
# when the machine is loaded. A real fault fails both runs.
ctest --test-dir "$root" -j"$(nproc)" --output-on-failure --timeout 300 --repeat until-pass:2 "$@"
status=$?
wineserver -k </dev/null >/dev/null 2>&1
exit $status
