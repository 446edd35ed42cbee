# data: station
# A new operator's first minutes: start, press F1 and read the help, then open every menu and
# leave each with Enter. Nothing hangs, and every screen can be left again.
wait 3
dump screen start.out
# The first beacon and position go out a few seconds after start; the keys follow them.
wait 10
key F1
wait 1
dump screen help_menu.out
# (The HELP screen's title bar shows this machine's memory figures, so it is not dumped.)
key H
wait 1
key Space
wait 2
dump screen map_again.out
key F1 N
wait 1
dump screen new_user_help.out
# Any key goes on to the key summary, shown a page at a time; q leaves it.
key Enter
wait 1
dump screen summary.out
key PgDn
wait 1
dump screen summary_page2.out
key q
wait 1
key Space
wait 2
# Every menu, left with Enter.
key C
wait 1
dump screen controls.out
key Enter
wait 1
key C B Enter
wait 1
key C F Enter
wait 1
key C W Enter
wait 1
key F
wait 1
dump screen file.out
key Enter
wait 1
key I Enter
wait 1
key O
wait 1
dump screen operations.out
key Enter
wait 1
key W Enter
wait 1
key M
wait 1
dump screen map_menu.out
key Enter
wait 1
key Alt-S
wait 1
dump screen setup.out
key Enter
wait 1
key Alt-S O Enter
wait 1
key Alt-S M Enter
wait 1
key Alt-S G Enter
wait 1
key ?
wait 1
dump screen help_again.out
key Enter
wait 1
# The COMM entry opens the TNC terminal on Enter; Esc leaves it.
key O C Enter
wait 2
dump screen terminal.out
key Esc
wait 2
key Space
wait 2
key Tab
wait 1
dump screen end.out
dump ui end_ui.out
