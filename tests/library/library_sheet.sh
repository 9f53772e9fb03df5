#!/bin/sh
# Photographs the library sheet: writes it with library_sheet_writer, opens
# each page in FERQUILL.EXE and saves library_sheet_NN.png beside the
# circuits, with library_sheet.txt listing what each page holds. Fails when
# a picture is missing or its circuit area shows nothing but background.
# Run it on an X display (xvfb-run -a).
# Arguments: the tree's wine-run.sh, the program folder, the writer, the
# output folder, then at most one filter:
#   --major NAME      only one major class ("Digital", "Analog", ...)
#   --source FILE     only the entries a library source file defines
#   --names "A B C"   only the entries named
wine_run=$1 dist=$2 writer=$3 out=$4
shift 4
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

mkdir -p "$out" || exit 1
rm -f "$out"/library_sheet*.CKT "$out"/library_sheet*.png "$out"/library_sheet.txt
prefix="$out/library_sheet"
names="$out/library_sheet_names.txt"
case "$1" in
--major) set -- --major "$2" ;;
--source) sed -n 's/^device[ \t][ \t]*\([^ \t#]*\).*/\1/p' "$2" >"$names" || exit 1
          set -- --names "$(windows_path "$names")" ;;
--names) printf '%s\n' $2 >"$names"
         set -- --names "$(windows_path "$names")" ;;
"") ;;
*) echo "unknown filter $1" >&2; exit 2 ;;
esac
"$wine_run" "$writer" "Z:$dist" "$(windows_path "$prefix")" "$@" || exit 1

cd "$dist" || exit 1
status=0
for circuit in "$prefix"_[0-9][0-9].CKT; do
    [ -f "$circuit" ] || { echo "no pages written" >&2; exit 1; }
    picture="${circuit%.CKT}.png"
    "$wine_run" FERQUILL.EXE "$(windows_path "$circuit")" &
    program=$!
    sleep 8
    # The frame is 1000 x 750 at the top left corner of the screen.
    # A window that goes away while the screen is read spoils the read
    # (BadDrawable): the picture is taken again.
    for _ in 1 2 3; do
        xwd -root -silent | convert xwd:- -crop 1024x780+0+0 +repage "$picture" && break
        sleep 1
    done
    # Ended by its id only; one that does not end within 5 seconds is
    # killed outright, so a stuck page cannot hold the rest up.
    kill "$program" 2>/dev/null
    for _ in 1 2 3 4 5; do kill -0 "$program" 2>/dev/null || break; sleep 1; done
    kill -9 "$program" 2>/dev/null
    wait "$program" 2>/dev/null
    if [ ! -s "$picture" ]; then
        echo "$picture: not written" >&2
        status=1
        continue
    fi
    # Inside the circuit window, past the big bar and below the caption:
    # more than the background colour means the devices were drawn.
    colours=$(convert "$picture" -crop 780x560+140+100 +repage -unique-colors -format '%w' info:)
    if [ "${colours:-0}" -lt 2 ]; then
        echo "$picture: the circuit area is blank" >&2
        status=1
    fi
    echo "$picture"
done
exit "$status"
