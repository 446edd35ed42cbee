# data: ../data/station
# args: /DSI
# A Doppler Systems DF unit on COM2 (300 baud, 5-second refresh): six bearings of 10 degrees.
wait 2
sensor-raw "10,10,10,10,10,10\r\n"
wait 7
dump stations doppler.out
