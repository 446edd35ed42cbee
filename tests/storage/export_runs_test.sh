#!/usr/bin/env bash
# The exports of a real run, read back by an independent program: the station hears moving
# stations, saves its backup and writes TRACKS.GPX and STATIONS.KML from the FILE menu; the
# command line writes the same from the data directory; gpsbabel reads every file without error
# and gives back the points and names that went in.
# Usage: export_runs_test.sh QEVA STATION_DATA_DIR
set -euo pipefail
qeva=$1
station=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cp -r "$station" "$work/d"

# Two moving stations and a fixed one (the station's clock is the PC's, its zone is the
# configuration's), then a named save (which also writes the track history) and both exports.
cat > "$work/run.qs" <<'QS'
wait 5
tnc "QQ2BBB>QEVA,RELAY*:!3901.00N/07631.00W-Portable"
tnc "QQ4DDD>QEVA,RELAY*:@211210z3905.00N/07625.00W>090/010 rolling"
tnc "QQ5SUD>QEVA:!3351.00S/15112.00E>Sydney"
wait 60
tnc "QQ4DDD>QEVA,RELAY*:@211211z3905.00N/07624.00W>090/010 rolling"
wait 60
tnc "QQ4DDD>QEVA,RELAY*:@211212z3905.00N/07623.00W>090/010 rolling"
wait 2
key F S
answer BACKUP
wait 2
key F S
answer TRIP
wait 2
key F E G Enter
wait 2
dump screen -
key F E K
wait 2
dump screen -
QS
"$qeva" --script "$work/run.qs" --dir "$work/d" > "$work/screens" || fail "the run failed"
grep -q "TRACKS.GPX written: 3 tracks" "$work/screens" || { cat "$work/screens"; fail "no GPX message"; }
grep -q "STATIONS.KML written: 4 stations" "$work/screens" || { cat "$work/screens"; fail "no KML message"; }
[ -s "$work/d/TRACKS.GPX" ] && [ -s "$work/d/STATIONS.KML" ] || fail "the FILE exports are missing"
ls "$work/d/HSTS/"*.HST >/dev/null 2>&1 || fail "the named save wrote no track history"

"$qeva" --export-gpx "$work/cli.gpx" --dir "$work/d" >/dev/null || fail "--export-gpx failed"
"$qeva" --export-kml "$work/cli.kml" --dir "$work/d" >/dev/null || fail "--export-kml failed"
"$qeva" --export-gpx "$work/one.gpx" --call qq4ddd --dir "$work/d" >/dev/null || fail "--call failed"
if "$qeva" --export-gpx "$work/x.gpx" --dir "$work/nosuch" 2>"$work/err"; then
  fail "a missing data directory was accepted"
fi
grep -q "no data directory" "$work/err" || fail "no message for a missing data directory"
# The command line's GPX is the FILE menu's: the track buffer had nothing since the save.
cmp -s "$work/d/TRACKS.GPX" "$work/cli.gpx" || { diff "$work/d/TRACKS.GPX" "$work/cli.gpx"; fail "GPX differ"; }
cmp -s "$work/d/STATIONS.KML" "$work/cli.kml" || fail "the KML of BACKUP.BK is not the table's"
[ "$(grep -c '<trkpt' "$work/one.gpx")" -eq 3 ] || fail "--call qq4ddd: not its three points"

if ! command -v gpsbabel >/dev/null; then
  echo "SKIP gpsbabel checks: gpsbabel is not installed (scripts/setup installs it)"
  exit 0
fi
gpsbabel -t -i gpx -f "$work/cli.gpx" -o gpx -F "$work/back.gpx" 2>"$work/gerr" ||
  { cat "$work/gerr"; fail "gpsbabel refused the GPX"; }
[ ! -s "$work/gerr" ] || { cat "$work/gerr"; fail "gpsbabel complained about the GPX"; }
# gpsbabel's own GPX of what it read: every track with its points and times, in time order.
python3 - "$work/back.gpx" <<'PY' || fail "gpsbabel's GPX tracks differ"
import sys, xml.etree.ElementTree as ET
ns = {"g": "http://www.topografix.com/GPX/1/1"}
got = {}
for trk in ET.parse(sys.argv[1]).getroot().findall("g:trk", ns):
    got[trk.find("g:name", ns).text] = [
        (round(float(p.get("lat")), 4), round(float(p.get("lon")), 4), p.find("g:time", ns).text)
        for p in trk.iter("{%s}trkpt" % ns["g"])]
want = {"QQ2BBB": [(39.0167, -76.5167, "2026-12-21T17:00:00Z")],
        "QQ4DDD": [(39.0833, -76.4167, "2026-12-21T17:00:00Z"), (39.0833, -76.4, "2026-12-21T17:01:00Z"),
                   (39.0833, -76.3833, "2026-12-21T17:02:00Z")],
        "QQ5SUD": [(-33.85, 151.2, "2026-12-21T17:00:00Z")]}
if got != want:
    print("got", got); sys.exit(1)
PY
gpsbabel -w -i kml -f "$work/cli.kml" -o unicsv -F "$work/kml.csv" 2>"$work/kerr" ||
  { cat "$work/kerr"; fail "gpsbabel refused the KML"; }
[ ! -s "$work/kerr" ] || { cat "$work/kerr"; fail "gpsbabel complained about the KML"; }
python3 - "$work/kml.csv" <<'PY' || fail "gpsbabel's KML placemarks differ"
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1])))
got = sorted((r["Name"], round(float(r["Latitude"]), 4), round(float(r["Longitude"]), 4),
              r["Description"]) for r in rows)
want = [("QQ0OWN", 39.0, -76.5, "Scenario station (QTH)"), ("QQ2BBB", 39.0167, -76.5167, "Portable (QTH)"),
        ("QQ4DDD", 39.0833, -76.3833, "rolling (Car)"), ("QQ5SUD", -33.85, 151.2, "Sydney (Car)")]
if got != want:
    print("got", got); sys.exit(1)
PY
echo "exports written and read back by gpsbabel"
