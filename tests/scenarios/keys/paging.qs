# data: station
# Ctrl-PgDn is the extended key 0+118; upper-cased it is the paging key "V", which zooms the
# map in by 8 about the cursor. The letter V itself opens the VIEW screen.
wait 3
dump ui start.out
key Ctrl-PgDn
wait 1
dump ui zoomed.out
dump screen map.out
key Ctrl-PgUp
wait 1
dump ui back.out
key v
wait 1
dump ui view.out
dump screen view_screen.out
