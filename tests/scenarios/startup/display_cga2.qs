# data: ../data/station
# args: --display cga2
# A CGA without the 16-colour mode falls back to two colours.
wait 2
dump state state.out
