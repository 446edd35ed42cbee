# A station with its configuration but no map list: the program cannot run, says why on the
# screen ("FILE NOT FOUND", then no maps) for its time and on standard error with the file's
# name, and ends with status 1.
# expect-error: Can't find MAPS!  Did you use PKUNZIP -d when you installed QEVA??? (file: MAPLIST.USA not found)
wait 1
dump screen screen.out
wait 10
# never taken: the program has ended by then
dump screen never.out
