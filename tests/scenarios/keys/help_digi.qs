# data: station
# Help, Digi shows the path help, whose last lines say "Type the new path below": the path
# question follows it, and the path typed goes to the TNC.
wait 3
key F1 D
wait 0.5
wait 0.5
tnc "UNPROTO QEVA VIA RELAY"
wait 0.5
dump screen asked.out
answer wide,wide
wait 2
dump tnc tnc.out
