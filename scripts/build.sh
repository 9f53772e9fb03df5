#!/bin/bash
# Configures and builds one tree: scripts/build.sh native|x86_64|i686|fuzz
# (fuzz: the window-free readers under libFuzzer, built with clang)
# Trees live in build/<name>; the program folder of a tree is build/<name>/dist.
set -euo pipefail
cd "$(dirname "$0")/.."
# Several developers may build side by side: FQ_BUILD_ROOT names their own folder.
root="${FQ_BUILD_ROOT:-build}"

target="$1"
tree="$root/$target"
case "$target" in
  native) toolchain=() ;;
  x86_64) toolchain=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-x86_64.cmake") ;;
  i686)   toolchain=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake") ;;
  fuzz)   toolchain=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DFQ_FUZZ=ON) ;;
  *) echo "usage: scripts/build.sh native|x86_64|i686|fuzz" >&2; exit 2 ;;
esac

if [ ! -f "$tree/CMakeCache.txt" ]; then
  cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${toolchain[@]}" >"$tree.configure.log" 2>&1 ||
    { cat "$tree.configure.log"; exit 1; }
fi
echo "Building $target"
cmake --build "$tree" -j"$(nproc)" >"$tree.build.log" 2>&1 || { grep -E -B2 -A8 "error|Error" "$tree.build.log" | head -80; exit 1; }
