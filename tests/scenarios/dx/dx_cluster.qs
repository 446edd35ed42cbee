# An HF operator follows a DX cluster: the DX-cluster mode on, spots placed by locator and by
# prefix, a talk line, the cluster's mail list, the band filter, the ALL list of spots, the call
# areas on the map, the mail list screen, the telemetry page; then the grid-square mode and a
# Morse test. Every screen is left again.
clock 2026-12-21 12:00:00
wait 12
key Alt-S M D
wait 2
tnc "QQ1AB>QQ2USR:DX de QQ1AB:     14025.0  QQ9ZZZ       FN31 hello                     1234Z"
tnc "QQ1AB>QQ2USR:DX de QQ3CD:      7025.0  DL1ABC       cq cq                          1235Z"
tnc "QQ1AB>QQ2USR:DX de QQ3CD:      7026.0  K2XYZ        up 2                           1236Z"
tnc "QQ1AB>QQ2USR:DX de QQ3CD:    144200.0  EA7XX        es opening                     1237Z"
tnc "QQ1AB>QQ2USR:DX de QQ3CD:      7025.0  DL1ABC       cq cq                          1235Z"
tnc "QQ1AB>QQ2USR:QQ2USR de QQ5EF:  see you on 40 m"
tnc "QQ1AB>QQ2USR:User           JA1XYZ"
tnc "QQ1AB>QQ2USR:Location:      35 40 N 139 45 E"
# Mail-list lines come without a header: the date's "-" in column 37, "Z " in 46-47.
tnc "   12  1.2K ALL         QQ1AB     21-Dec 1234Z Meeting tonight"
tnc "   13  0.5K QQ5XYZ      QQ2CD     21-Dec 1300Z Re: antenna"
wait 15
dump stations stations.out
dump paths paths.out
key A
wait 1
dump screen all.out
key Alt-F H
wait 1
dump screen all_hf.out
key Space
wait 2
key Alt-A
wait 1
key Space
wait 2
key D
wait 1
dump screen mail.out
key Space
wait 2
key Alt-T
wait 1
dump screen telemetry.out
key Space
wait 2
key Alt-S M D
wait 2
key Space
wait 2
key Alt-S M G
wait 2
dump stations grid.out
key Space
wait 2
key M P G
wait 1
dump screen grid_plot.out
key C W T
wait 30
dump tones tones.out
key Space
wait 2
dump screen map.out
