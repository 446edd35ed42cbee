# A map list that is not one: no map can be found, the program says so on the screen and on
# standard error with the map file it looked for, and ends with status 1.
# expect-error: Can't find MAPS!  Did you use PKUNZIP -d when you installed QEVA??? (file: MAPLIST.USA lists no map)
wait 1
dump screen screen.out
wait 10
# never taken: the program has ended by then
dump screen never.out
