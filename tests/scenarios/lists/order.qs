clock 2026-12-31 23:58:00
# data: ../data/station
# FILE OrderLsts sorts both tables by receipt time as text, latest last: a report received on
# the 1st sorts before one received on the 31st. The tracked station stays tracked.
wait 3
tnc "QQ2AAA>QEVA:!3900.30N/07630.00W>Car"
wait 200
tnc "QQ3BBB>QEVA:!3905.00N/07620.00W-House"
wait 2
key P
wait 1
key Down Down Enter
wait 1
key T
wait 1
key F O
wait 1
dump stations stations.out
dump heard heard.out
dump lists lists.out
