#!/usr/bin/env bash
# Remakes the help window's pictures of the game window (mainScreen.png and its
# crops in resources/) by running the game window on a virtual X display at
# 96 dpi (Xvfb, through xvfb-run) and grabbing it.
#
#   tools/art/screens.sh [BUILD_DIR]      (default: ./build)
#
# Builds the grabbing tool (tools/art/screens/, the target brillorn_screens of
# the program's build) in BUILD_DIR first.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(realpath -m "${1:-$root/build}")"
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target brillorn_screens
xvfb-run -a -s "-screen 0 1600x1000x24 -dpi 96" "$build/brillorn_screens" "$root/resources"
