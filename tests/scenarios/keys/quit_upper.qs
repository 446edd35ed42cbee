# data: station
# An upper-case Q quits as well.
wait 3
dump ui before.out
key Q
# The dialogue's Q, then the beacon interval and the backup name take their defaults.
key Q
key Enter
key Enter
wait 2
# Dumps after the quit began are still taken: what the restore sent to the TNC.
dump ui after.out
dump tnc after_tnc.out
