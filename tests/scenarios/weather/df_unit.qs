# data: ../data/station
# args: /DFU
# A VANEX-design DF unit on COM2 with a 10-second refresh: four readings of north give the own
# station the DF symbol and "/000/008/VANEX DF"; a bearing typed by hand (INPUTS DF-brg/sig)
# with quality 3, temporary, on a frequency.
wait 2
sensor-raw "@@@@"
wait 12
dump stations vanex.out
dump screen vanex_screen.out
key I D
answer 45
key 3 T
answer 146.52
wait 1
dump stations entered.out
