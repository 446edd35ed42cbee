# data: station
# The configuration holds saved view 3 (40N 77W, 32 miles). Key 3 recalls it and does nothing
# else; key 4 only steps the cursor west; key 5 (an empty view) changes nothing.
wait 3
dump ui start.out
key 3
wait 1
dump ui view3.out
dump screen view3_screen.out
key 4
wait 1
dump ui stepped.out
key 5
wait 1
dump ui empty_view.out
