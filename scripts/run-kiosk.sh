#!/usr/bin/env bash
# Starts the visit logger on the demo club, on the installation and database the back
# office's run command uses (see run-common.sh). Arguments go to the kiosk (--entrymode,
# --exitmode, --automode).
#
# ZK_RUN_KIOSK and ZK_RUN_DEMO_DATA name a kiosk program and a demo data tool already built (the
# tests use the test build's); then nothing is installed or built.
set -euo pipefail
source "$(dirname "$0")/run-common.sh"
run_prepare turnel turnel/turnel ZK_RUN_KIOSK
exec "$program" "$@"
