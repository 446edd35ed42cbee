# Start-up with SYSTEM\initTAPR.tnc missing: the file's name and "-NotFound" stay readable on
# the top row while the TNC set-up goes on and clears its status field, and for the error's
# reading time after (the countdowns then come back).
wait 1
dump screen started.out
wait 12
dump screen still_shown.out
wait 10
dump screen later.out
