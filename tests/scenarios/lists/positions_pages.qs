# data: ../data/station
# Forty stations on the POSITIONS list: three pages of 16, paging past the end returns to the
# first page; the list cursor picks a row, # marks it and T tracks it (a marked tracked
# station shows "T").
wait 3
tnc "QQ1S01>QEVA:!3900.50N/07630.00W-Station 1"
tnc "QQ2S02>QEVA:!3901.00N/07630.00W-Station 2"
tnc "QQ3S03>QEVA:!3901.50N/07630.00W-Station 3"
tnc "QQ4S04>QEVA:!3902.00N/07630.00W-Station 4"
tnc "QQ5S05>QEVA:!3902.50N/07630.00W-Station 5"
tnc "QQ6S06>QEVA:!3903.00N/07630.00W-Station 6"
tnc "QQ7S07>QEVA:!3903.50N/07630.00W-Station 7"
tnc "QQ8S08>QEVA:!3904.00N/07630.00W-Station 8"
tnc "QQ9S09>QEVA:!3904.50N/07630.00W-Station 9"
tnc "QQ0S10>QEVA:!3905.00N/07630.00W-Station 10"
tnc "QQ1S11>QEVA:!3905.50N/07630.00W-Station 11"
tnc "QQ2S12>QEVA:!3906.00N/07630.00W-Station 12"
tnc "QQ3S13>QEVA:!3906.50N/07630.00W-Station 13"
tnc "QQ4S14>QEVA:!3907.00N/07630.00W-Station 14"
tnc "QQ5S15>QEVA:!3907.50N/07630.00W-Station 15"
tnc "QQ6S16>QEVA:!3908.00N/07630.00W-Station 16"
tnc "QQ7S17>QEVA:!3908.50N/07630.00W-Station 17"
tnc "QQ8S18>QEVA:!3909.00N/07630.00W-Station 18"
tnc "QQ9S19>QEVA:!3909.50N/07630.00W-Station 19"
tnc "QQ0S20>QEVA:!3910.00N/07630.00W-Station 20"
tnc "QQ1S21>QEVA:!3910.50N/07630.00W-Station 21"
tnc "QQ2S22>QEVA:!3911.00N/07630.00W-Station 22"
tnc "QQ3S23>QEVA:!3911.50N/07630.00W-Station 23"
tnc "QQ4S24>QEVA:!3912.00N/07630.00W-Station 24"
tnc "QQ5S25>QEVA:!3912.50N/07630.00W-Station 25"
tnc "QQ6S26>QEVA:!3913.00N/07630.00W-Station 26"
tnc "QQ7S27>QEVA:!3913.50N/07630.00W-Station 27"
tnc "QQ8S28>QEVA:!3914.00N/07630.00W-Station 28"
tnc "QQ9S29>QEVA:!3914.50N/07630.00W-Station 29"
tnc "QQ0S30>QEVA:!3915.00N/07630.00W-Station 30"
tnc "QQ1S31>QEVA:!3915.50N/07630.00W-Station 31"
tnc "QQ2S32>QEVA:!3916.00N/07630.00W-Station 32"
tnc "QQ3S33>QEVA:!3916.50N/07630.00W-Station 33"
tnc "QQ4S34>QEVA:!3917.00N/07630.00W-Station 34"
tnc "QQ5S35>QEVA:!3917.50N/07630.00W-Station 35"
tnc "QQ6S36>QEVA:!3918.00N/07630.00W-Station 36"
tnc "QQ7S37>QEVA:!3918.50N/07630.00W-Station 37"
tnc "QQ8S38>QEVA:!3919.00N/07630.00W-Station 38"
tnc "QQ9S39>QEVA:!3919.50N/07630.00W-Station 39"
tnc "QQ0S40>QEVA:!3920.00N/07630.00W-Station 40"
wait 2
key P
wait 1
dump screen page1.out
dump lists page1_lists.out
key PgDn
wait 1
dump screen page2.out
key PgDn
wait 1
key PgDn
wait 1
dump lists wrapped.out
# Row 8 is entry 2: Down three times from the ruler row.
key Down Down Down
wait 1
dump lists cursor.out
key Enter
wait 1
type "#"
wait 1
# The cursor moved down one row: Up once, then track the same entry.
key Up
wait 1
key Enter
wait 1
key T
wait 1
dump screen marked_tracked.out
dump lists marked_tracked_lists.out
# T again on the tracked entry ends tracking and leaves the mark.
key Up
wait 1
key Enter
wait 1
key T
wait 1
dump lists untracked.out
# The list cursor stops at the bottom (row 24), where Enter selects nothing.
key Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down
wait 1
key Enter
wait 1
dump lists bottom.out
