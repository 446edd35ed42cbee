# data: ../data/station
# A new user's My-pos: the longitude typed without its leading zero is refused; the questions
# come back with what was typed, so Enter keeps the latitude typed first and only the longitude
# is typed again. The own station is stored at the position typed, not at the cursor's.
wait 3
key I
key M
answer 3859.12N
answer 7643.21W
wait 1
dump screen refused.out
wait 2
dump screen asked_again.out
answer ""
answer 07643.21W
key Enter
answer ""
answer ""
answer ""
answer ""
answer Y
wait 1
dump stations stations.out
