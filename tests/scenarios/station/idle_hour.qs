# data: ../data/station
# A configured station left alone for an hour of virtual time: start-up has initialised the
# TNC, the tables hold only the own station, and the loop kept running.
clock 2026-12-21 12:00:00
wait 10
dump stations stations.out
dump heard heard.out
dump paths paths.out
dump tnc tnc.out
dump sensor sensor.out
dump screen screen.out
wait 3600
dump state state.out
dump screen screen_later.out
dump tones tones.out
snapshot later.png
