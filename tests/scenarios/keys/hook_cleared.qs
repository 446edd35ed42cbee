# data: station
# A station is heard and hooked at the cursor on the map; any key on a list or text screen
# drops the hook.
wait 3
tnc "QQ2BBB>QEVA,RELAY*:!3900.00N/07630.00W>mobile"
wait 2
key Enter
wait 1
key V
wait 1
dump ui after_view.out
key P
wait 1
key Tab
wait 1
dump ui after_list.out
