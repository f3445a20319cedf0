#!/usr/bin/env bash
# Remakes the help window's pictures of the game window (mainScreen.png and its
# crops in resources/) by running the game window on a virtual X display at
# 96 dpi (Xvfb, through xvfb-run) and grabbing it.
#
#   tools/art/screens.sh [BUILD_DIR]      (default: ./build)
#
# Builds the program's library in BUILD_DIR first, then a small grabbing tool
# (tools/art/screens/) linked against it.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(realpath -m "${1:-$root/build}")"
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target brillorn_core
cmake -S "$root/tools/art/screens" -B "$build/art-screens" -G Ninja \
  -DBRILLORN_ROOT="$root" -DBRILLORN_BUILD="$build" >/dev/null
cmake --build "$build/art-screens"
xvfb-run -a -s "-screen 0 1600x1000x24 -dpi 96" "$build/art-screens/screens" "$root/resources"
