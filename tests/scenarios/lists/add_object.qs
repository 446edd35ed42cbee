# data: ../data/station
# INPUTS A on the map: a longitude without leading zeros is refused first; the questions come
# back with what was typed, so Enter keeps the latitude and only the longitude is typed again;
# the report editor's answers Enter (symbol), 90, 5, TEST, Enter (now) and Y give the whole
# record. A course that is not digits is asked again.
wait 3
key I
key A
answer 3859.12N
answer 7643.21W
wait 1
dump screen refused.out
wait 2
answer ""
answer 07643.21W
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
