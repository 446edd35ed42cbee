# data: station
# An upper-case Q quits as well.
wait 3
dump ui before.out
key Q
wait 2
dump ui after.out
