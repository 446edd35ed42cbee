#!/usr/bin/env bash
# A new station: the first-run questions are answered, the operator quits without saving the
# configuration (Q, Q, Enter, Enter), and the next start asks nothing: the answers were kept.
# Usage: first_start_test.sh QEVA STATION_DATA_DIR
set -euo pipefail
qeva=$1
station=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cp -r "$station" "$work/new"
rm -f "$work"/new/CFIG68c.*
cat > "$work/first.qs" <<'QS'
wait 1
answer QQ9NEW
answer N
answer ""
answer ""
answer N
wait 3
key Q Q Enter Enter
wait 3
QS
"$qeva" --script "$work/first.qs" --dir "$work/new" >/dev/null
[ -f "$work/new/CFIG68c.QEV" ] || fail "the first-run answers were not kept at the quit"
printf 'wait 3\ndump screen %s\ndump stations %s\n' "$work/second.out" "$work/stations.out" \
  > "$work/second.qs"
"$qeva" --script "$work/second.qs" --dir "$work/new" >/dev/null
grep -q "CALLSIGN" "$work/second.out" && fail "the second start asked the first-run questions again"
head -1 "$work/stations.out" | grep -q '^QQ9NEW' || fail "the own call was not kept: $(head -1 "$work/stations.out")"
echo "the first-run answers are kept"
