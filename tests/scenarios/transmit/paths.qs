# data: ../data/station
# The unproto path: O U shows what the TNC answers to "UN " and sends a new path as typed,
# then asks again; O D saves named paths (the highest free entry first, a known name in place)
# and selects one; an unknown name is refused. D with nothing hooked lists the raw headers.
wait 15
key O U
wait 0.1
tnc "UNPROTO QEVA VIA RELAY"
wait 0.5
answer wide,wide
wait 0.4
tnc "UNPROTO QEVA VIA WIDE,WIDE"
wait 2
dump screen changed.out
key O D
answer S
answer W2,WIDE,WIDE
wait 1
key O D
answer S
answer W3,WIDE
wait 1
key O D
answer S
answer W2,RELAY,WIDE
wait 1
dump screen saved.out
key O D
answer W2
wait 1
dump screen selected.out
key O D
answer ZZ
wait 1
dump screen unknown.out
tnc "QQ2BBB>QEVA:!3901.00N/07631.00W-Direct"
tnc "QQ3CCC>QEVA,WIDE*:!3902.00N/07632.00W-Through a digipeater"
wait 1
key D
wait 1
dump screen digipeaters.out
dump tnc tnc.out
