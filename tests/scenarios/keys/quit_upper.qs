# data: station
# An upper-case Q quits as well.
wait 3
dump ui before.out
key Q
# Quitting hands the TNC back first: the beacon interval question takes the default.
key Enter
wait 2
# Dumps after the quit began are still taken: what the restore sent to the TNC.
dump ui after.out
dump tnc after_tnc.out
