#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while (default 60 s each), starting
# from the seed inputs kept beside each target (<lib>/fuzz/corpus/<target>/).
#   scripts/fuzz.sh [seconds] [target ...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/install-deps.sh test

# Qt and fontconfig keep memory for the life of the process, as in the tests.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/scripts/lsan-qt.supp}

seconds=${1:-60}
shift || true
build=$top/build/fuzz
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZK_BUILD_FUZZ=ON -DZK_SANITIZE=ON -DZK_BUILD_TESTS=OFF >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(ninja -C "$build" -t targets all | sed -n 's/^\([a-z_]*_fuzz\): .*/\1/p' | grep -v '^cmake_' | sort -u)
fi
cmake --build "$build" --target "${targets[@]}"
for t in "${targets[@]}"; do
  exe=$(find "$build" -type f -name "$t" -perm -u+x | head -n 1)
  corpus=$build/corpus/$t
  mkdir -p "$corpus"
  # New inputs go to the first folder; the seeds in the tree are only read.
  mapfile -t seeds < <(find "$top" -path "$top/build" -prune -o -type d -path "*/fuzz/corpus/$t" -print)
  echo "fuzz: $t for ${seconds}s"
  "$exe" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "${seeds[@]}" 2>&1 | tail -n 3
done
