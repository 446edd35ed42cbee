# data: ../data/station
# The header parse: a prompt glued to the front, source calls of 2 and 10 characters, a ":" at
# column 6 or in the last 3 characters, destinations inside and outside the network, and the
# own call coming back through a digipeater.
wait 5
tnc "cmd:QQ2BBB>QEVA,RELAY*:!3901.00N/07631.00W-Portable"
tnc "QQ>QEVA:!3901.00N/07631.00W-Two character call"
tnc "QQ2BBBBB10>QEVA:!3901.00N/07631.00W-Ten character call"
tnc "QQ2BB:>QEVA colon at column six"
tnc "QQ3CCC>QEVA:ab"
tnc "QQ4DDD>XYZ:!3902.00N/07632.00W-Other network"
tnc "QQ5EEE>BEACON:QEVA net tonight"
tnc "QQ6FFF>ID,RELAY*:QQ6FFF/R RELAY/D"
tnc "QQ7GGG>CQ:>Anyone around?"
tnc "QQ0OWN>QEVA,RELAY*:@211200/3900.00N/07630.00W-Scenario station"
wait 2
dump stations stations.out
dump heard heard.out
dump paths paths.out
