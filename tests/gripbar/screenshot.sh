#!/bin/bash
# Takes a screenshot of a parent window with the tool bar and the big bar,
# drawn from the tests' strips, to check the drawing by eye:
#   tests/gripbar/screenshot.sh BUILD_TREE OUT.png
# BUILD_TREE is an x86_64 tree (e.g. build/x86_64) with gripbar_tests built.
# Needs a display: run it under xvfb-run -a -s "-screen 0 1280x1024x24".
set -euo pipefail
tree="$(realpath "$1")"
out="$(realpath -m "$2")"
cd "$tree/tests/gripbar"
# The test keeps its windows up this long after its checks.
GRIPBAR_HOLD_MS=4000 "$tree/wine-run.sh" ./gripbar_tests.exe \
  --gtest_filter=ToolWindowTest.ToolbarDrawsEachLookFromItsStripRow >/dev/null 2>&1 &
runner=$!
sleep 3
xwd -root -silent | convert xwd:- "$out"
wait "$runner"
echo "$out"
