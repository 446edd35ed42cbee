# expect-error: line 3: clock must come before
wait 1
clock 2026-01-01 00:00:00
