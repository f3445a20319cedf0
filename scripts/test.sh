#!/usr/bin/env bash
# Builds (setting up what is missing) and runs every test; exits non-zero on
# any failure and ends with CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
