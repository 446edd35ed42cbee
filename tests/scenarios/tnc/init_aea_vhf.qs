# data: aea_vhf.data
# An AEA on VHF: its own command file, then HBAUD 1200 and VHF on.
wait 3
dump tnc tnc.out
