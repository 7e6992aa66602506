# Sourced by scripts/test.sh with one argument, a folder. Starts a private MariaDB server on
# 127.0.0.1 with a port chosen now, creates a test user and database, registers MariaDB's
# ODBC driver in an odbcinst.ini of its own, exports where everything is, and writes
# <folder>/mariadb.stop. Returns non-zero, saying why, when it cannot: the tests need it.
# Sourced with the argument --steps, it only defines the set-up steps (zk_mariadb_data_dir,
# zk_mariadb_install, zk_mariadb_launch, zk_mariadb_add_user), for tests that run a server of
# their own.

# A fresh data folder in <dir>/data, owned by the account in <user> (the caller's by default).
zk_mariadb_install() {
  local dir="$1" user="${2:-$(id -un)}"
  mkdir -p "$dir" || return 1
  # No name look-ups anywhere: the machine's own name may have no entry in /etc/hosts, and
  # the users are made for 127.0.0.1 and localhost only. Temporary files stay in the folder,
  # apart from those of other servers set up at the same time.
  if ! mariadb-install-db --no-defaults --auth-root-authentication-method=normal \
        --skip-name-resolve --datadir="$dir/data" --tmpdir="$dir" --user="$user" --skip-test-db \
        >"$dir/install.log" 2>&1; then
    echo "mariadb.sh: mariadb-install-db failed, see $dir/install.log" >&2
    return 1
  fi
}

# Starts the server of the data folder in <dir> on 127.0.0.1:<port> in the background and
# waits until it answers; fails when it does not.
zk_mariadb_launch() {
  local dir="$1" port="$2" mariadbd pid i
  if ! mariadbd=$(command -v mariadbd); then
    echo "mariadb.sh: mariadbd is not on the PATH ($PATH); the database tests need the MariaDB" \
      "server (package mariadb-server, installed by scripts/install-deps.sh, in /usr/sbin)" >&2
    return 1
  fi
  "$mariadbd" --no-defaults --user="$(id -un)" --datadir="$dir/data" \
    --bind-address=127.0.0.1 --port="$port" --socket="$dir/mysqld.sock" --skip-name-resolve \
    --pid-file="$dir/mysqld.pid" --log-error="$dir/error.log" --tmpdir="$dir" \
    --skip-log-bin --innodb-buffer-pool-size=128M --innodb-flush-log-at-trx-commit=2 \
    --max-connections=500 --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
    >"$dir/mysqld.out" 2>&1 </dev/null &
  pid=$!
  for i in $(seq 1 300); do
    if mariadb --no-defaults --socket="$dir/mysqld.sock" -uroot -e 'select 1' >/dev/null 2>&1; then
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
  return 1
}

# The test database and a user that may use every database whose name starts with its name,
# and see the server's transactions and their locks.
zk_mariadb_add_user() {
  local dir="$1" database="$2" user="$3" password="$4"
  mariadb --no-defaults --socket="$dir/mysqld.sock" -uroot <<SQL
CREATE DATABASE \`$database\` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
CREATE USER '$user'@'127.0.0.1' IDENTIFIED BY '$password';
CREATE USER '$user'@'localhost' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON \`${database}%\`.* TO '$user'@'127.0.0.1';
GRANT ALL PRIVILEGES ON \`${database}%\`.* TO '$user'@'localhost';
GRANT PROCESS ON *.* TO '$user'@'127.0.0.1';
GRANT PROCESS ON *.* TO '$user'@'localhost';
FLUSH PRIVILEGES;
SQL
}

# Prints a folder for a server's data: a new one in memory (named <name>.XXXXXX), where the
# machine has room for it, else <fallback>.
zk_mariadb_data_dir() {
  local fallback="$1" name="$2" shm_free
  shm_free=$(df --output=avail -k /dev/shm 2>/dev/null | tail -n 1 | tr -d ' ')
  if [ -n "$shm_free" ] && [ "$shm_free" -ge 2097152 ] 2>/dev/null && [ -w /dev/shm ] &&
      mktemp -d "/dev/shm/$name.XXXXXX"; then
    return 0
  fi
  echo "$fallback"
}

zk_mariadb_start() {
  local top="$1" dir="$1/mariadb"
  local user password="zk-Test-$$-$RANDOM" database="zktest" port="" attempt
  user=zktest
  if ! command -v mariadbd >/dev/null; then
    echo "mariadb.sh: mariadbd is not on the PATH ($PATH); the database tests need the MariaDB" \
      "server (package mariadb-server, installed by scripts/install-deps.sh, in /usr/sbin)" >&2
    return 1
  fi
  # The tests reach the server through MariaDB's ODBC driver too: the driver file is the one
  # its package installed, wherever the machine keeps its libraries.
  local driver
  driver=$(dpkg-query -L odbc-mariadb 2>/dev/null | grep '/libmaodbc\.so$' | head -n 1)
  if [ -z "$driver" ] || [ ! -e "$driver" ]; then
    echo "mariadb.sh: MariaDB's ODBC driver (package odbc-mariadb) is not installed;" \
      "the database tests on ODBC need it" >&2
    return 1
  fi
  # Every test makes and drops a database of its own on this one server: in memory, where the
  # machine has room for it, no test waits on the disk's flushes of the others' tables.
  dir=$(zk_mariadb_data_dir "$dir" zk-mariadb)
  mkdir -p "$dir" || return 1

  zk_mariadb_install "$dir" || return 1

  # The port is chosen when the server starts; should another program take it in between,
  # the start fails and a new port is tried.
  for attempt in 1 2 3 4 5; do
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
    zk_mariadb_launch "$dir" "$port" && break
    port=""
  done
  if [ -z "$port" ]; then
    echo "mariadb.sh: the server did not start, see $dir/error.log" >&2
    return 1
  fi

  # Tests may make databases of their own whose names start with the test database's name.
  zk_mariadb_add_user "$dir" "$database" "$user" "$password" || return 1

  cat >"$dir/odbcinst.ini" <<INI
[ZKMariaDB]
Description=MariaDB Connector/ODBC for the tests
Driver=$driver
Threading=0
INI
  : >"$dir/odbc.ini"

  export ZK_TEST_MYSQL_HOST=127.0.0.1
  export ZK_TEST_MYSQL_PORT="$port"
  export ZK_TEST_MYSQL_USER="$user"
  export ZK_TEST_MYSQL_PASSWORD="$password"
  export ZK_TEST_MYSQL_DATABASE="$database"
  export ZK_TEST_MYSQL_SOCKET="$dir/mysqld.sock"
  export ODBCSYSINI="$dir"
  export ZK_TEST_ODBC_DRIVER=ZKMariaDB
  export ZK_TEST_ODBC_CONNECTION="DRIVER={ZKMariaDB};SERVER=127.0.0.1;PORT=$port;DATABASE=$database;UID=$user;PWD={$password}"

  cat >"$top/mariadb.stop" <<STOP
#!/usr/bin/env bash
pid=\$(cat "$dir/mysqld.pid" 2>/dev/null || true)
if [ -n "\$pid" ] && kill -0 "\$pid" 2>/dev/null; then
  kill "\$pid"
  for i in \$(seq 1 300); do kill -0 "\$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "\$pid" 2>/dev/null || true
fi
rm -rf "$dir"
STOP
  echo "mariadb.sh: MariaDB on 127.0.0.1:$port, database $database, user $user"
}
if [ "${1:-}" != "--steps" ]; then
  zk_mariadb_start "$1"
  zk_mariadb_status=$?
  unset -f zk_mariadb_start zk_mariadb_install zk_mariadb_launch zk_mariadb_add_user \
    zk_mariadb_data_dir
  return $zk_mariadb_status
fi
