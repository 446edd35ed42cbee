# data: ../data/station
# Thirty stations heard 0.25 s apart from 5 s on, across the first beacon (its command
# exchange starts about 6.4 s after start): the TNC answers "cmd:" at once, the exchange
# takes no line as its reply that is a packet, and every station is stored.
wait 5
tnc "QQ1A01>QEVA,RELAY*:!3901.00N/07611.00W-Station 1"
wait 0.25
tnc "QQ1A02>QEVA,RELAY*:!3902.00N/07612.00W-Station 2"
wait 0.25
tnc "QQ1A03>QEVA,RELAY*:!3903.00N/07613.00W-Station 3"
wait 0.25
tnc "QQ1A04>QEVA,RELAY*:!3904.00N/07614.00W-Station 4"
wait 0.25
tnc "QQ1A05>QEVA,RELAY*:!3905.00N/07615.00W-Station 5"
wait 0.25
tnc "QQ1A06>QEVA,RELAY*:!3906.00N/07616.00W-Station 6"
wait 0.25
tnc "QQ1A07>QEVA,RELAY*:!3907.00N/07617.00W-Station 7"
wait 0.25
tnc "QQ1A08>QEVA,RELAY*:!3908.00N/07618.00W-Station 8"
wait 0.25
tnc "QQ1A09>QEVA,RELAY*:!3909.00N/07619.00W-Station 9"
wait 0.25
tnc "QQ1A10>QEVA,RELAY*:!3910.00N/07620.00W-Station 10"
wait 0.25
tnc "QQ1A11>QEVA,RELAY*:!3911.00N/07621.00W-Station 11"
wait 0.25
tnc "QQ1A12>QEVA,RELAY*:!3912.00N/07622.00W-Station 12"
wait 0.25
tnc "QQ1A13>QEVA,RELAY*:!3913.00N/07623.00W-Station 13"
wait 0.25
tnc "QQ1A14>QEVA,RELAY*:!3914.00N/07624.00W-Station 14"
wait 0.25
tnc "QQ1A15>QEVA,RELAY*:!3915.00N/07625.00W-Station 15"
wait 0.25
tnc "QQ1A16>QEVA,RELAY*:!3916.00N/07626.00W-Station 16"
wait 0.25
tnc "QQ1A17>QEVA,RELAY*:!3917.00N/07627.00W-Station 17"
wait 0.25
tnc "QQ1A18>QEVA,RELAY*:!3918.00N/07628.00W-Station 18"
wait 0.25
tnc "QQ1A19>QEVA,RELAY*:!3919.00N/07629.00W-Station 19"
wait 0.25
tnc "QQ1A20>QEVA,RELAY*:!3920.00N/07630.00W-Station 20"
wait 0.25
tnc "QQ1A21>QEVA,RELAY*:!3921.00N/07631.00W-Station 21"
wait 0.25
tnc "QQ1A22>QEVA,RELAY*:!3922.00N/07632.00W-Station 22"
wait 0.25
tnc "QQ1A23>QEVA,RELAY*:!3923.00N/07633.00W-Station 23"
wait 0.25
tnc "QQ1A24>QEVA,RELAY*:!3924.00N/07634.00W-Station 24"
wait 0.25
tnc "QQ1A25>QEVA,RELAY*:!3925.00N/07635.00W-Station 25"
wait 0.25
tnc "QQ1A26>QEVA,RELAY*:!3926.00N/07636.00W-Station 26"
wait 0.25
tnc "QQ1A27>QEVA,RELAY*:!3927.00N/07637.00W-Station 27"
wait 0.25
tnc "QQ1A28>QEVA,RELAY*:!3928.00N/07638.00W-Station 28"
wait 0.25
tnc "QQ1A29>QEVA,RELAY*:!3929.00N/07639.00W-Station 29"
wait 0.25
tnc "QQ1A30>QEVA,RELAY*:!3930.00N/07640.00W-Station 30"
wait 3
dump stations stations.out
dump tnc tnc.out
