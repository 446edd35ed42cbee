# data: ../data/station
# args: /WXS
# A weather station on COM2: the sensor port is opened and bytes can arrive on it.
wait 2
sensor-raw "\x02ab"
wait 1
dump state state.out
dump sensor sensor.out
