# data: ../data/station
# AddOBJ of an area (symbol "l" from OBJECTs, Area) with the cursor a little north-east of the
# centre: a filled box in colour 12, its size from the distance to the centre.
wait 3
key 8 6
wait 1
key I A
answer ""
answer ""
answer AREA1
key O A
key B Y
answer 12
answer "Drill zone"
answer ""
answer Y
wait 1
dump stations stations.out
