#!/usr/bin/env bash
# Installs what is needed, builds the suite with AddressSanitizer and UBSan and the benchmarks
# (built only, never timed, so that one that stops compiling is seen), starts the servers the
# tests talk to, and runs every test. A server that cannot start stops the run: no test that
# needs it may skip here.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/install-deps.sh
scripts/check-format.sh

build=${ZK_TEST_BUILD_DIR:-$top/build/test}
# ZK_JOBS bounds the build and the test run on a machine that others share.
jobs=${ZK_JOBS:-$(nproc)}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZK_SANITIZE=ON -DZK_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs"
bench_build=${ZK_BENCH_BUILD_DIR:-$top/build/bench}
cmake -S "$top" -B "$bench_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZK_BUILD_BENCH=ON \
  -DZK_BUILD_TESTS=OFF >/dev/null
cmake --build "$bench_build" -j "$jobs"

# Servers for the tests (each script prints the environment it sets and stops on exit).
services_dir=$(mktemp -d /tmp/zk-test-services.XXXXXX)
cleanup() {
  for stop in "$services_dir"/*.stop; do [ -e "$stop" ] && bash "$stop" || true; done
  rm -rf "$services_dir"
}
trap cleanup EXIT
# The fixtures read this: a test that needs a server fails when it is missing, never skips.
export ZK_TEST_SERVICES_REQUIRED=1
for start in tests/support/services/*.sh; do
  [ -e "$start" ] || continue
  # shellcheck disable=SC1090
  if ! source "$start" "$services_dir"; then
    echo "test.sh: $start could not start its server (see above); the tests need it" >&2
    exit 1
  fi
done

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
# Qt and the libraries under it keep some memory until the process ends: suppressed by name,
# leak detection stays on for everything else.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/scripts/lsan-qt.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 300 "$@"
