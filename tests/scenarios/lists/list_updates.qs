# data: ../data/station
# A report arriving while the POSITIONS list is shown rewrites its own line where it stands,
# and new text from a station rewrites its line on the LATEST list; nothing else is drawn.
wait 3
tnc "QQ2AAA>QEVA:!3900.30N/07630.00W>Car"
tnc "QQ3BBB>QEVA:!3905.00N/07620.00W-House"
wait 2
key P
wait 1
tnc "QQ2AAA>QEVA:!3900.90N/07630.00W>Car moved"
wait 1
dump screen positions.out
key L
wait 1
tnc "QQ3BBB>QEVA:>Now listening"
wait 1
dump screen latest.out
key >
wait 1
dump screen latest_full.out
