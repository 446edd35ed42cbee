# data: ../data/station
# Esc at any question of a dialogue leaves the whole of it: nothing is stored, the prompt rows
# are as they were, and the keys typed next are commands again. Tried at INPUTS AddOBJ's
# Latitude (then the menu keys after it must not become an object's name), inside My-pos's
# report editor (SPEED), at the weather entry's second question, at the DF bearing, and at
# Alt-B's beacon text.
wait 3
dump screen before.out
key I
key A
key Esc
wait 1
dump screen after_addobj.out
key I
key M
answer ""
answer ""
key Enter
answer 090
key Esc
wait 1
dump screen after_editor.out
key W
key E
answer 090
key Esc
key I
key D
key Esc
key Alt-B
key Esc
wait 1
dump screen after_all.out
dump stations stations.out
dump heard heard.out
dump ui ui.out
