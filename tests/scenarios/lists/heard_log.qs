clock 2026-12-21 07:59:00
# data: ../data/station
# The HEARD LOG after five hours shows the hour slots 5 down to 1; a count of 0 is " . ".
wait 3
tnc "QQ2AAA>QEVA:!3900.30N/07630.00W>Car"
wait 3700
tnc "QQ2AAA>QEVA:!3900.30N/07630.00W>Car again"
tnc "QQ3BBB>QEVA:>Listening"
wait 7200
key H
wait 1
dump screen heard_log.out
dump lists heard_log_lists.out
