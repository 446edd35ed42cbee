# data: ../data/station
# INPUTS M: 3859.12N and 07643.21W; a bad hemisphere is refused first; then the editor's
# DAY-TIME "1230z" and Y store the own station, hook it and make its report due now; the PDC
# reference is the new position. A second entry of only "3859" keeps the hundredths at 00 and
# the old hemisphere, and is answered N: nothing changes but the reference stays.
wait 3
key I
key M
answer 3859.12X
answer ""
wait 3
answer 3859.12N
answer 07643.21W
key Enter
answer 090
answer 005
answer ""
answer 1230z
answer Y
wait 1
dump stations stations.out
dump lists lists.out
dump ui ui.out
key Space
wait 1
key I
key M
answer 3859
answer ""
key Enter
answer ""
answer ""
answer ""
answer ""
wait 1
dump screen editor.out
answer n
wait 1
dump stations after_no.out
