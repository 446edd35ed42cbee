#!/usr/bin/env bash
# build-prefixes: a good file from the country file; a bad country file is named with its line,
# exits non-zero and leaves the old prefix file as it was.
set -euo pipefail
script="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/SYSTEM"
printf 'OLD,1,1\r\nEND,0,0\r\n' > "$dir/SYSTEM/dxcalls.dat"
: > "$dir/empty.dat"
printf 'Spain:  14:  37:  EU:   40.37:     4.88:    -1.0:  EA:\n    EA,EB,EC,ED,EE,EF,EG,EH;\nGarbled line without fields\n' > "$dir/garbled.dat"
for bad in empty garbled; do
  if "$script" "$dir" "$dir/$bad.dat" 2> "$dir/err"; then echo "$bad: accepted"; exit 1; fi
  grep -q "line" "$dir/err" || { echo "$bad: no line named"; cat "$dir/err"; exit 1; }
  grep -q '^OLD,1,1' "$dir/SYSTEM/dxcalls.dat" || { echo "$bad: old file lost"; exit 1; }
done
cty=/usr/share/hamradio-files/cty.dat
if [ ! -f "$cty" ]; then echo "hamradio-files not installed: good-file check skipped"; exit 0; fi
"$script" "$dir" "$cty" | tee "$dir/out"
f="$dir/SYSTEM/dxcalls.dat"
n=$(wc -l < "$f")
[ "$n" -le 450 ] || { echo "$n records"; exit 1; }
tail -1 "$f" | grep -q '^END' || { echo "no END"; exit 1; }
LC_ALL=C sort -c -t, -k1,1 <(sed '$d' "$f" | tr -d '\r' | cut -d, -f1) || { echo "not ascending"; exit 1; }
pct=$(sed -n 's/.*(\([0-9.]*\)%).*/\1/p' "$dir/out")
awk -v p="$pct" 'BEGIN { exit !(p >= 90) }' || { echo "only $pct%"; exit 1; }
