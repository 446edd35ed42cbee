# data: ../data/station
# INPUTS A on the map: a latitude without leading zeros in the longitude is refused first,
# then Enter twice takes the cursor position; the report editor's answers Enter (symbol), 90,
# 5, TEST, Enter (now) and Y give the whole record. A course that is not digits is asked again.
wait 3
key I
key A
answer 3859.12N
answer 7643.21W
wait 1
dump screen refused.out
wait 2
answer ""
answer ""
answer TESTOBJECT1
key Enter
answer abc
answer 90
answer 5
answer TEST
answer ""
answer y
wait 1
dump stations stations.out
dump lists lists.out
dump tones tones.out
