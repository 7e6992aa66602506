#!/usr/bin/env bash
# Fails when a tracked C or C++ file differs from what .clang-format makes of it.
# With --fix, formats those files in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
fmt=$(command -v clang-format-14 || command -v clang-format)
if ! listed=$(git ls-files '*.c' '*.cpp' '*.h'); then
  echo "check-format: cannot list the tracked files (git ls-files failed)" >&2
  exit 1
fi
mapfile -t files <<<"$listed"
if [ "${1:-}" = "--fix" ]; then
  "$fmt" -i "${files[@]}"
  exit 0
fi
mapfile -t bad < <(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -I{} \
  sh -c '"$0" --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' "$fmt" {})
if [ ${#bad[@]} -gt 0 ]; then
  echo "check-format: not formatted by .clang-format (scripts/check-format.sh --fix mends them):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
