# data: ../data/station
# An object added with INPUTS A goes out within seconds, as an object report of this station,
# at the cursor position with its symbol and text.
wait 20
key I
key A
answer ""
answer ""
answer DRILL
key Enter
answer 90
answer 5
answer TEST
answer ""
answer y
wait 30
dump stations stations.out
dump tnc tnc.out
