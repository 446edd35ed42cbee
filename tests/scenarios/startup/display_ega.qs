# data: ../data/station
# args: --display ega
# An EGA ends in the 640 x 200 16-colour mode with 25 rows only.
wait 2
dump state state.out
snapshot ega.png
