#!/usr/bin/env bash
# cmake --install into an empty prefix; the installed program then sets up a new data directory
# from its installed data set and runs a station on it, without the source or build tree.
set -euo pipefail
build="$1"; config="$2"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
[ -x "$tmp/prefix/bin/qeva" ] || { echo "no bin/qeva in the prefix"; exit 1; }
[ -f "$tmp/prefix/share/qeva/MAPLIST.USA" ] || { echo "no share/qeva/MAPLIST.USA"; exit 1; }
station="$tmp/station"
# First start on a folder that does not exist: it is made and filled; the first-run questions
# then wait for keys until the run ends.
out=$(HOME="$tmp/home" XDG_DATA_HOME="" "$tmp/prefix/bin/qeva" --dir "$station" --headless \
      --run-seconds 1 2>"$tmp/err1")
grep -q "set up the data directory" <<<"$out" || { echo "no set-up message: $out"; exit 1; }
for f in SYSTEM/initTAPR.tnc SYSTEM/RESTORE.TNC README/TNC.TXT MAPLIST.USA MAPS BAKS HSTS LOGS; do
  [ -e "$station/$f" ] || { echo "the data directory lacks $f"; exit 1; }
done
# A file the operator changed is never replaced.
echo "mine" > "$station/README/TNC.TXT"
cp "$config" "$station/CFIG68c.QEV"
status=0
HOME="$tmp/home" "$tmp/prefix/bin/qeva" --dir "$station" --headless --run-seconds 3 \
    --snapshot "$tmp/end.png" >"$tmp/out2" 2>"$tmp/err2" || status=$?
[ $status -eq 0 ] || { echo "second start ended with $status:"; cat "$tmp/err2"; exit 1; }
[ "$(cat "$station/README/TNC.TXT")" = "mine" ] || { echo "an existing file was replaced"; exit 1; }
[ -s "$tmp/end.png" ] || { echo "no snapshot"; exit 1; }
if grep -q "set up the data directory" "$tmp/out2"; then echo "a full directory was filled again"; exit 1; fi
# The default data directory is $XDG_DATA_HOME/qeva.
HOME="$tmp/home" XDG_DATA_HOME="$tmp/xdg" "$tmp/prefix/bin/qeva" --headless --run-seconds 1 \
    >/dev/null 2>&1 || true
[ -f "$tmp/xdg/qeva/MAPLIST.USA" ] || { echo "XDG_DATA_HOME/qeva was not set up"; exit 1; }
# A directory that cannot be made is a clear error with a non-zero exit.
touch "$tmp/afile"
if "$tmp/prefix/bin/qeva" --dir "$tmp/afile/sub" --headless --run-seconds 1 2>"$tmp/err3"; then
  echo "an impossible data directory was accepted"; exit 1
fi
grep -q "cannot create the data directory" "$tmp/err3" || { cat "$tmp/err3"; exit 1; }
echo "installed program sets up and runs a station"
