# data: msg_station
# Received texts with control bytes in them: the messages, bulletins and mail screens and the
# POSITIONS, LATEST and ALL lists show each such byte as one mark, not as a glyph that reads as
# text. A source call with a control byte is no call: that line is refused and not answered.
# The first beacon and position report go out before the traffic starts.
wait 20
tnc "QQ2BBB>QEVA,RELAY*:QQ3CCC-9 :ring\x07bell\x1b[2J{3"
tnc "Q\x03RESET>QEVA:QQ3CCC-9 :hello{1"
tnc "QQ4DDD>QEVA:BLN1     :Net\x01tonight\x7f"
tnc "QQ5EEE>QEVA:QQ6FFF   :between\x04others{2"
tnc "QQ7GGG>QEVA:!3900.30N/07630.00W>Car\x08\x08\x0cradio"
wait 1
key R
wait 1
dump screen messages.out
key B
wait 1
dump screen bulletins.out
key T
wait 1
dump screen mail.out
key P
wait 1
dump screen positions.out
key L
wait 1
dump screen latest.out
key A
wait 1
dump screen all.out
dump tnc tnc.out
