# data: ../data/station
# An alarm set on the POSITIONS list: when the station moves the periodic tasks sound it and
# show the station on the map once; Enter twice on it hooks it and then unhooks it, which
# clears the raised alarm.
wait 3
tnc "QQ2AAA>QEVA:!3905.00N/07620.00W>Car"
wait 2
key P
wait 1
key Down Down Enter
wait 1
key A
wait 1
tnc "QQ2AAA>QEVA:!3906.00N/07620.00W>Car moving"
wait 6
dump ui shown.out
dump lists raised.out
key Enter
wait 1
key Enter
wait 1
dump lists cleared.out
