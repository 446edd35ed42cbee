# data: load_refused.data
# Loading a wrong name, then a text file that is no backup: each is reported, the tables stay.
wait 5
tnc "QQ2BBB>QEVA,RELAY*:!3901.00N/07631.00W-Portable"
wait 2
key F L
answer NOSUCH
wait 1
dump screen missing.out
key F A
answer NOTES
wait 1
dump screen refused.out
dump stations stations.out
# Enter leaves the dialogue.
key F L Enter
wait 1
dump screen aborted.out
