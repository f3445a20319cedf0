#!/usr/bin/env bash
# Builds (setting up what is missing) and starts Brillorn: English.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/brillorn "$@"
