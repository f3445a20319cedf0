#!/usr/bin/env bash
# Builds (setting up what is missing) and runs every test; exits non-zero on
# any failure and ends with CTest's summary. JOBS, when set, bounds both the
# build and the number of tests run at once (else one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"${JOBS:-$(nproc)}"
