#!/bin/sh
# Opens the counting circuit in FERQUILL.EXE, presses F9 (Step) 22 times
# through the X display, checks on the screen that the Hex Display shows 4
# and the Logic Display is lit, and photographs the display.
# Arguments: the tree's wine-run.sh, the program folder, the circuit tool
# (counter_display), the picture's path.
wine_run=$1 dist=$2 tool=$3 picture=$4
. "$(dirname "$0")/program_on_display.sh"
start_program_on "$(dirname "$picture")/step_counter.CKT" || exit 1
status=1
if [ -n "$window" ]; then
  for _ in $(seq 1 22); do
    xdotool key F9
    sleep 0.5
  done
  sleep 2
  "$wine_run" "$tool" check 4 1
  status=$?
fi
photograph_display "$picture" || status=1
stop_program
exit "$status"
