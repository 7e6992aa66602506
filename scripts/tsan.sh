#!/usr/bin/env bash
# Builds tests with ThreadSanitizer and runs those that share objects between threads: the
# core library's containers, the data model's caches and look-up lists read by several
# threads while another clears and reloads them, and the card library's template registry (on
# every engine, so the test servers are started as scripts/test.sh starts them). Not part of scripts/test.sh: it needs a build of
# its own. With arguments, the first names one test program (e.g. dabrik_tests) and the rest
# go to it (e.g. --gtest_filter=...).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ZK_TSAN_BUILD_DIR:-$top/build/tsan}
jobs=${ZK_JOBS:-$(nproc)}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZK_TSAN=ON -DZK_SANITIZE=OFF -DZK_BUILD_TESTS=ON >/dev/null

# shellcheck source=scripts/test-services.sh
source "$top/scripts/test-services.sh" tsan.sh
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$top/scripts/tsan.supp}
export QT_QPA_PLATFORM=offscreen

run() {
  local program=$1
  shift
  cmake --build "$build" --target "$program" -j "$jobs"
  local path
  path=$(find "$build" -name "$program" -type f -perm -u+x | head -1)
  "$path" "$@"
}

if [ $# -gt 0 ]; then
  run "$@"
else
  run zeviqcore_tests --gtest_filter='Containers.*'
  run dabrik_tests --gtest_filter='*Lookups.ThreadsReadNamesWhileAnotherReloads*:*.ReadersNeverSeeAFreedOrHalfRead*:*MemberTypes.TheCacheNamesTypesAndKeepsWhatItHandedOut*:*WebSite.FlagsOfTheWebSiteBecomeColumns*'
  run pellum_tests --gtest_filter='TemplateRegistry.*'
fi
