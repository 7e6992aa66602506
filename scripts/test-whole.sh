#!/usr/bin/env bash
# Builds the suite in Release and runs each test program whole, all its cases in one process
# in their order, as a developer runs one program: a case that passes only alone, or only
# after another, fails here. The arguments go to ctest, whose tests are the programs
# (-R '^(turnel|fennick)_tests$'); a program that fails or hangs is named at the end. Starts
# the servers the tests talk to unless the caller already has.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ZK_WHOLE_BUILD_DIR:-$top/build/whole}
jobs=${ZK_JOBS:-$(nproc)}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZK_SANITIZE=OFF \
  -DZK_BUILD_TESTS=ON -DZK_TEST_WHOLE_PROGRAMS=ON >/dev/null
cmake --build "$build" -j "$jobs"

if [ -z "${ZK_TEST_SERVICES_REQUIRED:-}" ]; then
  # shellcheck source=scripts/test-services.sh
  source "$top/scripts/test-services.sh" test-whole.sh
fi
export QT_QPA_PLATFORM=offscreen
cd "$build"
# The data model's program takes about a quarter of an hour; a hang still ends within the time
# the whole test command has.
if ctest --output-on-failure -j "$jobs" --timeout 3000 "$@"; then
  exit 0
fi
failed=$(sed 's/^[0-9]*://' Testing/Temporary/LastTestsFailed.log 2>/dev/null | tr '\n' ' ')
echo "test-whole.sh: failed when run whole in one process (Release): ${failed:-see above}" >&2
exit 1
