#!/bin/sh
# Writes the fixture circuit at a zoom, opens it in FERQUILL.EXE from the
# command line, photographs the display once it has painted, and ends the
# program it started.
# Arguments: the tree's wine-run.sh, the program folder, the fixture writer,
# the zoom, the picture's path.
wine_run=$1 dist=$2 writer=$3 zoom=$4 picture=$5
circuit="$(dirname "$picture")/paint_fixture_$zoom.CKT"
# The program takes an absolute Windows path as its first argument.
windows_circuit=$(printf 'Z:%s' "$circuit" | tr / '\\')
"$wine_run" "$writer" "Z:$dist" "$windows_circuit" "$zoom" || exit 1
cd "$dist" || exit 1
"$wine_run" FERQUILL.EXE "$windows_circuit" &
program=$!
sleep 8
xwd -root -silent | convert xwd:- "$picture"
status=$?
kill "$program" 2>/dev/null
wait "$program" 2>/dev/null
[ -s "$picture" ] && exit "$status"
exit 1
