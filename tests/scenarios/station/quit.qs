# data: ../data/station
# quit stops at once: what comes after it never runs. A dump to "-" goes to standard output.
wait 3
dump state before.out
dump stations -
quit
dump state after_quit.out
