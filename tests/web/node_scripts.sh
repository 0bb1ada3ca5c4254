#!/usr/bin/env bash
# Every playthrough script in tests/scripts/ through the Node program of the web build and through
# the native executable: the same exit status (the one the script expects), the same failure
# log and messages, and the same files left in the data folder (the saved progress, the analytics events).
#   tests/web/node_scripts.sh NATIVE_QUILTORA NODE_QUILTORA_JS WORK_DIR
set -uo pipefail
native=$1
node_js=$2
work=$3
here=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$work"
mkdir -p "$work"

run() {  # program-kind script out-dir
  local kind=$1 script=$2 out=$3
  mkdir -p "$out/data"
  local cmd=("$native")
  [ "$kind" = node ] && cmd=(node "$node_js")
  "${cmd[@]}" --headless --data-dir "$out/data" --script "$script" --seed 1 >"$out/output" 2>&1
  echo $? >"$out/status"
  # What the run said (log lines and messages) without the clock, its own folder's name and where
  # the assets are (the build folder's link natively, the tree's in Node), and without the one
  # line the analytics service's worker thread logs whenever it gets to it.
  sed -e 's/^\[[0-9:.]*\] //' -e "s|$out/|OUT/|g" -e 's|/[^ ]*/assets\b|ASSETS|g' -e '/analytics: default app ready/d' "$out/output" >"$out/said"
}

failed=0
count=0
for script in "$here"/scripts/*.qs; do
  name=$(basename "$script" .qs)
  expected=$(head -5 "$script" | sed -n 's/^# exit: \([0-9]\+\).*/\1/p' | head -1)
  expected=${expected:-0}
  run native "$script" "$work/$name/native"
  run node "$script" "$work/$name/node"
  count=$((count + 1))
  problems=()
  n=$(cat "$work/$name/native/status")
  w=$(cat "$work/$name/node/status")
  [ "$w" = "$expected" ] || problems+=("exit status $w in Node, expected $expected")
  [ "$w" = "$n" ] || problems+=("exit status $w in Node, $n native")
  cmp -s "$work/$name/native/said" "$work/$name/node/said" || problems+=("another log or message")
  for f in prefs.json analytics.jsonl; do
    if [ -e "$work/$name/native/data/$f" ] || [ -e "$work/$name/node/data/$f" ]; then
      cmp -s "$work/$name/native/data/$f" "$work/$name/node/data/$f" || problems+=("another $f")
    fi
  done
  if [ ${#problems[@]} -gt 0 ]; then
    failed=$((failed + 1))
    echo "FAIL $name: $(IFS=';'; echo "${problems[*]}")"
    diff "$work/$name/native/said" "$work/$name/node/said" | head -10
  fi
done
echo "node scripts: $((count - failed)) of $count the same in Node as native"
[ "$failed" -eq 0 ]
