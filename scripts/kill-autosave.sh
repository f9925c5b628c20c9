#!/usr/bin/env bash
# Kills a program with SIGKILL while it autosaves a 20 MB notebook, many times at random
# moments, and checks the notebook store after each kill: the database is sound, the index
# lists every notebook, every notebook parses, and the large one holds its last completed save.
#   scripts/kill-autosave.sh [ROUNDS]      (default 200; needs the probe built with benchmarks:
#   BRIVO_BUILD_DIR=build-libbench BRIVO_BUILD_BENCH=ON scripts/build.sh --target library_kill_probe)
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
probe=${BRIVO_KILL_PROBE:-$top/build-libbench/bench/library/library_kill_probe}
rounds=${1:-200}
[ -x "$probe" ] || { echo "probe not found: $probe" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db=$work/store/notebooks.db
log=$work/saves.log
ids=$work/ids.txt
"$probe" setup "$db" "$ids" || { echo "setup failed" >&2; exit 2; }

check() {
  local integrity
  integrity=$(sqlite3 "$db" "PRAGMA integrity_check;")
  [ "$integrity" = "ok" ] || { echo "integrity_check: $integrity"; return 1; }
  python3 - "$db" "$ids" "$log" <<'PY'
import json, sqlite3, sys
db, ids_file, log_file = sys.argv[1:4]
ids = [l for l in open(ids_file).read().split() if l]
con = sqlite3.connect(db)
get = lambda k: (con.execute("select value from kv where key=?", (k,)).fetchone() or [None])[0]
index = json.loads(get("nb:index"))
listed = {r["id"] for r in index}
missing = [i for i in ids if i not in listed]
if missing:
    sys.exit("index lacks %s" % missing)
for i in ids:
    snap = json.loads(get("nb:" + i))
    if not isinstance(snap.get("objects"), list):
        sys.exit("notebook %s is not a snapshot" % i)
lines = [l for l in open(log_file).read().split("\n") if l] if __import__("os").path.exists(log_file) else []
if lines:
    last = "seq" + lines[-1]
    big = json.loads(get("nb:" + ids[0]))
    if not any(o.get("id") == last for o in big["objects"]):
        sys.exit("last completed save %s is missing" % last)
print(len(lines))
PY
}

passed=0 failed=0 saves=0
for ((i = 1; i <= rounds; i++)); do
  "$probe" run "$db" "$log" 2>/dev/null &
  pid=$!
  sleep "$(python3 -c 'import random; print(round(random.uniform(0.3, 2.5), 3))')"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if out=$(check); then
    passed=$((passed + 1))
    saves=$out
  else
    failed=$((failed + 1))
    echo "round $i: $out"
  fi
done
echo "kills: $rounds  passed: $passed  failed: $failed  completed saves logged: $saves"
[ "$failed" -eq 0 ]
