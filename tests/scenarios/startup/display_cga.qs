# data: ../data/station
# args: --display cga
wait 2
dump state state.out
