# data: ../data/station
# The SHOW JUST menu: on the POSITIONS list M shows only the entries with mobile symbols and
# Enter there does nothing; on the map W and a symbol from the picker put their notices on the
# top row; L on the list is not built; Space ends the filter.
wait 3
tnc "QQ2AAA>QEVA:!3900.30N/07630.00W>Car"
tnc "QQ3BBB>QEVA:!3905.00N/07620.00W-House"
tnc "QQ4CCC>QEVA:!3910.00N/07610.00W_Weather"
wait 2
key P
wait 1
key J M
wait 1
dump screen mobiles.out
key Down Down Enter
wait 1
dump lists mobiles_enter.out
key Space
wait 1
key J W
wait 2
dump screen weather_map.out
key J S M V C
wait 2
dump screen car_map.out
dump lists car_lists.out
key P
wait 1
key J L
wait 1
dump screen latest_list.out
key Space
wait 2
dump lists off.out
