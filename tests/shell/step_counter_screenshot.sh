#!/bin/sh
# Opens the counting circuit in FERQUILL.EXE, presses F9 (Step) 22 times
# through the X display, checks on the screen that the Hex Display shows 4
# and the Logic Display is lit, and photographs the display.
# Arguments: the tree's wine-run.sh, the program folder, the circuit tool
# (counter_display), the picture's path.
wine_run=$1 dist=$2 tool=$3 picture=$4
circuit="$(dirname "$picture")/step_counter.CKT"
windows_circuit=$(printf 'Z:%s' "$circuit" | tr / '\\')
"$wine_run" "$tool" write "Z:$dist" "$windows_circuit" || exit 1
cd "$dist" || exit 1
"$wine_run" FERQUILL.EXE "$windows_circuit" &
program=$!
window=""
for _ in $(seq 1 150); do
  window=$(xdotool search --onlyvisible --classname ferquill.exe 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.2
done
status=1
if [ -n "$window" ]; then
  # Time for the start-up to open and paint the circuit.
  sleep 5
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  for _ in $(seq 1 22); do
    xdotool key F9
    sleep 0.5
  done
  sleep 2
  "$wine_run" "$tool" check 4 1
  status=$?
else
  echo "no program window"
fi
xwd -root -silent | convert xwd:- "$picture" || status=1
kill "$program" 2>/dev/null
wait "$program" 2>/dev/null
exit "$status"
