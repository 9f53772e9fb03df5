#!/bin/sh
# The waveform window in the running program, driven through the X display:
# F12 opens it on the probed counter, Ctrl+F6 sets a Step of 30 ticks, F9
# steps; the levels of every tick are checked on the screen and the window
# photographed. Two clicks arm QD's state box for high, F10 runs, the run
# stops itself at tick 40, checked and photographed again.
# Arguments: the tree's wine-run.sh, the program folder, the circuit tool
# (wave_counter), the folder of the pictures.
wine_run=$1 dist=$2 tool=$3 pictures=$4
. "$(dirname "$0")/program_on_display.sh"
start_program_on "$pictures/wave_counter.CKT" || exit 1
status=0
shoot() { photograph_display "$pictures/$1" || status=1; }
if [ -n "$window" ]; then
  xdotool key F12
  sleep 2
  shoot wave_window_open.png
  xdotool key ctrl+F6
  sleep 2
  "$wine_run" "$tool" options 30 || status=1
  sleep 1
  xdotool key Return
  sleep 2
  xdotool key F9
  sleep 6
  shoot wave_window_step.png
  "$wine_run" "$tool" check 30 1 || status=1
  if [ "$status" -eq 0 ]; then
    "$wine_run" "$tool" click 3 2 30 || status=1
    sleep 1
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key F10
    sleep 6
    shoot wave_window_break.png
    "$wine_run" "$tool" check 40 11 || status=1
  fi
else
  status=1
fi
stop_program
exit "$status"
