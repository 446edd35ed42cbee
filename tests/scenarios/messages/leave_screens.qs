# data: msg_station
# R, B and T each show their screen, and the space bar brings back the map from each.
# The first beacon and position report go out before the traffic starts.
wait 20
tnc "QQ2BBB>QEVA:QQ3CCC-9 :hello{1"
tnc "QQ1AB>QEVA:BLN1     :Net tonight{5"
tnc "QQ2BBB>QEVA:QQ7GGG   :between others"
wait 1
key R
wait 1
key Space
wait 1
dump screen after_r.out
key B
wait 1
key Space
wait 1
dump screen after_b.out
key T
wait 1
dump screen mail.out
tnc "QQ7GGG>QEVA:QQ2BBB   :answer while reading"
wait 1
dump screen mail_new.out
key Space
wait 1
dump screen after_t.out
