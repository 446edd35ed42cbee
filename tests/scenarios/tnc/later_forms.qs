# data: ../data/station
# A channel of today: every later report form arrives, each station is stored with its symbol
# table or overlay, symbol, course and speed, and drawn on the map; lines without a position
# leave no station.
wait 5
tnc "QQ1AB>QEVA:=3859.11N/07629.11W-Home, messages welcome"
tnc "QQ2BBB-1>QEVA:!3859.11NS07629.11W#Digi with overlay S"
tnc "QQ3CCC>QEVA:/123456h3859.11N/07629.11W>090/036Moving, time of day"
tnc "QQ4DDD>QEVA:!/:h_$;/mP>7P;compressed moving"
tnc "QQ4DDD-2>QEVA:@092345z/4K!!NK`a-H!Scompressed altitude"
tnc "QQ4DDD-1>QEVA:=S_X**taWX#{?!compressed with range"
tnc "QQ5EEE-9>SXUY1Q:`h9'\x1e\x1cv>/mobile"
tnc "QQ5EEE-7>3351P0,RELAY*:'O(\x1c\x1c\x1c\x1c>/\"54}old fix"
tnc "QQ6FFF>QEVA:;FIELDDAY *092345z3859.11N/07629.11W-Field day site"
tnc "QQ6FFF>QEVA:;STORM    *092345z\\AX!!:5EE@  !Hurricane"
tnc "QQ7GGG>QEVA:)AID#2!3859.11N/07629.11W+First aid"
tnc "QQ8HHH>QEVA:$GPRMC,123456,V,,,,,,,211226,,,N*50"
tnc "QQ9JJJ>QEVA:>FM18sx/-status from the locator"
tnc "QQ9III>QEVA:}QQ2WWW>QEVA,TCPIP,QQ9III*:!3857.50N/07631.50W-Via the gateway"
tnc "QQ2KKK>QEVA:!3900.40N107627.90W&Gateway overlay 1"
wait 10
dump stations stations.out
dump heard heard.out
key PgDn PgDn PgDn PgDn
wait 3
snapshot map.png
