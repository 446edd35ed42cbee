# data: ../data/station
# Queries heard on the channel: "?QEVA?" without an area brings beacon and position within a
# minute; one whose area excludes the station changes nothing; "?WX?" brings only the position
# within 10 s. OPERATIONS Q sends a call-sign query twice.
wait 300
tnc "QQ2BBB>QEVA:?QEVA? 45.00,-90.0  , 64"
wait 70
dump tnc excluded.out
tnc "QQ2BBB>QEVA:?QEVA?"
wait 70
dump tnc answered.out
tnc "QQ2BBB>QEVA:?WX?"
wait 16
dump tnc weather.out
key O Q
answer qq5eee
wait 12
dump tnc query.out
