# data: ../data/station
# OPERATIONS Find: an empty answer matches every entry, so on the map the last station-table
# entry is shown; an unknown call is reported; on the LATEST list a call found there puts the
# list cursor on its row and opens the heard-list commands; "[JN58" centres on the square at
# range 64 from range 16, and at range 512 from range 2000.
wait 3
tnc "QQ2AAA>QEVA:!3900.30N/07630.00W>Car"
tnc "QQ3BBB>QEVA:!3905.00N/07620.00W-House"
tnc "QQ4CCC>QEVA:>Only heard"
wait 2
key O
key F
answer ""
wait 1
dump ui empty_answer.out
dump screen empty_answer_screen.out
key O
key F
answer ZZ9
wait 1
dump screen not_found.out
dump tones not_found_tones.out
key L
wait 1
key O
key F
answer qq4
wait 1
dump screen found_on_latest.out
dump lists found_on_latest_lists.out
key Enter
wait 1
key Space
wait 1
key PgDn PgDn
wait 2
dump ui range16.out
key O
key F
answer [jn58
wait 2
dump ui jn58_at_16.out
key PgUp PgUp PgUp PgUp PgUp
wait 2
key O
key F
answer [JN58
wait 2
dump ui jn58_at_2000.out
