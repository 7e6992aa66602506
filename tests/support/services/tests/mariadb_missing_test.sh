#!/usr/bin/env bash
# With every program of the PATH but mariadbd, the MariaDB service script, sourced as the
# test command sources it, fails, says why, and leaves nothing running and no folder behind.
set -uo pipefail
script="$(cd "$(dirname "$0")/.." && pwd)/mariadb.sh"
dir=$(mktemp -d /tmp/zk-mariadb-missing.XXXXXX)
# Should the script start a server after all, its own stop script ends it.
trap '[ -e "$dir/services/mariadb.stop" ] && bash "$dir/services/mariadb.stop"; rm -rf "$dir"' EXIT
mkdir "$dir/bin" "$dir/services"
IFS=: read -r -a path_dirs <<<"$PATH"
for d in "${path_dirs[@]}"; do
  for f in "$d"/*; do
    n=${f##*/}
    [ -x "$f" ] && [ "$n" != mariadbd ] && [ ! -e "$dir/bin/$n" ] && ln -s "$f" "$dir/bin/$n"
  done
done

# What the script makes with mktemp is noted, to be found gone afterwards.
rm -f "$dir/bin/mktemp"
cat >"$dir/bin/mktemp" <<WRAP
#!$(command -v bash)
made=\$("$(command -v mktemp)" "\$@") || exit
echo "\$made" >>"$dir/made"
echo "\$made"
WRAP
chmod +x "$dir/bin/mktemp"

out=$(PATH="$dir/bin" bash -c 'set -euo pipefail; source "$1" "$2"' _ "$script" "$dir/services" 2>&1)
status=$?
fail() { echo "FAIL: $1"; echo "output: $out"; exit 1; }
[ "$status" -ne 0 ] || fail "the script succeeded without mariadbd"
grep -q "mariadbd is not on the PATH" <<<"$out" || fail "the script did not say what is missing"
[ ! -e "$dir/services/mariadb.stop" ] || fail "the script left a server behind"
if [ -e "$dir/made" ]; then
  while read -r made; do
    [ ! -e "$made" ] || { rm -rf "$made"; fail "the script left $made behind"; }
  done <"$dir/made"
fi
echo "ok: $out"
