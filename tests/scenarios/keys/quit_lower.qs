# data: station
# A lower-case q reaches the quit command: the program ends and the later dump never runs.
wait 3
dump ui before.out
key q
# Quitting hands the TNC back first: the beacon interval question takes the default.
key Enter
wait 2
dump ui after.out
