# data: ../data/station
# Enter on the map hooks the station under the cursor: of two inside the search window the one
# with the higher table index wins; Enter on it again unhooks it. "+" and "-" step through the
# table without hooking and wrap at both ends; G with nothing tracked goes to the own station
# without a redraw.
wait 3
tnc "QQ2AAA>QEVA:!3900.30N/07630.00W>Near car"
tnc "QQ3BBB>QEVA,RELAY*:!3900.90N/07630.00Wc Farther"
wait 2
key Enter
wait 1
dump screen hooked.out
dump lists hooked_lists.out
key Enter
wait 1
dump screen unhooked.out
dump lists unhooked_lists.out
key +
wait 1
dump screen browse1.out
key + +
wait 1
dump screen browse_wrapped.out
key -
wait 1
dump screen browse_back.out
key G
wait 1
dump ui goto_own.out
# Nothing inside the window far from every station.
key 8 8 8
wait 1
key Enter
wait 1
dump screen nothing.out
dump lists nothing_lists.out
