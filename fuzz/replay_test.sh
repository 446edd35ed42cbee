#!/usr/bin/env bash
# Replays a fuzz target's corpus and crash reproducers with a temporary folder of its own, and
# fails when the target leaves anything there (a data directory it made and did not remove).
set -euo pipefail
replay="$1"; shift
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
TMPDIR="$tmp" "$replay" "$@"
left="$(ls -A "$tmp")"
if [ -n "$left" ]; then
  echo "left in the temporary folder: $left"
  exit 1
fi
