#!/bin/bash
# Installs what is missing, builds the x86_64, i686, native and fuzz trees, and runs
# every test: the Windows tests under Wine on a virtual display, the native
# ones with AddressSanitizer and UndefinedBehaviorSanitizer, and each file
# reader's fuzz target for a bounded time. Ends with CTest's
# summary; exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
# Several developers may build side by side: FQ_BUILD_ROOT names their own folder.
root="${FQ_BUILD_ROOT:-build}"
mkdir -p "$root"

scripts/setup.sh "$root/x86_64"
# The layers first: an include that runs up them fails at once.
python3 scripts/check_layers.py
scripts/build.sh native
scripts/build.sh x86_64
scripts/build.sh i686
scripts/build.sh fuzz

# One CTest run over both tested trees, so one summary covers every test.
cat > "$root/CTestTestfile.cmake" <<'CTEST'
subdirs("native" "x86_64" "fuzz")
CTEST

exec xvfb-run -a -s "-screen 0 1280x1024x24" scripts/run-tests.sh "$@"
