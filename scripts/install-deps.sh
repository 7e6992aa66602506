#!/usr/bin/env bash
# Installs the Debian packages of a set: "run" (building and running the programs) or "test"
# (also the tests' tool chain and servers: the compiler of the sanitizer build, GoogleTest, git
# for the format check's list of files, the MariaDB server and its cluster library, the PDF
# and barcode readers, CUPS, the locales the tests use).
# Idempotent and non-interactive; does nothing when all are present. The package manager's
# output goes to a log file; one line a step is printed.
set -euo pipefail
set_name=${1:-test}
top=$(cd "$(dirname "$0")/.." && pwd)

run_packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-mysql libqt6sql6-odbc qt6-multimedia-dev
  libsqlite3-dev libmariadb-dev unixodbc unixodbc-dev tdsodbc odbc-mariadb
  libsodium-dev libcurl4-openssl-dev libsystemd-dev libb64-dev libcups2-dev
  fonts-liberation locales tzdata ca-certificates
)
test_packages=(
  clang clang-format git libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
  mariadb-server mariadb-client galera-4 rsync zbar-tools poppler-utils cups-daemon cups-client
  python3 python3-pyftpdlib openssl xvfb xdotool
)
case "$set_name" in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*)
  echo "usage: $0 [run|test]" >&2
  exit 2
  ;;
esac
locales_needed=(en_GB.UTF-8 de_DE.UTF-8 en_US.UTF-8 sv_SE.UTF-8)

log=${ZK_INSTALL_LOG:-$top/build/install-deps.log}
mkdir -p "$(dirname "$log")"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# Runs a step with its output in the log; on failure the log's end is shown.
step() {
  local what=$1
  shift
  echo "install-deps: $what"
  if ! "$@" >>"$log" 2>&1; then
    echo "install-deps: $what failed; the end of $log:" >&2
    tail -n 30 "$log" >&2
    exit 1
  fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  : >"$log"
  step "reading the package lists (log: $log)" $sudo apt-get update -qq
  step "installing ${#missing[@]} packages of the $set_name set" \
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

if [ "$set_name" = test ]; then
  gen=0
  for l in "${locales_needed[@]}"; do
    norm=$(echo "$l" | sed 's/UTF-8/utf8/')
    if ! locale -a 2>/dev/null | grep -qx "$norm"; then
      $sudo sed -i "s/^# *\($l UTF-8\)/\1/" /etc/locale.gen
      grep -q "^$l UTF-8" /etc/locale.gen || echo "$l UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
      gen=1
    fi
  done
  if [ $gen -eq 1 ]; then step "making the tests' locales" $sudo locale-gen; fi
fi

# The SQL Server path opens driver "FreeTDS" unless told otherwise: register the package's
# driver under that name where its installation did not.
if ! odbcinst -q -d -n FreeTDS >/dev/null 2>&1; then
  step "registering the FreeTDS driver" $sudo odbcinst -i -d -f /usr/share/tdsodbc/odbcinst.ini
fi
