# data: ../data/station
# Started ten minutes before midnight: when the clock goes back, every schedule restarts at its
# interval, so the next position goes out 318 s and the next beacon 486 s after midnight
# (the tones at 918.x and 1086.x: 600 s of the old day plus the interval, within one cycle).
clock 2026-12-21 23:50:00
wait 1300
dump tones tones.out
