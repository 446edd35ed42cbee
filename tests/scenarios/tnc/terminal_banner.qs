# data: ../data/station
# The TNC terminal (O, C, T): what the TNC echoes of the typed text starts on its own row under
# "Entering CMD: mode...", not over it.
wait 3
key O C T
wait 1
type MYCALL
tnc-raw "MYCALL"
wait 1
dump screen typing.out
key Esc
