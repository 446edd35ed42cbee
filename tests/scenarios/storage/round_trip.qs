# data: ../data/station
# Save, zero memory, load the same file: the tables come back as they were; the second save is
# the first one again (the shell test compares the two files).
wait 5
tnc "QQ2BBB>QEVA,RELAY*:!3901.00N/07631.00W-Portable"
tnc "QQ3CCC>QEVA:>Just listening"
tnc "QQ4DDD>QEVA,RELAY*:@211210z3905.00N/07625.00W>090/010 rolling"
wait 2
dump stations before_stations.out
dump heard before_heard.out
key F S
answer RT1
wait 2
key F Z
wait 2
dump stations zeroed.out
key F L
answer RT1
wait 2
dump stations after_stations.out
dump heard after_heard.out
key F S
answer RT2
wait 2
dump screen saved.out
