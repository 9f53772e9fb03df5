#!/bin/sh
# run_fuzz.sh RUNS PROGRAM ARGUMENTS...: runs a libFuzzer program for RUNS
# inputs and passes only when it ran them all without a fault, so the count
# is what a run guarantees; the program's time bound only stops a run that
# has become too slow. Prints the count reached.
runs="$1"
shift
name="$(basename "$1")"
log="$(mktemp)"
"$@" -runs="$runs" >"$log" 2>&1
status=$?
reached="$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -n 1)"
if [ "$status" -ne 0 ] || [ -z "$reached" ] || [ "$reached" -lt "$runs" ]; then
  cat "$log"
  rm -f "$log"
  echo "$name: reached ${reached:-no} of $runs inputs (exit status $status)"
  exit 1
fi
grep -E '^Done ' "$log"
rm -f "$log"
echo "$name: reached $reached inputs"
