#!/usr/bin/env bash
# Two source files of the library defining the same function link silently from a static
# library (the linker takes whichever object it meets first), so a call can reach the wrong
# body. Every function and object the library defines must be defined once.
set -euo pipefail
lib="$1"
dups=$(nm -A --defined-only "$lib" 2>/dev/null | awk '$2 ~ /^[TDBR]$/ {print $3}' | sort | uniq -d)
if [ -n "$dups" ]; then
  echo "defined in more than one object of $lib:"
  for s in $dups; do
    echo "  $(c++filt "$s"):"; nm -A --defined-only "$lib" | awk -v s="$s" '$3 == s {print "    " $1}'
  done
  exit 1
fi
echo "every symbol of $lib is defined once"
