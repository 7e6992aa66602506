#!/usr/bin/env bash
# Starts the back office on the demo club: installs what the build needs, builds it in
# Release, prepares the demo installation when there is none, fills its new database once and
# opens the back office on its start page, on the embedded SQLite database (see
# run-common.sh). Arguments go to the back office.
#
# ZK_RUN_BACKOFFICE and ZK_RUN_DEMO_DATA name a back office and a demo data tool already built
# (the tests use the test build's); then nothing is installed or built.
set -euo pipefail
source "$(dirname "$0")/run-common.sh"
run_prepare quorral quorral/quorral ZK_RUN_BACKOFFICE
exec "$program" "$@"
