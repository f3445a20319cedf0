#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into ./build-sanitizers (beside the ordinary
# ./build) and runs every test there. Any memory error, leak or undefined
# behaviour fails its test. Leaks inside the toolkit itself are suppressed by
# scripts/lsan-suppressions.txt; ours are not. Extra arguments go to CTest
# (for example -R themecodec). JOBS (4 when unset) bounds both builds and the
# number of tests run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
export JOBS="${JOBS:-4}"
scripts/run-sanitizers.sh --build-only

# intercept_tls_get_addr=0: see scripts/run-sanitizers.sh.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-sanitizers
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$JOBS" "$@"
