# Sourced by the run commands (run-backoffice.sh, run-kiosk.sh) with the program's target and
# the environment value that names a program already built:
#   run_prepare <cmake target> <program path in build/release> <name of the environment value>
# It installs what building and running needs (install-deps.sh run) and builds the program
# and the demo data tool in Release (build/release, its output in build/release-build.log),
# unless the environment names both programs built already; prepares a
# demo installation that the user owns when there is none (its machine-wide store in the
# user's data folder) and fills its new database with the demo club once. Sets `program`.
# A Qt platform named in QT_QPA_PLATFORM is kept.
run_prepare() {
  local target=$1 path=$2 given=$3
  cd "$(dirname "${BASH_SOURCE[0]}")/.."
  local root=$PWD demo
  if [ -n "${!given:-}" ]; then
    program=${!given}
    demo=${ZK_RUN_DEMO_DATA:?ZK_RUN_DEMO_DATA names the demo data tool beside $given}
  else
    scripts/install-deps.sh run
    # The build's own output goes to a log: one line says what is done.
    local log=$root/build/release-build.log
    mkdir -p build
    echo "run: building $target in Release (log: $log)"
    if ! { cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZK_BUILD_TESTS=OFF \
      -DZK_BUILD_BENCH=OFF && cmake --build build/release --target "$target" zk-demo-data; } \
      >"$log" 2>&1; then
      echo "run: the build failed; the end of $log:" >&2
      tail -n 30 "$log" >&2
      exit 1
    fi
    program=$root/build/release/$path
    demo=$root/build/release/scripts/demo-data/zk-demo-data
  fi

  # An installation the setup program made is used as it is; otherwise the demo one.
  if [ -z "${ZK_REGISTRY_MACHINE_DIR:-}" ] &&
    ! grep -qsi '^setupcomplete=1' /etc/xdg/zeviq/registry.ini; then
    local data="${XDG_DATA_HOME:-$HOME/.local/share}/kavera-demo"
    mkdir -p "$data/machine"
    export ZK_REGISTRY_MACHINE_DIR="$data/machine"
    "$demo" --prepare "$data" "$root/resources"
  fi
  "$demo"
}
