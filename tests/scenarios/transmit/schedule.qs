# data: ../data/station
# A configured station left on the air: beacon and position go out a few seconds after start
# and then ever more rarely. Each transmission is preceded by the path warnings' 3000 Hz tick,
# so the tones dump reads as the list of send times: positions 8, 18, 38, 78, 158, 318, 638 and
# 1200 s apart (each within one transmit cycle of 5 s), the beacon 242, 486 and 974 s apart.
# The TNC of this script does not answer, so every beacon reports " TNC not responding " and
# its command-mode reads wait out their limits (about 4 s) before the beacon's time is taken.
# The position after the first beacon carries "BT /" + the position to the next beacon.
wait 21
dump tnc before_second.out
wait 1
dump tnc after_second.out
wait 2600
dump tones tones.out
dump tnc tnc.out
dump screen screen.out
