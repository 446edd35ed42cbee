# data: nws.data
# GetNWSsites puts the weather-service sites in view into the tables; LoadWXfile writes the
# observations into their records.
wait 2
key W G
wait 1
dump stations sites.out
dump heard sites_heard.out
key W L
answer ""
wait 1
dump stations observations.out
dump heard observations_heard.out
dump screen observations_screen.out
