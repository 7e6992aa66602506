#!/usr/bin/env bash
# Installs what is needed, builds the suite with AddressSanitizer and UBSan and, in one Release
# build, the benchmarks (built only, never timed, so that one that stops compiling is seen) and
# the tests, starts the servers the tests talk to, and runs every test, then each test program
# whole in that Release build. A server that cannot start stops the run: no test that needs it
# may skip here.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/install-deps.sh test
scripts/check-format.sh

build=${ZK_TEST_BUILD_DIR:-$top/build/test}
# ZK_JOBS bounds the build and the test run on a machine that others share.
jobs=${ZK_JOBS:-$(nproc)}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZK_SANITIZE=ON -DZK_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs"
# The whole-program run below builds the rest of this Release tree.
release_build=${ZK_WHOLE_BUILD_DIR:-$top/build/whole}
cmake -S "$top" -B "$release_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZK_SANITIZE=OFF \
  -DZK_BUILD_TESTS=ON -DZK_TEST_WHOLE_PROGRAMS=ON -DZK_BUILD_BENCH=ON >/dev/null
cmake --build "$release_build" -j "$jobs" --target benches

# shellcheck source=scripts/test-services.sh
source scripts/test-services.sh test.sh

# GCC 12's sanitizer guesses the bounds of a loaded library's thread-local block from the two
# words before it whenever the block starts 16 bytes into a page; with this C library those words
# are the heap's own, and the leak check at exit crashes scanning them ("Tracer caught signal
# 11") in whichever test the heap's layout puts such a block. Without the guess the block is a
# heap block reached from its thread, so the check still sees what it holds.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0}
# Qt and the libraries under it keep some memory until the process ends: suppressed by name,
# leak detection stays on for everything else.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/scripts/lsan-qt.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 300 "$@")

# Then each test program whole, all its cases in one process in their order, in Release: a case
# that passes only alone, or only after another, fails here. Arguments to this script select
# cases of the run above only.
if [ $# -eq 0 ]; then
  ZK_JOBS=$jobs ZK_WHOLE_BUILD_DIR=$release_build scripts/test-whole.sh
fi
