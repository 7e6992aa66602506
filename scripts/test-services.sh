#!/usr/bin/env bash
# Sourced by the test scripts: starts every server the tests talk to (each script under
# tests/support/services prints the environment it sets) and stops them all when the sourcing
# script exits. A server that cannot start stops the run: no test that needs it may skip.
# The caller names itself in $1 for the error message.
services_dir=$(mktemp -d /tmp/zk-test-services.XXXXXX)
cleanup_services() {
  for stop in "$services_dir"/*.stop; do [ -e "$stop" ] && bash "$stop" || true; done
  rm -rf "$services_dir"
}
trap cleanup_services EXIT
# The fixtures read this: a test that needs a server fails when it is missing, never skips.
export ZK_TEST_SERVICES_REQUIRED=1
for start in "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"/tests/support/services/*.sh; do
  [ -e "$start" ] || continue
  # shellcheck disable=SC1090
  if ! source "$start" "$services_dir"; then
    echo "$1: $start could not start its server (see above); the tests need it" >&2
    exit 1
  fi
done
