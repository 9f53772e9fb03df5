#!/bin/sh
# Runs the editing session against FERQUILL.EXE and photographs the display
# whenever the test asks for it: the test writes editing_<step>.request into
# the pictures' folder, this script writes editing_<step>.png and removes
# the request.
# Arguments: the tree's wine-run.sh, the test program, the pictures' folder.
wine_run=$1 program=$2 pictures=$3
rm -f "$pictures"/editing_*.request "$pictures"/editing_*.png
"$wine_run" "$program" &
test=$!
while kill -0 "$test" 2>/dev/null; do
  for request in "$pictures"/editing_*.request; do
    [ -f "$request" ] || continue
    xwd -root -silent | convert xwd:- "${request%.request}.png"
    rm -f "$request"
  done
  sleep 0.1
done
wait "$test"
