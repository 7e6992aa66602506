#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the programs need.
# Idempotent and non-interactive; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-mysql libqt6sql6-odbc
  libsqlite3-dev mariadb-server mariadb-client libmariadb-dev odbc-mariadb tdsodbc unixodbc
  unixodbc-dev
  libsodium-dev libcurl4-openssl-dev libsystemd-dev libb64-dev zbar-tools
  python3 python3-pyftpdlib openssl fonts-liberation locales tzdata
  poppler-utils libcups2-dev qt6-multimedia-dev cups-daemon cups-client
)
locales_needed=(en_GB.UTF-8 de_DE.UTF-8 en_US.UTF-8 sv_SE.UTF-8)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

gen=0
for l in "${locales_needed[@]}"; do
  norm=$(echo "$l" | sed 's/UTF-8/utf8/')
  if ! locale -a 2>/dev/null | grep -qx "$norm"; then
    $sudo sed -i "s/^# *\($l UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$l UTF-8" /etc/locale.gen || echo "$l UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    gen=1
  fi
done
if [ $gen -eq 1 ]; then $sudo locale-gen >/dev/null; fi

# The SQL Server path opens driver "FreeTDS" unless told otherwise: register the package's
# driver under that name where its installation did not.
if ! odbcinst -q -d -n FreeTDS >/dev/null 2>&1; then
  $sudo odbcinst -i -d -f /usr/share/tdsodbc/odbcinst.ini >/dev/null
fi
