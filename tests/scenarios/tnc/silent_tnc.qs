# data: ../data/station
# A TNC that answers nothing. The first beacon's exchange (from about 6.4 s) waits once, for
# 1 s: midway only the attention character has gone out and a key typed then (P, the
# POSITIONS list) waits; by 7.9 s the exchange, the beacon and the position report are out
# and the key has taken effect. A later beacon (X B at 20 s) does not wait at all. A monitored
# line (at 25 s) brings the wait back for the next beacon (X B at 30 s); once the TNC answers
# again (tnc-answers) a beacon (X B at 45 s) takes its "cmd:" at once.
tnc-silent
wait 6.9
key P
wait 0.1
dump tnc first_midway.out
dump screen first_midway_screen.out
wait 0.9
dump tnc first_done.out
dump screen first_done_screen.out
wait 12
key X B
wait 0.5
dump tnc second.out
dump screen second_screen.out
wait 4.5
tnc "QQ2BBB>QEVA,RELAY*:!3901.00N/07631.00W-Portable"
wait 5
key X B
wait 0.5
dump tnc third_midway.out
wait 1.5
dump tnc third_done.out
wait 3
tnc-answers
wait 10
key X B
wait 0.5
dump tnc answered.out
dump screen answered_screen.out
