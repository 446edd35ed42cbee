# data: ../data/station
# X P sends the position and says "Transmitting..." on the prompt row for its second; after it
# the prompt row is clear again.
wait 3
key X P
wait 3
dump screen after.out
