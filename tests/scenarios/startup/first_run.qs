# A first start: no configuration file. The missing file is reported on the top row, then the
# first-run questions begin and the program waits for the operator.
wait 1
dump screen screen.out
dump state state.out
dump tones tones.out
wait 60
dump screen still_waiting.out
answer QQ1ABC
dump screen second_question.out
