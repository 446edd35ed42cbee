# data: msg_station
# args: --display cga
# On a CGA display the messages screen is not switched to: its lines are written at the bottom
# of whatever shows, and K works from there.
# The first beacon and position report go out before the traffic starts.
wait 20
tnc "QQ2BBB>QEVA:QQ3CCC-9 :On the map{1"
tnc "QQ4DDD>QEVA:QQ3CCC-9 :Second line{2"
wait 1
dump screen map.out
dump state state.out
key K
wait 1
dump screen killed.out
