# data: station
# A lower-case q reaches the quit command: the program ends; a dump after that shows its end.
wait 3
dump ui before.out
key q
# Quitting hands the TNC back first: the beacon interval question takes the default.
key Enter
wait 2
dump ui after.out
