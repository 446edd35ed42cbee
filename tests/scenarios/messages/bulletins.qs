# data: msg_station
# Bulletins: sorted by sender and name, one line per header (the same header replaces its
# line), a "{" and number dropped, 7- and 8-character senders; a blank row between senders on
# the B page. The new-bulletin notice shows on row 1 every 10 seconds, with no key pressed,
# until B is pressed; alt-E erases the list.
# The first beacon and position report go out before the traffic starts.
wait 20
tnc "QQ1AB>QEVA:BLN1     :Net tonight{5"
tnc "QQ2BBB-5>QEVA:BLN1     :Eight character call"
tnc "QQ2BBB7>QEVA:BLN1     :Seven character call"
tnc "QQ1AB>QEVA:BLN2     :Second bulletin, no number"
tnc "QQ1AB>QEVA:BLN1     :Net moved to 9 PM{6"
tnc "QQ1AB>QEVA:BLN1     :Net moved to 9 PM{6"
wait 12
dump screen notice.out
key B
wait 1
dump screen bulletins.out
wait 15
dump screen no_notice.out
key Alt-E
wait 1
dump screen erased.out
dump tnc tnc.out
