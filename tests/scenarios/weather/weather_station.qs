# data: ../data/station
# args: /WXS
# A U-II weather station on COM2 (no rain gauge): its records fill the own record from the
# symbol column, whatever line ends it sends; a line of another length is shown and ignored.
# A raw record heard from a known weather station updates that station.
wait 2
tnc "QQ2BBB>QEVA,RELAY*:!3901.00N/07631.00W_090/005/T072/Weather"
sensor-raw "*32A0400000010\r\n"
wait 25
dump stations first.out
sensor-raw "*3200000000010\n"
wait 25
dump stations lf.out
sensor-raw "*32A04000000100\r"
wait 25
dump stations longer.out
dump screen longer_screen.out
tnc "QQ2BBB>QEVA,RELAY*:*32A0400000010"
wait 2
dump stations remote.out
