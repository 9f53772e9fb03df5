#!/bin/bash
# Installs what is missing, builds the x86_64 program and starts FERQUILL
# from its program folder under Wine (on a virtual display when there is no
# display).
set -euo pipefail
cd "$(dirname "$0")/.."
# Several developers may build side by side: FQ_BUILD_ROOT names their own folder.
root="${FQ_BUILD_ROOT:-build}"
mkdir -p "$root"

scripts/setup.sh "$root/x86_64"
scripts/build.sh x86_64

program="$root/x86_64/dist/FERQUILL.EXE"
if [ ! -f "$program" ]; then
  echo "Built the libraries and tests; FERQUILL.EXE does not exist yet, so there is nothing to start."
  exit 0
fi
cd "$root/x86_64/dist"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ../wine-run.sh FERQUILL.EXE "$@"
fi
exec ../wine-run.sh FERQUILL.EXE "$@"
