# data: no_map_list.data
# The script ends while the fatal "no maps" message is still on screen: the run still ends as a
# fatal one, with status 1 and the message on standard error.
# expect-error: Can't find MAPS!  Did you use PKUNZIP -d when you installed QEVA??? (file: MAPLIST.USA not found)
wait 1
