# data: station
# An upper-case Q quits as well.
wait 3
dump ui before.out
key Q
# Quitting hands the TNC back first: the beacon interval question takes the default.
key Enter
wait 2
dump ui after.out
