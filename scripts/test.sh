#!/usr/bin/env bash
# Installs what is needed, builds the suite with AddressSanitizer and UBSan, starts the
# servers the tests talk to, and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/install-deps.sh
scripts/check-format.sh

build=${ZK_TEST_BUILD_DIR:-$top/build/test}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZK_SANITIZE=ON -DZK_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

# Servers for the tests (each script prints the environment it sets and stops on exit).
services_dir=$(mktemp -d /tmp/zk-test-services.XXXXXX)
cleanup() {
  for stop in "$services_dir"/*.stop; do [ -e "$stop" ] && bash "$stop" || true; done
  rm -rf "$services_dir"
}
trap cleanup EXIT
for start in tests/support/services/*.sh; do
  [ -e "$start" ] || continue
  # shellcheck disable=SC1090
  source "$start" "$services_dir"
done

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 300 "$@"
