# data: ../data/station
# The heard-list commands: D on the LATEST list removes the entry and the page closes up; C on
# a heard station without a position creates an entry, hooks it on the map, and Ins confirmed
# with Y places it at the cursor as an own object.
wait 3
tnc "QQ2AAA>QEVA:!3900.30N/07630.00W>Car"
tnc "QQ3BBB>QEVA:>Just listening"
tnc "QQ4CCC>QEVA:>Also listening"
wait 2
key L
wait 1
dump screen latest.out
# Row 7 is heard entry 1 (QQ2AAA): delete it.
key Down Down Enter
wait 1
key D
wait 1
dump screen latest_deleted.out
dump heard heard_deleted.out
# Now row 7 holds QQ3BBB, which has no position: create it.
key Enter
wait 1
key C
wait 2
dump lists created.out
dump stations created_stations.out
key Ins
wait 1
# Symbol, course, speed, comment, day-time: all kept; then yes.
key Enter
wait 1
key Enter Enter Enter Enter
wait 1
answer y
wait 1
dump stations placed.out
dump lists placed_lists.out
# The ALL list of one station from the LATEST list (A).
key L
wait 1
key Down Down Enter
wait 1
key A
wait 1
dump screen all_of_one.out
