#!/bin/sh
# Starts FERQUILL.EXE from its program folder, photographs the display once
# the start-up has had time to paint, and ends the program it started.
# Arguments: the tree's wine-run.sh, the program folder, the picture's path.
cd "$2" || exit 1
"$1" FERQUILL.EXE NoMaximize &
program=$!
sleep 8
xwd -root -silent | convert xwd:- "$3"
status=$?
kill "$program" 2>/dev/null
wait "$program" 2>/dev/null
[ -s "$3" ] && exit "$status"
exit 1
