# data: station
# A lower-case q reaches the quit command: the program ends; a dump after that shows its end.
wait 3
dump ui before.out
key q
# The dialogue's Q, then the beacon interval and the backup name take their defaults.
key q
key Enter
key Enter
wait 2
dump ui after.out
