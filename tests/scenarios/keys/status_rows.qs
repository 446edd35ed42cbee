# data: station
# Tab draws the status rows: upper-case labels are on, lower-case off. Switching things off in
# the CONTROLS and FILTERS menus and on in SETUP turns their labels round.
wait 3
key Tab
wait 1
dump screen defaults.out
key C X
wait 1
key C L
wait 1
key C U
wait 1
key C D
wait 1
key C F J
wait 1
key C F F
wait 1
key C F P
wait 1
key C W E
wait 1
key Alt-S O S
wait 1
key Alt-S O B
wait 1
key Alt-S G D
wait 1
key C F R
answer 50
wait 1
key Tab
wait 1
dump screen toggled.out
