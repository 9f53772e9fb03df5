#!/bin/bash
# Installs what is missing, builds the x86_64 program and starts FERQUILL
# from its program folder under Wine (on a virtual display when there is no
# display).
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build

scripts/setup.sh build/x86_64
scripts/build.sh x86_64

program="build/x86_64/dist/FERQUILL.EXE"
if [ ! -f "$program" ]; then
  echo "Built the libraries and tests; FERQUILL.EXE does not exist yet, so there is nothing to start."
  exit 0
fi
cd build/x86_64/dist
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ../wine-run.sh FERQUILL.EXE "$@"
fi
exec ../wine-run.sh FERQUILL.EXE "$@"
