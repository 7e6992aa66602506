#!/usr/bin/env bash
# Starts the visit logger on a demo club: installs what the build needs, builds the kiosk in
# Release (build/release), prepares a demo installation that the user owns when there is none
# (its machine-wide store in the user's data folder), fills its new database with the demo data
# once, and starts the kiosk in a window on the embedded SQLite database. Arguments go to the
# kiosk (--entrymode, --exitmode, --automode). A Qt platform named in QT_QPA_PLATFORM is kept.
#
# ZK_RUN_KIOSK and ZK_RUN_DEMO_DATA name a kiosk program and a demo data tool already built (the
# tests use the test build's); then nothing is installed or built.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

if [ -n "${ZK_RUN_KIOSK:-}" ]; then
  kiosk=$ZK_RUN_KIOSK
  demo=${ZK_RUN_DEMO_DATA:?ZK_RUN_DEMO_DATA names the demo data tool beside ZK_RUN_KIOSK}
else
  scripts/install-deps.sh
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZK_BUILD_TESTS=OFF \
    -DZK_BUILD_BENCH=OFF >/dev/null
  cmake --build build/release --target turnel turnel-demo-data
  kiosk=$root/build/release/turnel/turnel
  demo=$root/build/release/turnel/demo-data/turnel-demo-data
fi

# An installation the setup program made is used as it is; otherwise the demo one.
if [ -z "${ZK_REGISTRY_MACHINE_DIR:-}" ] &&
  ! grep -qsi '^setupcomplete=1' /etc/xdg/zeviq/registry.ini; then
  data="${XDG_DATA_HOME:-$HOME/.local/share}/kavera-demo"
  mkdir -p "$data/machine"
  export ZK_REGISTRY_MACHINE_DIR="$data/machine"
  "$demo" --prepare "$data" "$root/resources"
fi
"$demo"
exec "$kiosk" "$@"
