# Shared by the screenshot scripts (sourced, not run): FERQUILL.EXE started
# on a circuit a tool writes, its frame found on the X display, the display
# photographed and the program ended.
# The caller sets wine_run (the tree's wine-run.sh), dist (the program
# folder) and tool (the circuit tool, whose "write" saves the circuit).

# Writes the circuit with the tool and starts the program on it from the
# program folder; sets program (its process) and window (its frame on the
# display, empty when none showed). False when the circuit was not written.
start_program_on() {
  circuit=$1
  windows_circuit=$(printf 'Z:%s' "$circuit" | tr / '\\')
  "$wine_run" "$tool" write "Z:$dist" "$windows_circuit" || return 1
  cd "$dist" || return 1
  "$wine_run" FERQUILL.EXE "$windows_circuit" &
  program=$!
  window=""
  for _ in $(seq 1 150); do
    window=$(xdotool search --onlyvisible --classname ferquill.exe 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.2
  done
  if [ -n "$window" ]; then
    # Time for the start-up to open and paint the circuit.
    sleep 5
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  else
    echo "no program window"
  fi
  return 0
}

# The whole display as the PNG given; false when no picture was written.
photograph_display() {
  xwd -root -silent | convert xwd:- "$1"
}

stop_program() {
  kill "$program" 2>/dev/null
  wait "$program" 2>/dev/null
}
