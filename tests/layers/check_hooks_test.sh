#!/usr/bin/env bash
# The hook check must pass the tree and fail on a hook defined in a higher folder, naming it.
set -euo pipefail
check="$1"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/src/core" "$tmp/src/tnc" "$tmp/src/maps" "$tmp/src/transmit"
printf '## Layout\n\n- events: `own_packet_digipeated`, `relay_dgps`, `mouse_key`\n\n## Next\n' > "$tmp/README.md"
printf 'void own_packet_digipeated(Station& st, Platform& pf);\nvoid tnc_helper(Station& st);\n' \
    > "$tmp/src/tnc/tnc_hooks.h"
printf 'void own_packet_digipeated(Station& st, Platform& pf) {\n}\n' > "$tmp/src/transmit/own.cpp"
printf 'void tnc_helper(Station& st) {}\n' > "$tmp/src/core/below.cpp"
"$check" "$tmp/src" "$tmp/README.md" >/dev/null || { echo "a listed event or a downward hook was refused"; exit 1; }
printf 'void draw_it(Station& st,\n               Platform& pf);\nint count_it(const Station& st);\n' \
    > "$tmp/src/core/core_hooks.h"
printf 'void draw_it(Station& st,\n             Platform& pf) {\n}\nint count_it(const Station& st) { return 0; }\n' \
    > "$tmp/src/maps/draw.cpp"
if out=$("$check" "$tmp/src" "$tmp/README.md"); then echo "an upward hook passed the check"; exit 1; fi
grep -q 'core/core_hooks.h: draw_it is defined in the higher folder maps/' <<<"$out" \
    || { echo "the failure does not name the hook:"; echo "$out"; exit 1; }
grep -q 'core/core_hooks.h: count_it is defined in the higher folder maps/' <<<"$out" \
    || { echo "a one-line definition was missed:"; echo "$out"; exit 1; }
printf '## Layout\n\nnothing\n' > "$tmp/README.md"
rm "$tmp/src/core/core_hooks.h"
if out=$("$check" "$tmp/src" "$tmp/README.md"); then echo "an event missing from the README passed"; exit 1; fi
grep -q 'does not name the event relay_dgps' <<<"$out" || { echo "$out"; exit 1; }
"$check" >/dev/null || { echo "the tree fails the hook check:"; "$check"; exit 1; }
echo "hook check refuses upward hooks"
