#!/usr/bin/env bash
# Whole runs of the program around its backup: a quit saves BACKUP.BK and "/B" brings the
# stations back; a save, zero memory, load and save gives the same file again; a save under a
# file size limit leaves the old backup byte for byte and the program running.
# The demo's own traffic, any byte its texts hold included, comes back through a save, a load
# and a quit with "/B"; a BACKUP.BK that is no backup is reported at "/B" and kept.
# Usage: backup_runs_test.sh QEVA STATION_DATA_DIR
set -euo pipefail
qeva=$1
station=$2
demo=$(cd "$(dirname "$0")/../../demo" && pwd)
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

# 5. The demo's traffic for 10 minutes of the script's clock (the simulator's file played as
#    scripted TNC lines), then FILE Save, FILE Load, Q, Q, and "/B": every station and heard
#    text comes back, the status with a bell in it too.
demo_script() {  # the simulator file as script lines, $2 seconds of it: pace, +N and #loop
  awk -v until="$2" '
    /^\*/ || /^[[:space:]]*$/ { next }
    { line[++n] = $0 }
    END {
      pace = 15; t = 0; last = 0; loop = 0
      for (;;) {
        for (i = 1; i <= n; ++i) {
          l = line[i]
          if (l ~ /^#pace /) { pace = substr(l, 7) + 0; continue }
          if (l ~ /^#loop/) { loop = 1; continue }
          if (l ~ /^\+[0-9]+ /) { step = substr(l, 2, index(l, " ") - 2) + 0; l = substr(l, index(l, " ") + 1) }
          else step = pace
          t += step
          if (t > until) exit
          gsub(/"/, "\\\"", l)
          printf "wait %d\ntnc \"%s\"\n", t - last, l
          last = t
        }
        if (!loop) exit
        t += pace
      }
    }' "$1"
}
fresh demo  # the small test map; the demo's own configuration
cp "$demo/CFIG68c.QEV" "$work/demo/"
{
  demo_script "$demo/SYSTEM/DEMO.SIM" 600
  echo 'wait 5'
  echo "dump stations $work/demo_before.stations"
  echo "dump heard $work/demo_before.heard"
  printf 'key F S\nanswer T1\nwait 2\nkey F L\nanswer T1\nwait 2\n'
  echo "dump stations $work/demo_loaded.stations"
  echo "dump heard $work/demo_loaded.heard"
  echo "dump screen $work/demo_loaded.screen"
  printf 'key Q Q Enter Enter\nwait 2\n'
} > "$work/demo.qs"
grep -q 'bell\\x07in it' "$work/demo.qs" || fail "the demo traffic has no control character to carry"
"$qeva" --script "$work/demo.qs" --dir "$work/demo" >/dev/null
grep -q 'not loaded' "$work/demo_loaded.screen" && fail "FILE Load refused T1: $(grep 'not loaded' "$work/demo_loaded.screen")"
[ "$(wc -l < "$work/demo_before.stations")" -gt 10 ] || fail "the demo run heard too few stations"
grep -q $'bell\x07in it' "$work/demo_before.heard" || fail "the bell status is not in the heard table"
printf 'wait 3\ndump stations %s\ndump heard %s\n' "$work/demo_b.stations" "$work/demo_b.heard" \
  > "$work/demo_b.qs"
"$qeva" --script "$work/demo_b.qs" --dir "$work/demo" /B >/dev/null
for what in stations heard; do
  for after in loaded b; do
    tail -n +2 "$work/demo_before.$what" > "$work/before.tail"
    tail -n +2 "$work/demo_$after.$what" > "$work/after.tail"
    cmp -s "$work/before.tail" "$work/after.tail" || {
      diff "$work/before.tail" "$work/after.tail" | cat -v | head; fail "the $what differ after $after"; }
  done
done

# 6. A BACKUP.BK that is no backup: "/B" shows why on the top row and on standard error, goes on
#    with empty tables, and the quit keeps the file as BACKUP.BK.refused beside the new one.
fresh refused
mkdir -p "$work/refused/BAKS"
head -c 3000 /dev/zero > "$work/refused/BAKS/BACKUP.BK"
cp "$work/refused/BAKS/BACKUP.BK" "$work/garbage.bk"
printf '%s\ndump screen %s\nkey Q Q Enter Enter\nwait 2\n' "$traffic" "$work/refused.screen" \
  > "$work/refused.qs"
"$qeva" --script "$work/refused.qs" --dir "$work/refused" /B > /dev/null 2> "$work/refused.err"
head -n 1 "$work/refused.screen" | grep -q 'BAKS\\BACKUP.BK-Refused: not a text file' ||
  fail "row 1 shows no reason: $(head -n 1 "$work/refused.screen")"
grep -q 'BAKS\\BACKUP.BK not loaded: not a text file; kept as BAKS\\BACKUP.BK.refused' "$work/refused.err" ||
  fail "standard error has no reason: $(cat "$work/refused.err")"
cmp "$work/garbage.bk" "$work/refused/BAKS/BACKUP.BK.refused" || fail "the refused file was not kept"
grep -q '^p,QQ4DDD' "$work/refused/BAKS/BACKUP.BK" || fail "the quit wrote no new BACKUP.BK"

# 7. A damaged line costs that line: one station line cut in two loads the rest and says so.
sed -i 's/^\(p,QQ2BBB.\{20\}\)/\1\r/' "$work/refused/BAKS/BACKUP.BK"
"$qeva" --script "$work/start.qs" --dir "$work/refused" /B > /dev/null 2> "$work/damaged.err"
grep -q 'BAKS\\BACKUP.BK loaded; 1 damaged line skipped' "$work/damaged.err" ||
  fail "the load did not say what it skipped: $(cat "$work/damaged.err")"
grep -q QQ4DDD "$work/after.out" || fail "the intact stations did not load"
grep -q QQ2BBB "$work/after.out" && fail "the damaged line loaded"

echo "backup runs: 8 passed, 0 failed"
