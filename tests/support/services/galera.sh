# Sourced by scripts/test.sh with one argument, a folder. Starts a private three-node MariaDB
# Galera cluster on 127.0.0.1: node 1 makes the cluster, nodes 2 and 3 join it by an rsync
# state transfer. Creates a test user and database, exports where each node is, and writes
# <folder>/galera.stop. Returns non-zero, saying why, when a node cannot start: the cluster
# tests need all three.
#
# Each node's folder <dir>/node<n> holds its data, socket, pid file and log, and start.sh,
# which starts that node again on its data and ports so that it rejoins the running cluster
# (the tests kill a node and start it again).

zk_galera_start() {
  local top="$1" dir="$1/galera" provider=/usr/lib/galera/libgalera_smm.so
  # shellcheck source=tests/support/services/mariadb.sh
  source "$(dirname "${BASH_SOURCE[0]}")/mariadb.sh" --steps || return 1
  if ! command -v mariadbd >/dev/null; then
    echo "galera.sh: mariadbd is not on the PATH ($PATH); the cluster tests need the MariaDB" \
      "server (package mariadb-server, installed by scripts/install-deps.sh, in /usr/sbin)" >&2
    return 1
  fi
  if [ ! -e "$provider" ]; then
    echo "galera.sh: the Galera library $provider is missing (package galera-4, installed by" \
      "scripts/install-deps.sh test)" >&2
    return 1
  fi
  if ! command -v rsync >/dev/null; then
    echo "galera.sh: rsync is missing; the joining nodes take their state by rsync" \
      "(package rsync, installed by scripts/install-deps.sh test)" >&2
    return 1
  fi
  # The state transfer runs an rsync daemon, which as root would write as "nobody": the nodes
  # then run as the server's own account.
  local account
  account=$(id -un)
  if [ "$(id -u)" -eq 0 ]; then
    if ! id mysql >/dev/null 2>&1; then
      echo "galera.sh: running as root, the nodes need the account mysql, which is missing" >&2
      return 1
    fi
    account=mysql
  fi
  dir=$(zk_mariadb_data_dir "$dir" zk-galera)
  mkdir -p "$dir/template" || return 1
  # The nodes' account must reach its folders, which the services' own folder may not allow.
  chmod 755 "$dir"
  [ "$account" = "$(id -un)" ] || chown "$account" "$dir/template"
  zk_mariadb_install "$dir/template" "$account" || return 1

  local user=zktest password="zk-Galera-$$-$RANDOM" database="zktest" attempt n ok=""
  local -a ports
  # Ports are chosen now; should another program take one in between, the whole start is
  # tried again on new ones.
  for attempt in 1 2 3; do
    read -r -a ports <<<"$(python3 -c '
import socket
ss = [socket.socket() for _ in range(12)]
for s in ss: s.bind(("127.0.0.1", 0))
print(" ".join(str(s.getsockname()[1]) for s in ss))
for s in ss: s.close()')"
    if zk_galera_launch "$dir" "$account" "$provider" "${ports[@]}" &&
        zk_mariadb_add_user "$dir/node1" "$database" "$user" "$password" >/dev/null &&
        "$dir/node2/start.sh" && "$dir/node3/start.sh"; then
      ok=1
      break
    fi
    echo "galera.sh: the cluster did not start (try $attempt), see $dir/node*/error.log" >&2
    zk_galera_stop_nodes "$dir"
  done
  if [ -z "$ok" ]; then
    echo "galera.sh: the cluster did not start; the logs:" >&2
    for n in 1 2 3; do tail -n 20 "$dir/node$n/error.log" >&2 2>/dev/null; done
    zk_galera_stop_nodes "$dir"
    rm -rf "$dir"
    return 1
  fi

  export ZK_TEST_GALERA_HOST=127.0.0.1
  export ZK_TEST_GALERA_PORTS="${ports[0]},${ports[4]},${ports[8]}"
  export ZK_TEST_GALERA_USER="$user"
  export ZK_TEST_GALERA_PASSWORD="$password"
  export ZK_TEST_GALERA_DATABASE="$database"
  export ZK_TEST_GALERA_DIR="$dir"

  cat >"$top/galera.stop" <<STOP
#!/usr/bin/env bash
$(declare -f zk_galera_stop_nodes)
zk_galera_stop_nodes "$dir"
rm -rf "$dir"
STOP
  echo "galera.sh: a three-node cluster on 127.0.0.1:$ZK_TEST_GALERA_PORTS, database $database," \
    "user $user"
}

# Writes each node's start.sh for the ports given (server, group, incremental and full state
# transfer, four per node) and starts node 1 as a new cluster; the joiners are started by
# their own start.sh.
zk_galera_launch() {
  local dir="$1" account="$2" provider="$3" n i mariadbd client
  shift 3
  mariadbd=$(command -v mariadbd) && client=$(command -v mariadb) || return 1
  local -a p=("$@")
  local members="gcomm://127.0.0.1:${p[1]},127.0.0.1:${p[5]},127.0.0.1:${p[9]}"
  for n in 1 2 3; do
    i=$(((n - 1) * 4))
    rm -rf "$dir/node$n"
    mkdir -p "$dir/node$n/data" || return 1
    if [ "$n" -eq 1 ]; then
      cp -a "$dir/template/data/." "$dir/node1/data/" || return 1
    fi
    [ "$account" = "$(id -un)" ] || chown -R "$account" "$dir/node$n"
    # The start waits until the node takes statements and is in step with the cluster.
    cat >"$dir/node$n/start.sh" <<START
#!/usr/bin/env bash
node="$dir/node$n"
rm -f "\$node/mysqld.pid"
"$mariadbd" --no-defaults --user=$account --datadir="\$node/data" --bind-address=127.0.0.1 \\
  --port=${p[$i]} --socket="\$node/mysqld.sock" --pid-file="\$node/mysqld.pid" \\
  --log-error="\$node/error.log" --tmpdir="\$node" --skip-name-resolve --skip-log-bin \\
  --innodb-buffer-pool-size=64M --innodb-log-file-size=16M --innodb-flush-log-at-trx-commit=2 \\
  --max-connections=300 --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \\
  --binlog-format=ROW --default-storage-engine=InnoDB --innodb-autoinc-lock-mode=2 \\
  --wsrep-on=ON --wsrep-provider=$provider --wsrep-cluster-name=zktest \\
  --wsrep-node-name=node$n --wsrep-cluster-address="$members" \\
  --wsrep-node-address=127.0.0.1:${p[$((i + 1))]} \\
  --wsrep-provider-options="gmcast.listen_addr=tcp://127.0.0.1:${p[$((i + 1))]};ist.recv_addr=127.0.0.1:${p[$((i + 2))]};gcache.size=32M" \\
  --wsrep-sst-method=rsync --wsrep-sst-receive-address=127.0.0.1:${p[$((i + 3))]} \\
  --wsrep-sync-wait=1 "\$@" >>"\$node/mysqld.out" 2>&1 </dev/null &
pid=\$!
# A node's state transfer waits for its donor, which serves one joiner at a time.
for i in \$(seq 1 3000); do
  kill -0 "\$pid" 2>/dev/null || exit 1
  state=\$("$client" --no-defaults --socket="\$node/mysqld.sock" -uroot -N \\
    -e "SHOW STATUS LIKE 'wsrep_local_state_comment'" 2>/dev/null | cut -f2)
  [ "\$state" = Synced ] && exit 0
  sleep 0.1
done
kill "\$pid" 2>/dev/null
exit 1
START
    chmod 755 "$dir/node$n/start.sh"
  done
  "$dir/node1/start.sh" --wsrep-new-cluster
}

# Stops every node that runs, and waits until each has gone.
zk_galera_stop_nodes() {
  local dir="$1" n pid i
  for n in 1 2 3; do
    pid=$(cat "$dir/node$n/mysqld.pid" 2>/dev/null || true)
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
  done
  for n in 1 2 3; do
    pid=$(cat "$dir/node$n/mysqld.pid" 2>/dev/null || true)
    [ -n "$pid" ] || continue
    for i in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
}

zk_galera_start "$1"
zk_galera_status=$?
unset -f zk_galera_start zk_galera_launch zk_galera_stop_nodes zk_mariadb_install \
  zk_mariadb_launch zk_mariadb_add_user zk_mariadb_data_dir
return $zk_galera_status
