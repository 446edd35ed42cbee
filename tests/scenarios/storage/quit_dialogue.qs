# data: ../data/station
# A new user's quit: Q shows the dialogue and Enter goes back; Q, Q, Enter, Enter ends the
# program with BACKUP.BK saved (the shell test starts again from it with /B).
wait 5
tnc "QQ2BBB>QEVA,RELAY*:!3901.00N/07631.00W-Portable"
wait 2
key Q
wait 1
dump screen dialogue.out
key Enter
wait 1
dump screen back.out
key Q Q
wait 1
dump screen beacon.out
key Enter Enter
wait 2
