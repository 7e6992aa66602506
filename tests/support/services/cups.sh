# Sourced by scripts/test.sh with one argument, a folder. Starts a private CUPS scheduler whose
# configuration, spool, cache, state and logs live in <folder>/cups, listening only on a Unix
# socket there, with a program folder of its own: the installed daemon programs linked in, and
# a capture backend that writes each job to a file. One raw queue, "zk-capture", prints through
# that backend. Exports ZK_TEST_CUPS_SERVER (the socket; a test that prints to a queue points
# CUPS_SERVER at it, so that it reaches no real printer nor the system's scheduler, while the
# other tests see no printers at all), ZK_TEST_CUPS_QUEUE and ZK_TEST_CUPS_OUTPUT (where jobs
# land, as <queue>-<job id>.prn), and writes <folder>/cups.stop. Returns non-zero, saying why, when it
# cannot: the tests that print to a queue need it.
zk_cups_start() {
  local top="$1" dir="$1/cups" cupsd lpadmin pid i
  if ! cupsd=$(command -v cupsd || ls /usr/sbin/cupsd 2>/dev/null); then
    echo "cups.sh: cupsd is not installed; the printing tests need the CUPS scheduler" \
      "(package cups-daemon, installed by scripts/install-deps.sh)" >&2
    return 1
  fi
  if ! lpadmin=$(command -v lpadmin || ls /usr/sbin/lpadmin 2>/dev/null); then
    echo "cups.sh: lpadmin is not installed (package cups-client, scripts/install-deps.sh)" >&2
    return 1
  fi
  if [ ! -d /usr/lib/cups/daemon ]; then
    echo "cups.sh: /usr/lib/cups/daemon is missing (package cups-daemon)" >&2
    return 1
  fi
  mkdir -p "$dir"/{root,spool,cache,state,logs,tmp,bin/backend,out} || return 1
  ln -s /usr/lib/cups/daemon "$dir/bin/daemon"
  [ -d /usr/lib/cups/filter ] && ln -s /usr/lib/cups/filter "$dir/bin/filter"
  # Mode 0700: the scheduler runs the backend as its own user, who owns the output folder.
  cat >"$dir/bin/backend/capture" <<'BACKEND'
#!/bin/sh
# capture backend: without arguments it names its device; with a job it copies the document
# (the file argument, else standard input) to $DEVICE_URI's folder as <queue>-<job id>.prn,
# whole or not at all.
if [ $# -eq 0 ]; then
  echo 'direct capture "Unknown" "Test capture"'
  exit 0
fi
out=${DEVICE_URI#capture:}
tmp="$out/.$PRINTER-$1.part"
if [ $# -ge 6 ]; then cat "$6" >"$tmp"; else cat >"$tmp"; fi || exit 1
mv "$tmp" "$out/$PRINTER-$1.prn"
BACKEND
  chmod 0700 "$dir/bin/backend/capture"
  cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir/root
ServerBin $dir/bin
DataDir /usr/share/cups
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
AccessLog $dir/logs/access_log
ErrorLog $dir/logs/error_log
PageLog $dir/logs/page_log
FileDevice No
Sandboxing Relaxed
CONF
  cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  "$cupsd" -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/logs/cupsd.out" 2>&1 </dev/null &
  pid=$!
  echo "$pid" >"$dir/cupsd.pid"
  # Ready once it answers and takes the queue; a loaded machine may take a while.
  local made=""
  for i in $(seq 1 600); do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "cups.sh: cupsd ended at once:" >&2
      cat "$dir/logs/cupsd.out" "$dir/logs/error_log" >&2 2>/dev/null
      return 1
    fi
    if "$lpadmin" -h "$dir/cups.sock" -p zk-capture -E -v "capture:$dir/out" \
        >"$dir/logs/lpadmin.out" 2>&1; then
      made=1
      break
    fi
    sleep 0.1
  done
  if [ -z "$made" ]; then
    echo "cups.sh: the capture queue could not be made:" >&2
    cat "$dir/logs/lpadmin.out" >&2
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  export ZK_TEST_CUPS_SERVER="$dir/cups.sock"
  export ZK_TEST_CUPS_QUEUE=zk-capture
  export ZK_TEST_CUPS_OUTPUT="$dir/out"
  cat >"$top/cups.stop" <<STOP
#!/usr/bin/env bash
pid=\$(cat "$dir/cupsd.pid" 2>/dev/null || true)
if [ -n "\$pid" ] && kill -0 "\$pid" 2>/dev/null; then
  kill "\$pid"
  for i in \$(seq 1 300); do kill -0 "\$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "\$pid" 2>/dev/null || true
fi
rm -rf "$dir"
STOP
  echo "cups.sh: CUPS on $dir/cups.sock, queue zk-capture"
}
zk_cups_start "$1"
zk_cups_status=$?
unset -f zk_cups_start
return $zk_cups_status
