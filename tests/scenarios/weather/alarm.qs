# data: ../data/station
# The Alarms dialogue sets a high temperature limit of 100 and the range; a report at the
# limit makes the sender the alarm station, and the periodic tasks sound the alarm.
wait 2
key W A H
answer 100
wait 1
key W A A
answer 1024
wait 1
dump screen limits.out
tnc "QQ2BBB>QEVA,RELAY*:!3901.00N/07631.00W_090/005/T099/Warm"
wait 7
tnc "QQ3CCC>QEVA,RELAY*:!3902.00N/07632.00W_090/005/T100/Hot"
wait 7
dump tones tones.out
key W A X
wait 7
dump tones tones_after.out
