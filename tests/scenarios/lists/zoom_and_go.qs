# data: ../data/station
# POSITIONS H zooms for the symbol: a car (">") at range 256 gives 64, an area symbol "c"
# always 1024. G on the POSITIONS list at a range above 32 redraws the map at 32 on the own
# station.
wait 3
tnc "QQ2AAA>QEVA:!3900.30N/07630.00W>Car"
tnc "QQ3BBB>QEVA:!3905.00N/07620.00Wc Area"
wait 2
key PgUp PgUp
wait 2
dump ui range256.out
key P
wait 1
key Down Down
key Enter
wait 1
key H
wait 2
dump ui car_zoomed.out
key P
wait 1
key Down Down Down
key Enter
wait 1
key Home
wait 2
dump ui area_zoomed.out
key P
wait 1
key G
wait 2
dump ui goto_from_list.out
