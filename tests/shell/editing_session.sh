#!/bin/sh
# Runs a session test against FERQUILL.EXE and photographs the display
# whenever the test asks for it: the test writes <prefix>_<step>.request into
# the pictures' folder, this script writes <prefix>_<step>.png and removes
# the request.
# Arguments: the tree's wine-run.sh, the test program, the pictures' folder
# and the pictures' prefix (editing when left out).
wine_run=$1 program=$2 pictures=$3 prefix=${4:-editing}
rm -f "$pictures"/"$prefix"_*.request "$pictures"/"$prefix"_*.png
"$wine_run" "$program" &
test=$!
while kill -0 "$test" 2>/dev/null; do
  for request in "$pictures"/"$prefix"_*.request; do
    [ -f "$request" ] || continue
    xwd -root -silent | convert xwd:- "${request%.request}.png"
    rm -f "$request"
  done
  sleep 0.1
done
wait "$test"
