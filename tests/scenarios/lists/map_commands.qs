# data: ../data/station
# On the map: N shows the weather stations one after the other and then nothing; "+" to a
# station far off the view shows the off-screen note; A with a hooked station lists only its
# beacons; PgDn with a station hooked redraws on it and drops the hook; D refuses to delete a
# hooked own live object, K kills it, and a killed one is deleted.
wait 3
tnc "QQ2AAA>QEVA:!3900.30N/07630.00W_Weather one"
tnc "QQ3BBB>QEVA:!3000.00N/08000.00W>Far away"
tnc "QQ4CCC>QEVA:!3900.60N/07630.00WWWeather two"
tnc "QQ2AAA>QEVA:>second beacon of one"
wait 2
key N
wait 1
dump screen weather1.out
key N
wait 1
dump lists weather2_lists.out
key N
wait 1
dump lists no_more_weather.out
key + +
wait 1
dump screen off_screen.out
key Space
wait 2
# N puts the cursor on QQ2AAA; Enter hooks QQ4CCC, the higher index inside the window.
key N
wait 1
key Enter
wait 1
dump lists hooked.out
key A
wait 1
dump screen all_of_hooked.out
key Space
wait 2
key N
wait 1
key Enter
wait 1
key PgDn
wait 2
dump lists dropped.out
# An own object at the centre, hooked: D is refused; K kills it; hooked again, D deletes it.
key I A
answer ""
answer ""
answer DRILL
key Enter
answer ""
answer ""
answer ""
answer ""
answer Y
wait 1
key Enter
wait 1
dump lists object_hooked.out
key D
wait 1
dump stations refused.out
key K
wait 2
dump stations killed.out
dump lists killed_lists.out
key G
wait 1
key Enter
wait 1
key D
wait 1
dump stations deleted.out
