# data: ../data/station
# F5 marks a fade point at the cursor: an own object that goes out at once and then 14, 23,
# 36.5 and 56.75 s later. X P sends the position at once; a second X within 8 s is refused.
wait 12
key F5
answer N
wait 140
dump stations stations.out
dump tnc objects.out
key X P
wait 3
key X P
wait 1
dump screen refused.out
wait 10
key X P
wait 2
dump tnc manual.out
