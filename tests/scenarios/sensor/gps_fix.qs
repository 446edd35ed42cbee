# data: ../data/gps_station
# args: /GPS
# A GPS on COM2 at 4800: MODES "!" opens the NMEA log; a burst of GSV, GSA, GGA and VTG becomes
# the own fix with the VTG's course and speed, shown in the status field and stored after the
# wait; a burst with a damaged checksum changes nothing.
clock 2026-12-23 12:36:00
wait 1
key Alt-S M !
wait 1
sensor-raw "$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74\r\n$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39\r\n"
sensor-raw "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K\r\n$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39\r\n"
wait 1
dump screen fix.out
wait 3
dump stations stored.out
wait 30
sensor-raw "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39\r\n$GPRMC,123619,A,4907.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B\r\n$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39\r\n"
wait 5
dump stations unchanged.out
wait 30
sensor-raw "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39\r\n$GPRMC,123619,A,4907.038,N,01131.000,E,022.4,084.4,230394,003.1,W*68\r\n$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39\r\n"
wait 2
dump stations rmc.out
