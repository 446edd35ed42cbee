#!/usr/bin/env bash
# The layer check must fail on an include of a higher folder and name the file and line.
set -euo pipefail
check="$1"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/src/core" "$tmp/src/maps" "$tmp/src/util"
printf '#include "util/text.h"\n' > "$tmp/src/core/ok.cpp"
"$check" "$tmp/src" >/dev/null || { echo "a downward include was refused"; exit 1; }
printf '#include "core/ok.h"\n#include "maps/map_draw.h"\n' > "$tmp/src/core/bad.cpp"
if out=$("$check" "$tmp/src"); then echo "an upward include passed the check"; exit 1; fi
grep -q 'core/bad.cpp:2: core/ may not include the higher folder maps/' <<<"$out" \
    || { echo "the failure does not name the file and line:"; echo "$out"; exit 1; }
echo "layer check refuses upward includes"
