# Sourced by scripts/test.sh with one argument, a folder. Starts a virtual X server on a free
# display, with no window manager, for the few tests that need a real X server (keyboard focus
# and window placement, which the offscreen platform cannot show). Exports ZK_TEST_X_DISPLAY
# (such as ":7"); every other test keeps QT_QPA_PLATFORM=offscreen and never sees it. Writes
# <folder>/xvfb.stop. Returns non-zero, saying why, when it cannot: those tests need it.
zk_xvfb_start() {
  local top="$1" dir="$1/xvfb" xvfb pid i display=""
  if ! xvfb=$(command -v Xvfb); then
    echo "xvfb.sh: Xvfb is not installed; the tests on a real X server need it" \
      "(package xvfb, installed by scripts/install-deps.sh test)" >&2
    return 1
  fi
  mkdir -p "$dir" || return 1
  # The server picks a display no other server holds and writes its number once it takes
  # connections.
  "$xvfb" -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset \
    3>"$dir/display" >"$dir/xvfb.out" 2>&1 </dev/null &
  pid=$!
  echo "$pid" >"$dir/xvfb.pid"
  for i in $(seq 1 600); do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "xvfb.sh: Xvfb ended at once:" >&2
      cat "$dir/xvfb.out" >&2
      return 1
    fi
    if [ "$(wc -l <"$dir/display")" -ge 1 ]; then
      display=$(head -n 1 "$dir/display")
      break
    fi
    sleep 0.1
  done
  if [ -z "$display" ]; then
    echo "xvfb.sh: Xvfb named no display within a minute:" >&2
    cat "$dir/xvfb.out" >&2
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  export ZK_TEST_X_DISPLAY=":$display"
  cat >"$top/xvfb.stop" <<STOP
#!/usr/bin/env bash
pid=\$(cat "$dir/xvfb.pid" 2>/dev/null || true)
if [ -n "\$pid" ] && kill -0 "\$pid" 2>/dev/null; then
  kill "\$pid"
  for i in \$(seq 1 300); do kill -0 "\$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "\$pid" 2>/dev/null || true
fi
rm -rf "$dir"
STOP
  echo "xvfb.sh: X server on $ZK_TEST_X_DISPLAY"
}
zk_xvfb_start "$1"
zk_xvfb_status=$?
unset -f zk_xvfb_start
return $zk_xvfb_status
