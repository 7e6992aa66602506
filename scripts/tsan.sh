#!/usr/bin/env bash
# Builds the core library's tests with ThreadSanitizer and runs the container tests,
# which share containers between threads. Not part of scripts/test.sh: it needs a
# build of its own. Extra arguments go to the test program (e.g. --gtest_filter=...).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ZK_TSAN_BUILD_DIR:-$top/build/tsan}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZK_TSAN=ON -DZK_SANITIZE=OFF -DZK_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --target zeviqcore_tests -j "$(nproc)"
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
if [ $# -eq 0 ]; then set -- --gtest_filter='Containers.*'; fi
"$build/platform/zeviqcore/zeviqcore_tests" "$@"
