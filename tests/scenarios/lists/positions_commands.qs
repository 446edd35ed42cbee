# data: ../data/station
# The POSITIONS commands on the row under the list cursor: alarm on and off, uplink, kill and
# quit (a killed own object quits to "-"), mark, and delete: an own live object is refused,
# once quit it is deleted and the row under the new last entry is blank.
wait 3
tnc "QQ2AAA>QEVA:!3900.30N/07630.00W>Car"
tnc "QQ3BBB>QEVA:!3905.00N/07620.00W-House"
tnc "QQ4CCC>QEVA:!3910.00N/07610.00W-Shack"
wait 2
key P
wait 1
# Row 7: entry 1. A sets the alarm there and the cursor moves down a row.
key Down Down Enter
wait 1
key A
wait 1
dump lists alarm_set.out
key Up Enter
wait 1
key A
wait 1
dump lists alarm_cleared.out
# Entry 2: uplink, kill, quit.
key Enter
wait 1
key U
wait 1
dump stations uplinked.out
dump lists uplinked_lists.out
key Up Enter
wait 1
key K
wait 1
dump stations killed.out
key Up Enter
wait 1
key Q
wait 1
dump stations quit_killed.out
# Entry 3: uplinked, then D is refused.
key Enter
wait 1
key U
wait 1
key Up Enter
wait 1
key D
wait 1
dump screen refused.out
dump stations refused_stations.out
dump lists refused_lists.out
# Quit, then D deletes it: the row below the new last entry is blank.
key Enter
wait 1
key Q
wait 1
key Up Enter
wait 1
key D
wait 1
dump screen deleted.out
dump stations deleted_stations.out
dump lists deleted_lists.out
