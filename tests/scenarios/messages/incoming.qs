# data: msg_station
# Lines to this station (QQ3CCC-9): stored, shown on R and acknowledged with their line number,
# again for every copy; the fifth copy points at the digipeater path. A line without a number
# gets ":ack", a lower-case addressee is ours too, and 9-character calls are told apart.
# The first beacon and position report go out before the traffic starts.
wait 20
tnc "QQ2BBB>QEVA,RELAY*:QQ3CCC-9 :Hello{3"
wait 1
dump screen first.out
tnc "QQ2BBB>QEVA,RELAY*:QQ3CCC-9 :Hello{3"
tnc "QQ2BBB>QEVA,RELAY*:QQ3CCC-9 :Hello{3"
tnc "QQ2BBB>QEVA,RELAY*:QQ3CCC-9 :Hello{3"
wait 1
dump screen fourth.out
tnc "QQ2BBB>QEVA,RELAY*:QQ3CCC-9 :Hello{3"
wait 1
dump screen fifth.out
tnc "QQ4DDD>QEVA:QQ3CCC-9 :no number here"
tnc "QQ5EEE>QEVA:qq3ccc-9 :lower case{7"
tnc "QQ6FFF>QEVA:QQ3CCC-90:not ours{2"
tnc "QQ6FFF>QEVA:QQ3CCC-9X:not ours either{2"
wait 1
key R
wait 1
dump screen messages.out
dump tnc tnc.out
key T
wait 1
dump screen mail.out
