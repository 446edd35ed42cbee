# data: station
# A menu left alone for 20 seconds gives up as if Enter had been pressed: nothing changes and
# the bottom row is blank again.
wait 3
key Tab
wait 1
dump screen before.out
key C
wait 10
dump screen waiting.out
wait 15
dump screen after.out
dump ui after_ui.out
key Alt-S
wait 25
dump screen setup_after.out
