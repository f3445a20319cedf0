#!/usr/bin/env bash
# Builds the fuzzers of fuzz/ with clang into ./build-fuzz and runs one of
# them: scripts/fuzz.sh gif [seconds] [libFuzzer options...]. Its corpus
# grows in build-fuzz/corpus-<name>, seeded from tests/data and fuzz/seeds
# (fuzz/make-seeds.sh); whatever it finds is written to build-fuzz/ as
# crash-*, leak-* or timeout-*.
set -euo pipefail
cd "$(dirname "$0")/.."
name="${1:?which fuzzer: the <name> of fuzz/fuzz_<name>.cpp}"
seconds="${2:-60}"
shift $(( $# > 1 ? 2 : 1 ))

scripts/setup.sh --packages-only >/dev/null # Qt and the picture libraries
# clang with its sanitizer and libFuzzer runtimes.
missing=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
fi
CXX=clang++ cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"${JOBS:-4}" --target "fuzz_$name"

corpus="build-fuzz/corpus-$name"
mkdir -p "$corpus"
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The largest one allocation a run may make. A decoder called alone, and the
# whole read, hold at most one picture within the program's bound of 250 MB
# decoded (mediacheck::maxPictureDecodedBytes, 239 MiB as libFuzzer counts;
# a JPEG's coefficients are counted within it too) and small tables beside:
# any larger block is a fault. The read also holds its file's bytes, which
# are the input itself, and stops at 20 s of processor time. The core's
# checks keep a gigabyte.
limits=(-malloc_limit_mb=1024)
case "$name" in
  png|jpeg|gif|bmp) limits=(-malloc_limit_mb=239) ;;
  picturereader) limits=(-malloc_limit_mb=239 -timeout=120) ;;
esac
cd build-fuzz
QT_QPA_PLATFORM=offscreen "./fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=4096 "${limits[@]}" \
  "$@" "corpus-$name" ../tests/data ../fuzz/seeds
