# data: ../data/station
# A moving station leaves track points; OPERATIONS ReplayTrks shows them one after the other.
wait 5
tnc "QQ4DDD>QEVA,RELAY*:@211210z3905.00N/07625.00W>090/010 one"
wait 1
tnc "QQ4DDD>QEVA,RELAY*:@211211z3906.00N/07625.00W>090/010 two"
wait 1
tnc "QQ4DDD>QEVA,RELAY*:@211212z3907.00N/07625.00W>090/010 three"
wait 2
key O R
answer QQ4DDD
wait 0.5
dump screen replaying.out
wait 5
dump screen replayed.out
