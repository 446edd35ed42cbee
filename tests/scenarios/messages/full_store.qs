# data: msg_station
# 22 incoming lines fill the store: the next new line is answered ":rej" and not stored. K on the
# messages screen kills the oldest line, and the same line sent again is taken and acknowledged.
# The first beacon and position report go out before the traffic starts.
wait 20
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 01{1"
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 02{2"
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 03{3"
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 04{4"
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 05{5"
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 06{6"
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 07{7"
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 08{8"
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 09{9"
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 10{0"
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 11{1"
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 12{2"
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 13{3"
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 14{4"
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 15{5"
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 16{6"
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 17{7"
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 18{8"
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 19{9"
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 20{0"
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 21{1"
tnc "QQ2BBB>QEVA:QQ3CCC-9 :line number 22{2"
tnc "QQ4DDD>QEVA:QQ3CCC-9 :one too many{5"
wait 1
key R
wait 1
dump screen full.out
key K
wait 1
dump screen killed.out
tnc "QQ4DDD>QEVA:QQ3CCC-9 :one too many{5"
wait 1
dump screen taken.out
dump tnc tnc.out
