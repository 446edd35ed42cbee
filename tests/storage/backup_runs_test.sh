#!/usr/bin/env bash
# Whole runs of the program around its backup: a quit saves BACKUP.BK and "/B" brings the
# stations back; a save, zero memory, load and save gives the same file again; a save under a
# file size limit leaves the old backup byte for byte and the program running.
# Usage: backup_runs_test.sh QEVA STATION_DATA_DIR
set -euo pipefail
qeva=$1
station=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

fresh() {  # a new data folder $work/$1 from the configured station
  rm -rf "${work:?}/$1"
  cp -r "$station" "$work/$1"
}

traffic='wait 5
tnc "QQ2BBB>QEVA,RELAY*:!3901.00N/07631.00W-Portable"
tnc "QQ3CCC>QEVA:>Just listening"
tnc "QQ4DDD>QEVA,RELAY*:@211210z3905.00N/07625.00W>090/010 rolling"
wait 2'

# 1. Q, Q, Enter, Enter saves BACKUP.BK; "/B" starts from it.
fresh quit
printf '%s\ndump stations %s\nkey Q Q Enter Enter\nwait 2\n' "$traffic" "$work/before.out" \
  > "$work/quit.qs"
"$qeva" --script "$work/quit.qs" --dir "$work/quit" >/dev/null
[ -f "$work/quit/BAKS/BACKUP.BK" ] || fail "the quit wrote no BAKS/BACKUP.BK"
[ -z "$(find "$work/quit/HSTS" "$work/quit/LOGS" -type f)" ] || fail "BACKUP.BK wrote a history or log"
printf 'wait 3\ndump stations %s\n' "$work/after.out" > "$work/start.qs"
"$qeva" --script "$work/start.qs" --dir "$work/quit" /B >/dev/null
tail -n +2 "$work/before.out" > "$work/before.tail"
tail -n +2 "$work/after.out" > "$work/after.tail"
cmp -s "$work/before.tail" "$work/after.tail" || {
  diff "$work/before.out" "$work/after.out"; fail "/B did not bring the stations back"; }
grep -q QQ4DDD "$work/after.out" || fail "no stations after /B"

# 2. Save, zero memory, load, save again: the same file.
fresh trip
printf '%s\nkey F S\nanswer RT1\nwait 2\nkey F Z\nwait 1\nkey F L\nanswer RT1\nwait 2\nkey F S\nanswer RT2\nwait 2\n' \
  "$traffic" > "$work/trip.qs"
"$qeva" --script "$work/trip.qs" --dir "$work/trip" >/dev/null
cmp "$work/trip/BAKS/RT1.BK" "$work/trip/BAKS/RT2.BK" || fail "the second save differs"
grep -q '^p,QQ4DDD' "$work/trip/BAKS/RT1.BK" || fail "RT1.BK holds no stations"

# 3. A file size limit below the new backup: the old one stays, the program goes on.
fresh limit
mkdir -p "$work/limit/BAKS"
printf 'c, 1 , 2 , 3 \r\n' > "$work/limit/BAKS/BACKUP.BK"
cp "$work/limit/BAKS/BACKUP.BK" "$work/old.bk"
printf '%s\nkey F S\nanswer BACKUP\nwait 2\ndump stations %s\n' "$traffic" "$work/going_on.out" \
  > "$work/limit.qs"
status=0
(ulimit -f 1; "$qeva" --script "$work/limit.qs" --dir "$work/limit" >/dev/null 2>&1) || status=$?
cmp "$work/old.bk" "$work/limit/BAKS/BACKUP.BK" || fail "the old backup changed under the limit"
[ "$(ls -A "$work/limit/BAKS")" = "BACKUP.BK" ] || fail "a temporary file was left: $(ls -A "$work/limit/BAKS")"
[ "$status" = 0 ] || fail "the program did not go on after the failed save (status $status)"
grep -q QQ4DDD "$work/going_on.out" || fail "no dump after the failed save"

# 4. SIGTERM and SIGHUP on a headless run on the simulator: BACKUP.BK is written with the
#    defaults and the run ends with status 0; "/B" brings the stations back.
for sig in TERM HUP; do
  fresh "sig$sig"
  printf '#pace 1\nQQ2BBB>QEVA,RELAY*:!3901.00N/07631.00W-Portable\nQQ4DDD>QEVA,RELAY*:!3905.00N/07625.00W>rolling\n' \
    > "$work/sig$sig/SYSTEM/TRAFFIC.SIM"
  "$qeva" --dir "$work/sig$sig" --com1 'sim:SYSTEM\TRAFFIC.SIM' --headless --run-seconds 60 \
    > "$work/sig$sig.log" 2>&1 &
  pid=$!
  sleep 5  # the TNC set-up, then both stations heard
  kill -"$sig" "$pid"
  status=0
  start=$(date +%s)
  wait "$pid" || status=$?
  echo "SIG$sig: the run ended $(( $(date +%s) - start )) s after the signal"
  [ "$status" = 0 ] || { cat "$work/sig$sig.log"; fail "SIG$sig ended with status $status"; }
  [ -f "$work/sig$sig/BAKS/BACKUP.BK" ] || fail "SIG$sig wrote no BACKUP.BK"
  "$qeva" --script "$work/start.qs" --dir "$work/sig$sig" /B >/dev/null
  grep -q QQ4DDD "$work/after.out" || fail "/B after SIG$sig brought no stations back"
done

echo "backup runs: 5 passed, 0 failed"
