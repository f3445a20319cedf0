#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into ./build-sanitizers (beside the ordinary
# ./build) and starts the program from there, on whatever platform the
# desktop gives (X11, or QT_QPA_PLATFORM=offscreen). Arguments go to the
# program. Its exit status is the program's, or 1 when a sanitizer reports:
# a memory error or undefined behaviour stops the program at once, a leak is
# reported when it quits. With --build-only it only builds (as
# scripts/test-sanitizers.sh does before it runs the tests). JOBS (4 when
# unset) bounds the compilers run at once, in this build and in ./build.
#
# What the toolkit and the system libraries allocate for themselves and
# never free is left out of the leak report by
# scripts/lsan-suppressions.txt, which names only their frames. Those frames
# are seen only with the full unwinder: the toolkit is built without frame
# pointers, and the fast one stops at its first frame.
set -euo pipefail
cd "$(dirname "$0")/.."
export JOBS="${JOBS:-4}"
scripts/setup.sh >/dev/null

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-sanitizers -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-sanitizers -j"$JOBS"
[ "${1:-}" = "--build-only" ] && exit 0

# strict_string_checks is left out: on X11 the keyboard library
# (libxkbcommon-x11) passes it strings it takes for unterminated, and the
# program would stop at start-up.
#
# intercept_tls_get_addr=0: what a thread keeps in the thread-local storage
# of a library loaded while the program runs (the JPEG library, loaded with
# the toolkit's JPEG plugin, keeps a word there for each thread that codes a
# JPEG) is then found by the leak check as every other heap block is: this C
# library allocates that storage on the heap, and the blocks are reached
# from the thread's own. With the interception the sanitizer also guesses
# the bounds of such a block, from the 16 bytes before it whenever it starts
# 16 bytes past a page: those are the allocator's own header there, so it
# takes an allocation's stack id for an address and the leak check dies at
# exit ("Tracer caught signal 11: addr=0x10b8", "LeakSanitizer has
# encountered a fatal error"), having checked nothing.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0:fast_unwind_on_malloc=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec build-sanitizers/brillorn "$@"
