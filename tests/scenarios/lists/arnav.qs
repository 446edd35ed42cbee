# The ARNAV receiver's data inside a packet: a block of lines A, B, C ("---": no course) and D
# becomes a report of the sender with course 000; a waypoint line W gives a report of its own,
# HOME1 with symbol "o" and comment WayPoint. A packet heard in the middle of the block is no
# ARNAV line: it is received after the block. A block that does not end is cut after 32 lines.
wait 3
tnc "QQ2AAA>QEVA:\x02AN 38 5912"
tnc "BW 076 4321"
tnc "C---"
tnc "QQ5EEE>QEVA:!3905.00N/07625.00W-Heard in the block"
tnc "D012"
tnc "@b 01234"
tnc "WHOME1 N 38 5800 W 076 4200"
wait 2
dump stations stations.out
dump heard heard.out
